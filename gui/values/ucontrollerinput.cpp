// The event controller's input routing: clicks and keys to their window and
// view (swallowed by modal windows), focus moves by Tab and arrows, hover
// tracking, the cursor and the busy cursor, modifiers and button queries.
#include "values/ucontroller.h"

#include "controls/utooltipcollection.h"
#include "layout/ifocusnavigator.h"
#include "layout/ucursor.h"
#include "platform/ui/input.h"
#include "values/uview.h"
#include "windows/uapplication.h"
#include "windows/udesktop.h"
#include "windows/uwindow.h"

#include <cstring>
#include <string>

namespace {

// Global screen coordinates into the window's client coordinates.
UPoint inWindow(UWindow* window, const UPoint& global) {
    UPoint local(global);
    window->parentToClient(local);
    return local;
}

UWindow* windowOf(UView* view) {
    UView* root = view ? view->getWindow() : nullptr;
    return root && root->isTypeOf("UWindow") ? static_cast<UWindow*>(root) : nullptr;
}

bool isModifierKeyAlone(const UKeyCode& key) {
    return key.character == 0 && (key.virtualKey == UKeyCode::kShiftKey || key.virtualKey == UKeyCode::kCommandKey ||
                                   key.virtualKey == UKeyCode::kOptionKey);
}

void hideToolTip() { UToolTipCollection::instance()->hideTip(); }

UView* clearFocusAnswer() { return Orvanta::IFocusNavigator::clearFocus(); }

}  // namespace

// ---- mouse -----------------------------------------------------------------------------

bool UController::dispatchMouseDown(const MouseEvent& event) {
    lastPointerPosition = UPoint(event.x, event.y);
    if (inputSuspended) return true;
    hideToolTip();
    UWindow* window = desktop->findWindowAt(lastPointerPosition);
    UWindow* frontModal = desktop->getFrontModalWindow();
    if (frontModal && frontModal != window) return true;
    if (!window || (modalWindow && modalWindow != window)) return true;
    if (!window->isActive()) window->activate();
    return window->onMouseDown(inWindow(window, lastPointerPosition));
}

bool UController::dispatchMouseUp(const MouseEvent& event) {
    if (inputSuspended) return true;
    const UPoint global(event.x, event.y);
    UWindow* window = desktop->findWindowAt(global);
    if (!window || (modalWindow && modalWindow != window)) return true;
    return window->onMouseUp(inWindow(window, global));
}

UPoint& UController::getMousePosition(UPoint& out) {
    const plat::ui::PointerPosition where = plat::ui::mousePosition();
    out = UPoint(int32(where.x), int32(where.y));
    lastPointerPosition = out;
    return out;
}

UPoint& UController::getLastMousePosition(UPoint& out) const { return out = lastPointerPosition; }

void UController::setMousePosition(const UPoint& global) {
    plat::ui::moveMouse({double(global.x), double(global.y)});
    lastPointerPosition = global;
}

int32 UController::getSystemMouseButtons() {
    const uint32 held = plat::ui::buttons();
    int32 bits = 0;
    if (held & plat::ui::kLeftButton) bits |= 1;
    if (held & plat::ui::kMiddleButton) bits |= 2;
    if (held & plat::ui::kRightButton) bits |= 4;
    return bits;
}

bool UController::stillDown() { return plat::ui::buttons() != 0; }

bool UController::isDoubleClick() {
    if (clickState >= 0) return clickState == 2;
    clickState = 1;
    const uint32 button = (eventMouseButtons & 4) ? plat::ui::kRightButton
                          : (eventMouseButtons & 2) ? plat::ui::kMiddleButton
                                                    : plat::ui::kLeftButton;
    clickState = plat::ui::waitForSecondClick(button) ? 2 : 1;
    return clickState == 2;
}

bool UController::waitKeyUp(const UKeyCode& key) {
    plat::ui::waitKeyRelease(key.virtualKey, key.character);
    return true;
}

// ---- keys --------------------------------------------------------------------------------

bool UController::sendKeyToModifierTargets(const UKeyCode& key, bool down) {
    UWindow* front = desktop->getFrontDocumentWindow();
    if (!front) return false;
    UPoint global;
    getMousePosition(global);
    if (!front->getSize().pointInside(global)) return false;
    for (UView* view = front->findViewAt(inWindow(front, global), true); view; view = view->getParent())
        if (down ? view->onKeyDown(key) : view->onKeyUp(key)) return true;
    return false;
}

bool UController::dispatchKeyDown(const UKeyCode& key) {
    if (isModifierKeyAlone(key) && sendKeyToModifierTargets(key, true)) return true;
    if (focusView && focusView->onKeyDown(key)) return true;
    if (handleFocusKey(key)) return true;
    if (UWindow* frontModal = desktop->getFrontModalWindow(); frontModal && frontModal->onKeyDown(key)) return true;
    if (modalWindow) return true;
    if (appModal) return application && application->handleKey(key);
    if (UWindow* front = desktop->getFrontDocumentWindow(); front && front->onKeyDown(key)) return true;
    if (UWindow* fullScreen = desktop->getFrontFullScreenWindow(); fullScreen && fullScreen->onKeyDown(key))
        return true;
    return application && application->handleKey(key);
}

bool UController::dispatchKeyUp(const UKeyCode& key) {
    if (isModifierKeyAlone(key) && sendKeyToModifierTargets(key, false)) return true;
    if (focusView && focusView->onKeyUp(key)) return true;
    if (UWindow* frontModal = desktop->getFrontModalWindow(); frontModal && frontModal->onKeyUp(key)) return true;
    UWindow* front = desktop->getFrontDocumentWindow();
    return front && front->onKeyUp(key);
}

// ---- modifiers ---------------------------------------------------------------------------

int32 UController::updateKeyModifiers() {
    const uint32 held = plat::ui::modifiers();
    int32 bits = 0;
    if (held & plat::ui::kPrimary) bits |= UKeyCode::kCommand;
    if (held & plat::ui::kShift) bits |= UKeyCode::kShift;
    if (held & plat::ui::kAlt) bits |= UKeyCode::kOption;
    if (held & plat::ui::kSuper) bits |= UKeyCode::kControl;
    return keyModifiers = bits;
}

int32 UController::parseModifierNames(const char* text) {
    if (!text) return 0;
    const auto has = [text](const char* name) { return std::strstr(text, name) != nullptr; };
    int32 bits = 0;
    if (has("Shift")) bits |= UKeyCode::kShift;
    if (has("Alt") || has("Option")) bits |= UKeyCode::kOption;
    if (has("Ctrl") || has("Command")) bits |= UKeyCode::kCommand;
    if (has("Meta") || has("Control")) bits |= UKeyCode::kControl;
    return bits;
}

const char* UController::modifiersToText(int32 bits) {
    static std::string text;
    text.clear();
    static constexpr struct {
        int32 bit;
        const char* name;
    } kNames[] = {{UKeyCode::kShift, "Shift"},
                  {UKeyCode::kCommand, "Command"},
                  {UKeyCode::kOption, "Option"},
                  {UKeyCode::kControl, "Control"}};
    for (const auto& entry : kNames) {
        if (!(bits & entry.bit)) continue;
        if (!text.empty()) text += '+';
        text += entry.name;
    }
    return text.c_str();
}

// ---- focus -------------------------------------------------------------------------------

void UController::setFocusView(UView* view) {
    UWindow* window = windowOf(view);
    if (!window) return;
    window->setFocusView(view);
    updateFocusForWindow(window);
}

void UController::clearFocusView() {
    if (keyTargetView == focusView) keyTargetView = nullptr;
    focusView = nullptr;
}

void UController::updateFocusForWindow(UWindow* window) {
    if (!window) return;
    window->onFocus();
    UView* wanted = window->getFocusView();
    UView* old = focusView;
    if (wanted) {
        if (wanted == old) return;
        if (old) {
            if (old->isInWindow()) {
                focusView = nullptr;
                if (!old->usesDeferredDrawing()) old->showFocus(false);
            }
            old->onFocusLost();
        }
        focusView = wanted;
        wanted->onFocus();
        if (!wanted->usesDeferredDrawing()) wanted->showFocus(true);
        return;
    }
    if (!old) return;
    focusView = nullptr;
    if (old->isInWindow()) {
        old->showFocus(false);
        old->onFocusLost();
    }
}

void UController::suspendFocus() {
    savedFocusView = focusView;
    if (!focusView) return;
    UView* view = focusView;
    if (UWindow* window = windowOf(view)) window->setFocusView(nullptr);
    view->showFocus(false);
    view->onFocusLost();
    focusView = nullptr;
}

void UController::restoreFocus() {
    focusView = savedFocusView;
    if (!focusView || !focusView->isShown()) return;
    focusView->onFocus();
    if (UWindow* window = windowOf(focusView)) window->setFocusView(focusView);
    focusView->showFocus(true);
}

bool UController::handleFocusKey(const UKeyCode& key) {
    if (key.modifiers & (UKeyCode::kOption | UKeyCode::kCommand | UKeyCode::kControl)) return false;
    const uint8 code = key.virtualKey;
    const bool parentFirst = code == UKeyCode::kTab || code == UKeyCode::kUpArrow || code == UKeyCode::kDownArrow ||
                             code == UKeyCode::kPageUp || code == UKeyCode::kPageDown;
    if (focusView && focusView == keyTargetView && parentFirst)
        if (UView* parent = focusView->getParent(); parent && parent->onKeyDown(key)) return true;
    if (code == UKeyCode::kLeftArrow) return moveFocus(false, true);
    if (code == UKeyCode::kRightArrow) return moveFocus(true, true);
    if (code == UKeyCode::kTab) return moveFocus(!(key.modifiers & UKeyCode::kShift), false);
    return false;
}

UView* UController::findFocusTarget(UView* focus, bool forward, bool controlsOnly) {
    for (UView* up = focus->getParent(); up; up = up->getParent()) {
        Orvanta::IFocusNavigator* navigator = nullptr;
        if (up->queryInterface(Orvanta::IFocusNavigator::iid.toTUID(), reinterpret_cast<void**>(&navigator)) !=
                kResultOk ||
            !navigator)
            continue;
        UView* next = navigator->getNextFocusView(focus, forward);
        navigator->release();
        if (next) return next;
        break;
    }
    const auto candidate = [](UView* view) { return view->isFocusCandidate(); };
    for (UView* scope = focus->getParent(); scope; scope = scope->getParent()) {
        UView* found = forward ? scope->findDescendantAfterWhere(focus, candidate)
                               : scope->findDescendantBeforeWhere(focus, candidate);
        if (found) return found;
        if (controlsOnly) break;
    }
    // Around: within the window for Tab, within the parent's group for arrows.
    UView* scope = controlsOnly ? focus->getParent() : focus->getWindow();
    if (!scope) return nullptr;
    return forward ? scope->findFirstFocusCandidate() : scope->findLastFocusCandidate();
}

bool UController::moveFocus(bool forward, bool controlsOnly) {
    if (!focusView) {
        UWindow* window = desktop->getFrontModalWindow();
        if (!window) window = desktop->getFrontDocumentWindow();
        if (!window || controlsOnly) return false;
        if (UView* first = window->findFirstFocusCandidate()) takeFocus(first);
        return true;
    }
    if (controlsOnly && !focusView->isTypeOf("UControl")) return false;
    UView* next = findFocusTarget(focusView, forward, controlsOnly);
    if (next == focusView || !next) return false;
    if (next == clearFocusAnswer()) {
        clearFocusView();
        return true;
    }
    takeFocus(next);
    return true;
}

// The new focus is scrolled into view inside its scroll view.
void UController::takeFocus(UView* view) {
    UWindow* window = windowOf(view);
    if (!window) return;
    window->setFocusView(view);
    updateFocusForWindow(window);
    URect bounds;
    view->getClientBounds(bounds);
    view->scrollRectVisible(bounds, false);
}

void UController::setKeyTargetView(UView* view) {
    if (view) {
        keyTargetView = view;
        return;
    }
    if (savedFocusView == keyTargetView) savedFocusView = nullptr;
    if (focusView == keyTargetView) focusView = nullptr;
    keyTargetView = nullptr;
}

void UController::endKeyTarget(UWindow* window) {
    if (!keyTargetView || (window && windowOf(keyTargetView) != window)) return;
    UView* ending = keyTargetView;
    keyTargetView = nullptr;
    ending->onFocusLost();
}

// ---- hover -------------------------------------------------------------------------------

void UController::dropHover() {
    if (hoverView && cursorOwner == hoverView) setCursor(nullptr, nullptr);
    hoverView = nullptr;
}

// Answers true when the hover view keeps the mouse and tracking ends.
bool UController::keepHover(UWindow* target, const UPoint& global) {
    UPoint local(global);
    hoverView->screenToClient(local);
    URect bounds;
    hoverView->getClientBounds(bounds);
    const bool inside = bounds.pointInside(local) && windowOf(hoverView) == target;
    if (inside) return hoverView->onMouseMove(local);
    hideToolTip();
    if (!hoverView->onMouseLeave() && hoverView->onMouseMove(local)) return true;
    dropHover();
    return false;
}

void UController::hoverInto(UWindow* target, const UPoint& global) {
    const UPoint local = inWindow(target, global);
    if (target->onMouseEnter(local)) {
        hoverView = target;
        return;
    }
    UView* level = target;
    UPoint where(local);
    for (bool descending = true; descending;) {
        descending = false;
        const std::vector<UView*>& children = level->getChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            UView* child = *it;
            UPoint inChild(where);
            child->parentToClient(inChild);
            if ((child->getFlags() & UView::kDisabled) || !child->containsPoint(inChild)) continue;
            if (child->onMouseEnter(inChild)) {
                hoverView = child;
                return;
            }
            if (!child->getChildren().empty()) {
                level = child;
                where = inChild;
                descending = true;
            }
            break;
        }
    }
    URect client;
    target->getClientBounds(client);
    client.right -= 1;
    client.bottom -= 1;
    if (client.pointInside(local)) setCursor(nullptr, nullptr);
}

void UController::trackHover(const UPoint& global) {
    if (inputSuspended || busy || modalWindow) return;
    UWindow* target = desktop->getFrontModalWindow();
    if (!target) target = desktop->findWindowAt(global);
    if (hoverView && hoverView->isShown()) {
        if (keepHover(target, global)) return;
    } else if (hoverView) {
        dropHover();
    }
    // A hover view that stays (inside, not taking the move) is asked again
    // with the others.
    if (!target || (target->getFlags() & UView::kDisabled)) return;
    hoverInto(target, global);
}

// ---- cursor ------------------------------------------------------------------------------

void UController::showCursorOf(const UCursor* cursor) {
    if (!cursor) {
        plat::ui::setThemeCursor(plat::ui::kArrowCursor);
    } else if (cursor->getPicture()) {
        plat::ui::setImageCursor(cursor->getPicture());
    } else if (cursor->getThemeCursor() != UCursor::kNoThemeCursor) {
        plat::ui::setThemeCursor(cursor->getThemeCursor());
    } else {
        plat::ui::setThemeCursor(plat::ui::kArrowCursor);
    }
}

bool UController::setCursor(UCursor* cursor, CmObject* owner) {
    if (cursorOwner == desktop && cursor && owner) {
        cursor->release();
        return true;
    }
    if (busy) {
        if (cursor) cursor->release();
        return true;
    }
    if (cursor == currentCursor && owner == cursorOwner) {
        if (cursor) cursor->release();
        return true;
    }
    showCursorOf(cursor);
    if (currentCursor) currentCursor->release();
    currentCursor = cursor;
    cursorOwner = owner;
    return true;
}

bool UController::reshowCursor() {
    if (busy) {
        busy = false;
        setBusy(true);
        return true;
    }
    showCursorOf(currentCursor);
    return true;
}

void UController::setBusy(bool state) {
    if (busy == state) return;
    busy = state;
    if (busy)
        plat::ui::setThemeCursor(plat::ui::kWatchCursor);
    else
        showCursorOf(currentCursor);
}

void UController::showCursor(bool visible) {
    cursorShown = visible;
    plat::ui::showPointer(visible);
}
