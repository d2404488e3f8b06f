// Windows on the desktop.
#include "windows/uwindow.h"

#include "values/ucontroller.h"
#include "windows/udesktop.h"

namespace {

UDesktop* desktop() { return UController::instance ? UController::instance->getDesktop() : nullptr; }

}  // namespace

UWindow::UWindow() {
    if (UDesktop* windows = desktop()) windows->addWindow(this);
}

UWindow::~UWindow() {
    if (UDesktop* windows = desktop()) windows->removeWindow(this);
}

bool UWindow::canClose() { return true; }

void UWindow::close() {
    if (UDesktop* windows = desktop()) windows->removeWindow(this);
    release();
}

bool UWindow::getWindowOffset(UPoint& offset) {
    offset = UPoint(0, 0);
    return true;
}

bool UWindow::invalidateRect(const URect&) { return true; }

bool UWindow::updateRect(const URect&) { return true; }
