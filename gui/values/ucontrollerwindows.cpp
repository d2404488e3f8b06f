// The event controller's windows: registration in the desktop's planes,
// activation and closing, the application's activation, application-modal
// loops, the modeless-modal state and the application-wide progress.
#include "values/ucontroller.h"

#include "base/cmowned.h"
#include "base/fmessage.h"
#include "controls/utooltipcollection.h"
#include "dialogs/uprogressdialog.h"
#include "platform/ui/window.h"
#include "services/translatedtext.h"
#include "values/icontroller.h"
#include "values/uview.h"
#include "windows/uapplication.h"
#include "windows/udesktop.h"
#include "windows/uwindow.h"

#include <algorithm>

namespace {

TranslatedText kProgressTitle{"Application Disabled"};

// The progress dialog's option value.
constexpr int32 kProgressOptions = 4;

void hideToolTip() { UToolTipCollection::instance()->hideTip(); }

bool isPopupOrFullScreen(const UWindow* window) {
    return window->isTypeOf("UPopupWindow") || window->isTypeOf("UFullScreenWindow");
}

bool belongsTo(UView* view, UWindow* window) { return view && (view == window || view->isDescendantOf(window)); }

// The plane a window's class lives in; -1 for none.
int32 planeOfClass(const UWindow* window) {
    if (window->isTypeOf("UDocWindow") || window->isTypeOf("UDialog")) return UDesktop::kDocumentPlane;
    if (window->isTypeOf("UPanel")) return UDesktop::kPanelPlane;
    if (window->isTypeOf("UFullScreenWindow")) return UDesktop::kFullScreenPlane;
    if (window->isTypeOf("UPopupWindow")) return UDesktop::kPopupPlane;
    return -1;
}

}  // namespace

// ---- registration ----------------------------------------------------------------------

void UController::deactivateFrontDocument() {
    UWindow* front = desktop->getFrontDocumentWindow();
    if (!front) return;
    hideToolTip();
    front->setHighlight(false);
    front->onFocusLost();
}

bool UController::registerDocumentWindow(UWindow* window) {
    deactivateFrontDocument();
    desktop->getPlane(UDesktop::kDocumentPlane)->addView(window);
    window->setHighlight(true);
    return true;
}

bool UController::registerDialog(UWindow* window) { return registerDocumentWindow(window); }

bool UController::registerFullScreenWindow(UWindow* window) {
    deactivateFrontDocument();
    desktop->getPlane(UDesktop::kFullScreenPlane)->addView(window);
    window->setHighlight(true);
    return true;
}

bool UController::registerPanel(UWindow* window) {
    desktop->getPanelPlane()->addView(window);
    return true;
}

bool UController::registerPopup(UWindow* window) {
    desktop->getPlane(UDesktop::kPopupPlane)->addView(window);
    return true;
}

// ---- activation ------------------------------------------------------------------------

void UController::activateWindow(UWindow* window) {
    activeWindow = window;
    if (!window || window->isTypeOf("UModalDialog")) return;
    if (plat::ui::Window* native = window->getPlatformWindow(); native && native->isCollapsed())
        native->setCollapsed(false);
    if (window->isTypeOf("UPanel")) {
        if (UWindow* front = desktop->getFrontPanel(); front != window) {
            if (front) front->onFocusLost();
            if (window->getPlatformWindow()) window->getPlatformWindow()->activate();
            desktop->getPanelPlane()->bringToFront(window);
        }
    } else if (window->isTypeOf("UDocWindow") || window->isTypeOf("UDialog")) {
        UWindow* front = desktop->getFrontDocumentWindow();
        if (front != window) {
            if (front) {
                front->onFocusLost();
                front->frontWindowLost();
            }
            if (window->getPlatformWindow()) window->getPlatformWindow()->activate();
            desktop->getPlane(UDesktop::kDocumentPlane)->bringToFront(window);
            window->select();
        } else if (window != activeDocumentWindow) {
            window->select();
        }
    }
    if (!window->getNoFocusOnActivation()) updateFocusForWindow(window);
}

bool UController::isActiveWindow(UWindow* window) {
    if (appModal) return true;
    if (!window) return false;
    if (window->isTypeOf("UPanel")) return window == desktop->getFrontPanel();
    if (window->isTypeOf("UFullScreenWindow")) return window == desktop->getFrontFullScreenWindow();
    return window == desktop->getFrontDocumentWindow();
}

void UController::setActiveDocumentWindow(UWindow* window, bool active) {
    if (!window || isPopupOrFullScreen(window)) return;
    activeDocumentWindow = active ? window : nullptr;
}

void UController::clearWindowReferences(UWindow* window) {
    if (belongsTo(focusView, window)) focusView = nullptr;
    if (belongsTo(hoverView, window)) hoverView = nullptr;
    if (activeWindow == window) activeWindow = nullptr;
    if (activeDocumentWindow == window) activeDocumentWindow = nullptr;
    if (modalWindow == window) modalWindow = nullptr;
}

bool UController::windowClosed(UWindow* window) {
    if (!window) return false;
    const int32 plane = planeOfClass(window);
    window->onFocusLost();
    if (plane >= 0) {
        desktop->getPlane(plane)->removeView(window);
    } else {
        for (int32 search : {UDesktop::kPanelPlane, UDesktop::kDocumentPlane, UDesktop::kModalPlane,
                                       UDesktop::kPopupPlane, UDesktop::kFullScreenPlane})
            if (desktop->getPlane(search)->removeView(window)) break;
    }
    if (quitInProgress) return true;
    pendingActivation = true;
    pendingActivationPlane = plane;
    clearWindowReferences(window);
    return true;
}

void UController::servePendingActivation() {
    if (!pendingActivation) return;
    pendingActivation = false;
    const int32 plane = pendingActivationPlane;
    pendingActivationPlane = -1;
    UWindow* front = plane >= 0 ? desktop->getPlane(plane)->getFront() : nullptr;
    if (!front) return;
    front->setHighlight(true);
    if (front != activeDocumentWindow) front->select();
}

void UController::setApplicationActive(bool active) {
    if (!application || applicationActive == active) return;
    if (hoverView) {
        UPoint global;
        getMousePosition(global);
        UPoint local(global);
        hoverView->screenToClient(local);
        hoverView->onMouseLeave();
        if (!hoverView->isTypeOf("UBmpTextButton")) hoverView->onMouseUp(local);
    }
    applicationActive = active;
    application->setActive(active);
    if (active) {
        focusView = savedFocusView;
        if (focusView && focusView->isShown()) restoreFocus();
    } else {
        suspendFocus();
    }
}

// ---- application-modal loops -------------------------------------------------------------

void UController::reactivateFrontWindows() {
    if (UWindow* front = desktop->getFrontDocumentWindow()) {
        front->setHighlight(true);
        if (!isPopupOrFullScreen(front)) activeDocumentWindow = front;
    }
    if (UWindow* panel = desktop->getFrontPanel()) panel->setHighlight(true);
}

bool UController::runModal(UWindow* window) {
    if (setInputSuspended(false)) {
        UPoint global;
        trackHover(getMousePosition(global));
    }
    hideToolTip();
    deactivateFrontDocument();
    setCursor(nullptr, nullptr);
    if (UWindow* panel = desktop->getFrontPanel()) panel->setHighlight(false);
    const bool outerAppModal = appModal;
    if (window) {
        desktop->getPlane(UDesktop::kModalPlane)->addView(window);
        window->show();
    }
    appModal = true;
    if (window) {
        updateFocusForWindow(window);
        if (IController* controller = window->getController()) {
            const CmOwned<FMessage> message(new FMessage("Window beginModal"));
            message->putObject("UWindow", window, FMessage::kShare);
            controller->receiveMessage(message.get());
        }
        if (window->getPlatformWindow()) window->getPlatformWindow()->activate();
        runModalLoop(window);
        hideToolTip();
        window->onFocusLost();
        desktop->getPlane(UDesktop::kModalPlane)->removeView(window);
    }
    appModal = outerAppModal;
    reactivateFrontWindows();
    return true;
}

void UController::runModalLoop(UWindow* window) {
    const size_t level = modalLoops.size();
    modalLoops.push_back({window, false});
    while (!modalLoops[level].ended && !quitRequested) processEvents();
    modalLoops.pop_back();
}

void UController::endModal(UWindow* window) {
    const auto loop = std::find_if(modalLoops.rbegin(), modalLoops.rend(),
                                   [window](const ModalLoop& entry) { return entry.window == window && !entry.ended; });
    if (loop != modalLoops.rend()) loop->ended = true;
    appModal = false;
    if (activeDocumentWindow == window) activeDocumentWindow = nullptr;
}

// ---- the modeless-modal state ----------------------------------------------------------------

void UController::beginModalWindow(UWindow* window) {
    if (!window) return;
    desktop->getPlane(UDesktop::kModalPlane)->addView(window);
    modalWindow = window;
    UPoint global;
    if (setInputSuspended(false)) trackHover(getMousePosition(global));
    hideToolTip();
    setCursor(nullptr, nullptr);
    if (window->getPlatformWindow()) window->getPlatformWindow()->activate();
    trackHover(getMousePosition(global));
}

void UController::endModalWindow(UWindow* window) {
    modalWindow = nullptr;
    if (window) {
        hideToolTip();
        window->onFocusLost();
    }
    if (UWindow* front = desktop->getFrontDocumentWindow()) {
        front->setHighlight(true);
        if (!isPopupOrFullScreen(front)) activeDocumentWindow = front;
    }
    if (window) desktop->getPlane(UDesktop::kModalPlane)->removeView(window);
    UPoint global;
    trackHover(getMousePosition(global));
}

// ---- progress --------------------------------------------------------------------------------

int32 UController::startProgress(const char* text) {
    if (progressWindow) return 4;
    progressCancelled = false;
    const char* title = TranslatedText::get(kProgressTitle);
    auto* dialog = new UProgressDialog(title, &progressCancelled, kProgressOptions);
    dialog->setInfoText(text ? text : title);
    dialog->show();
    progressWindow = dialog;
    return 0;
}

int32 UController::startProgressWindow(Orvanta::FUnknown* window) {
    if (progressWindow) return 4;
    CmObject* object = nullptr;
    if (!window || window->queryInterface(Orvanta::kCmObjectIID.toTUID(), reinterpret_cast<void**>(&object)) != kResultOk || !object ||
        !object->isTypeOf("UWindow"))
        return 2;
    auto* progress = static_cast<UWindow*>(object);
    progress->incRef();
    beginModalWindow(progress);
    progressWindow = progress;
    return 0;
}

int32 UController::endProgress() {
    if (!progressWindow) return 4;
    UWindow* ending = progressWindow;
    progressWindow = nullptr;
    if (ending->isTypeOf("UProgressDialog")) {
        progressCancelled = false;
        ending->close();
        return 0;
    }
    endModalWindow(ending);
    // The window's own reference goes with close; ours afterwards.
    ending->close();
    ending->release();
    return 0;
}

void UController::serveProgress() {
    if (!progressWindow) return;
    processEvents();
    if (progressCancelled) endProgress();
}
