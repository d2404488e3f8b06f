// Alerts: handing each question to the registered presenter.
#include "services/ualert.h"

#include <atomic>

namespace {

std::atomic<IAlertPresenter*> gPresenter{nullptr};

}  // namespace

int32 UAlert::showWarning(const char* message, const char* button1, const char* button2, const char* button3,
                          int32 options) {
    IAlertPresenter* presenter = gPresenter.load(std::memory_order_acquire);
    return presenter ? presenter->showWarning(message, button1, button2, button3, options) : 0;
}

int32 UAlert::showInformation(const char* message, const char* button1, const char* button2, const char* button3,
                              int32 options) {
    IAlertPresenter* presenter = gPresenter.load(std::memory_order_acquire);
    return presenter ? presenter->showInformation(message, button1, button2, button3, options) : 0;
}

IAlertPresenter* UAlert::setPresenter(IAlertPresenter* presenter) {
    return gPresenter.exchange(presenter, std::memory_order_acq_rel);
}
