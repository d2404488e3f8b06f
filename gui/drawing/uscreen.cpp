// UScreen: adopting or beginning a window's context, the idle-pass list and
// detaching from a window that goes first.
#include "drawing/uscreen.h"

#include "platform/draw/canvas.h"
#include "platform/ui/window.h"
#include "windows/uwindow.h"

#include <algorithm>
#include <vector>

namespace {

bool gIdlePassRunning = false;
// Retained until the idle pass ends.
std::vector<UScreen*> gDeferred;
// Every screen device alive, so that a window can detach them all.
std::vector<UScreen*> gLive;

}  // namespace

UScreen::UScreen(UWindow* window) { attach(window); }

UScreen::UScreen(UWindow* window, plat::draw::Canvas* adopted) {
    if (adopted) {
        adopted->save();
        context = adopted;
        contextBegunHere = false;
    } else if (plat::ui::Window* platformWindow = window ? window->getPlatformWindow() : nullptr) {
        auto begun = std::make_shared<plat::draw::Canvas>(platformWindow->contentImage());
        if (begun->valid()) {
            begunContext = std::move(begun);
            context = begunContext.get();
            context->save();
            if (gIdlePassRunning) {
                incRef();
                gDeferred.push_back(this);
            }
        }
    }
    attach(window);
}

UScreen::UScreen(const UScreen& other)
    : UPhysicalDrawDevice(other),
      contextBegunHere(other.contextBegunHere),
      isCopy(true),
      begunContext(other.begunContext) {
    attach(other.window);
}

UScreen::~UScreen() {
    std::erase(gLive, this);
    endContext();
    if (window && window->getCurrentScreen() == this) window->setCurrentScreen(nullptr);
}

void UScreen::attach(UWindow* to) {
    gLive.push_back(this);
    window = to;
    owner = to;
    if (!to) return;
    contextState = &to->getContextState();
    to->setCurrentScreen(this);
}

void UScreen::endContext() {
    if (context && !isCopy) {
        if (contextBegunHere) context->flush();
        context->restore();
    }
    context = nullptr;
    begunContext.reset();
}

void UScreen::setIdlePassRunning(bool running) { gIdlePassRunning = running; }
bool UScreen::isIdlePassRunning() { return gIdlePassRunning; }
int32 UScreen::countDeferred() { return int32(gDeferred.size()); }

void UScreen::releaseDeferred() {
    std::vector<UScreen*> held;
    held.swap(gDeferred);
    for (UScreen* screen : held) screen->decRef();
}

void UScreen::detachWindow(UWindow* going) {
    for (UScreen* screen : gLive) {
        if (screen->window != going) continue;
        screen->endContext();
        screen->contextState = nullptr;
        screen->window = nullptr;
        screen->owner = nullptr;
    }
    if (going) going->setCurrentScreen(nullptr);
}
