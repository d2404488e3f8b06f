// The login prompt: handing each request to the registered presenter.
#include "services/ulogindialog.h"

#include <atomic>

namespace {

std::atomic<ILoginPresenter*> gPresenter{nullptr};

}  // namespace

bool ULoginDialog::run(const char* title, const char* message, Orvanta::String& user, Orvanta::String& password) {
    ILoginPresenter* presenter = gPresenter.load(std::memory_order_acquire);
    return presenter && presenter->askLogin(title, message, user, password);
}

ILoginPresenter* ULoginDialog::setPresenter(ILoginPresenter* presenter) {
    return gPresenter.exchange(presenter, std::memory_order_acq_rel);
}
