// Alerts: handing each question to the registered presenter.
#include "services/ualert.h"

#include <atomic>

namespace {

std::atomic<IAlertPresenter*> gPresenter{nullptr};
std::atomic<UAlert::IdleSuspender> gIdleSuspender{nullptr};

// Pauses the controller's idle work for one alert and restores it afterwards.
class IdlePause {
public:
    IdlePause() : suspender(gIdleSuspender.load(std::memory_order_acquire)) {
        if (suspender) wasSuspended = suspender(true);
    }
    ~IdlePause() {
        if (suspender) suspender(wasSuspended);
    }
    IdlePause(const IdlePause&) = delete;
    IdlePause& operator=(const IdlePause&) = delete;

private:
    UAlert::IdleSuspender suspender;
    bool wasSuspended = false;
};

}  // namespace

int32 UAlert::showWarning(const char* message, const char* button1, const char* button2, const char* button3,
                          int32 options) {
    IAlertPresenter* presenter = gPresenter.load(std::memory_order_acquire);
    if (!presenter) return 0;
    IdlePause pause;
    return presenter->showWarning(message, button1, button2, button3, options);
}

int32 UAlert::showInformation(const char* message, const char* button1, const char* button2, const char* button3,
                              int32 options) {
    IAlertPresenter* presenter = gPresenter.load(std::memory_order_acquire);
    if (!presenter) return 0;
    IdlePause pause;
    return presenter->showInformation(message, button1, button2, button3, options);
}

IAlertPresenter* UAlert::setPresenter(IAlertPresenter* presenter) {
    return gPresenter.exchange(presenter, std::memory_order_acq_rel);
}

UAlert::IdleSuspender UAlert::setIdleSuspender(IdleSuspender suspender) {
    return gIdleSuspender.exchange(suspender, std::memory_order_acq_rel);
}
