// UBaseView: the controller and the name it lends, the window relay, and the
// trips between embedded and windowized states.
#include "layout/ubaseview.h"

#include "base/fmessage.h"
#include "description/uidescription.h"
#include "description/uiwizard.h"
#include "layout/upanel.h"
#include "services/fdefaultpool.h"
#include "services/fdefaults.h"
#include "services/translatedtext.h"
#include "values/icontroller.h"
#include "values/ucontextmenu.h"
#include "windows/umenu.h"
#include "windows/uwindow.h"

namespace {

TranslatedText kAlwaysOnTopText{"Always on Top"};

constexpr const char* kStateKey = "State";

bool isWindowState(int32 state) {
    return state == UBaseView::kDocument || state == UBaseView::kPanel || state == UBaseView::kPopup ||
           state == UBaseView::kDialog;
}

}  // namespace

UBaseView::UBaseView(const URect& frame, int32 style, const char* title)
    : UView(frame, title), style(style), sizeLimits(80, 20, 10000, 10000) {}

UBaseView::UBaseView(const UBaseView& other)
    : UView(other),
      style(other.style),
      windowState(other.windowState),
      stateFlags(other.stateFlags),
      name(other.name),
      helpId(other.helpId),
      templateName(other.templateName),
      idealSize(other.idealSize),
      sizeLimits(other.sizeLimits),
      background(other.background),
      viewFlags(other.viewFlags) {
    setController(other.controller);
}

UBaseView::~UBaseView() {
    removeAllViews();
    setController(nullptr);
}

// ---- controller, name and look -----------------------------------------------------------

void UBaseView::setController(IController* newController) {
    if (newController == controller) return;
    if (newController) newController->retain();
    if (controller) controller->release();
    controller = newController;
    if (!controller || !name.isEmpty() || !isExactType(kClassName)) return;
    if (const CmObject* object = controller->getObject()) name.assign(object->getClassName());
}

const FString& UBaseView::resolveName() {
    if (name.isEmpty() && !isExactType(kClassName)) name.assign(getClassName());
    return name;
}

UBrush& UBaseView::setBackground(const UBrush& brush) {
    background = brush;
    viewFlags |= kOwnBackground;
    return background;
}

FDefaults* UBaseView::settingsGroup() { return FDefaultPool::instance().getGroup(resolveName().text(), 0, true); }

// ---- the window relay ---------------------------------------------------------------------

UWindow* UBaseView::windowOf() const {
    UView* window = const_cast<UBaseView*>(this)->getWindow();
    return window && window != this && window->isTypeOf("UWindow") ? static_cast<UWindow*>(window) : nullptr;
}

UWindow* UBaseView::ownWindow() const {
    UWindow* window = windowOf();
    return window && window->getFirstChild() == this && window->getLastChild() == this ? window : nullptr;
}

UWindow* UBaseView::getOwnWindow() { return ownWindow(); }

bool UBaseView::parentIsWindow() const { return parent && parent->isTypeOf("UWindow"); }

bool UBaseView::show() {
    UView::show();
    if (UWindow* window = ownWindow()) window->show();
    return true;
}

bool UBaseView::hide() {
    UView::hide();
    if (UWindow* window = ownWindow()) window->hide();
    return true;
}

void UBaseView::setTitle(const char* text) {
    UView::setTitle(text);
    if (UWindow* window = ownWindow()) window->setTitle(text);
}

void UBaseView::setHelpId(const char* text) {
    helpId = text;
    if (UWindow* window = ownWindow()) window->setHelpId(text);
}

void UBaseView::setSizeLimits(const URect& limits) {
    sizeLimits = limits;
    if (UWindow* window = ownWindow()) window->setSizeLimits(limits);
}

void UBaseView::setIdealSize(const URect& ideal) {
    idealSize = ideal;
    if (UWindow* window = ownWindow()) window->setIdealSize(ideal);
}

void UBaseView::activateWindow() {
    if (UWindow* window = ownWindow()) window->activate();
}

void UBaseView::setNoPlacementRestore(bool state) {
    if (UWindow* window = ownWindow()) window->setNoPlacementRestore(state);
}

void UBaseView::closeWindow() {
    if (UWindow* window = windowOf()) window->close();
}

// ---- position and size ----------------------------------------------------------------------

void UBaseView::setPosition(const UPoint& where) {
    viewFlags |= kPositionSet;
    if (UWindow* window = ownWindow()) {
        window->setPosition(where);
        return;
    }
    URect frame(size);
    frame.moveTo(where);
    setSize(frame, false);
}

void UBaseView::getPosition(UPoint& out) {
    if (UWindow* window = ownWindow())
        window->getPosition(out);
    else
        out = UPoint(size.left, size.top);
}

void UBaseView::setViewSize(const UPoint& viewSize) {
    if (UWindow* window = ownWindow()) {
        window->setSize(viewSize);
        return;
    }
    setSize(URect(Orvanta::Point{size.left, size.top}, viewSize.x, viewSize.y), false);
}

void UBaseView::getViewSize(UPoint& out) {
    if (UWindow* window = ownWindow())
        window->getContentSize(out);
    else
        out = UPoint(size.getWidth(), size.getHeight());
}

// ---- focus and attachment -------------------------------------------------------------------

bool UBaseView::takeControllerFocus() {
    if (!controller || !(viewFlags & kControllerFocus)) return false;
    if (UWindow* window = windowOf()) window->setFocusController(controller);
    return true;
}

bool UBaseView::onMouseDown(const UPoint& where) {
    takeControllerFocus();
    return UView::onMouseDown(where);
}

bool UBaseView::detached(UView* from) {
    UWindow* window = windowOf();
    if (window && controller && (viewFlags & kControllerFocus) && window->getFocusController() == controller)
        window->setFocusController(nullptr);
    return UView::detached(from);
}

bool UBaseView::attached(UView* to) {
    if (UWindow* window = windowOf()) {
        if (!helpId.isEmpty()) window->setHelpId(helpId.text());
        if (const void* shape = getWindowShape()) window->setWindowShape(shape);
    }
    return UView::attached(to);
}

const void* UBaseView::getWindowShape() const {
    if (templateName.isEmpty()) return nullptr;
    UIDescription* description = UIWizard::getMainWizard().getDescription();
    const FViewNode* node = description ? description->findTemplate(templateName.text()) : nullptr;
    return node ? UIDescription::getWindowShape(node) : nullptr;
}

bool UBaseView::setChildSize(UView* child, const URect& frame, bool invalidate) {
    if (!parent || countChildren() != 1) {
        child->setSize(frame, invalidate);
        return true;
    }
    child->setSize(frame, invalidate);
    setNoChildLayout(true);
    sizeToChildren(0, 0);
    setNoChildLayout(false);
    return parent->setChildSize(this, URect(size), invalidate);
}

// ---- window states and settings -----------------------------------------------------------

bool UBaseView::storeWindowState(int32 state, bool overwrite) {
    FDefaults* group = settingsGroup();
    if (!group) return false;
    int32 present = 0;
    if (group->getInt(kStateKey, present) && !overwrite) return false;
    return group->setInt(kStateKey, state);
}

UWindow* UBaseView::embed() {
    if (parentIsWindow()) {
        auto* window = static_cast<UWindow*>(parent);
        UPoint where;
        getPosition(where);
        URect frame(size);
        frame.moveTo(where);
        window->removeView(this);
        window->close();
        setSize(frame, true);
    }
    windowState = kEmbedded;
    return nullptr;
}

UWindow* UBaseView::makeWindow(int32 state, const URect& frame) const {
    switch (state) {
        case kPanel: return new UPanel(frame, style, getTitle());
        case kPopup: return new UPopupWindow(frame, style, getTitle());
        case kDialog: return new UDialog(frame, style, getTitle());
        default: return new UDocWindow(frame, style, getTitle());
    }
}

UWindow* UBaseView::setWindowState(int32 state, bool center, bool show) {
    resolveName();
    if (state == kStored) {
        stateFlags |= kRequestedStored;
        FDefaults* group = settingsGroup();
        int32 stored = kDocument;
        if (group) group->getInt(kStateKey, stored);
        state = stored;
        if (!(viewFlags & kPositionSet)) center = true;
    }
    if (state == kEmbedded) return embed();
    // A state nobody knows (a damaged settings file) must not lose the view.
    if (!isWindowState(state)) state = kDocument;

    UWindow* oldWindow = windowOf();
    UWindow* grandParent = oldWindow ? oldWindow->getParentWindow() : nullptr;
    if (parentIsWindow())
        setWindowState(kEmbedded, true, true);
    else if (parent)
        parent->removeView(this);  // the reference comes back to us for the new window
    const URect frame(size);
    const UPoint topLeft(frame.left, frame.top);

    UWindow* window = makeWindow(state, frame);
    if (FDefaults* group = settingsGroup()) group->setInt(kStateKey, state);
    window->setTitle(getTitle());
    window->setController(controller);
    window->setName(name.text());
    window->setSizeLimits(sizeLimits);
    window->setIdealSize(idealSize);
    if (viewFlags & kOwnBackground) window->setBackground(background);
    if (!helpId.isEmpty()) window->setHelpId(helpId.text());

    URect client;
    window->getClientBounds(client);
    setSize(client, false);
    setAttach(kAttachAll);
    window->addView(this);

    if (center)
        window->centerOnScreen();
    else
        setPosition(topLeft);
    if (grandParent) grandParent->addChildWindow(window);
    if (show) window->show();
    if (controller) {
        auto* message = new FMessage("Windowized");
        message->putObject("Window", window, FMessage::kReferTo);
        controller->receiveMessage(message);
        message->release();
    }
    windowState = state;
    return window;
}

UWindow* UBaseView::windowStoringForView() const {
    UWindow* window = ownWindow();
    return window && window->getController() && window->getController()->getObject() != this ? window : nullptr;
}

bool UBaseView::storeAttributes(FAttributes* attributes) const {
    if (UWindow* window = windowStoringForView()) return window->storeAttributes(attributes), true;
    UView::storeAttributes(attributes);
    return true;
}

bool UBaseView::restoreAttributes(FAttributes* attributes) {
    if (UWindow* window = windowStoringForView()) return window->restoreAttributes(attributes), true;
    UView::restoreAttributes(attributes);
    return true;
}

bool UBaseView::mayForward() const {
    if (!controller || controller->getObject() == this) return false;
    UWindow* window = windowOf();
    return !window || window->getController() != controller;
}

int32 UBaseView::forward(FMessage* message) const {
    CmObject* object = controller->getObject();
    return object ? object->receiveMessage(message) : controller->receiveMessage(message);
}

void UBaseView::addAlwaysOnTopItem(FMessage* message) {
    CmObject* menu = message->getCmObject("ContextMenu");
    if (!menu || !menu->isTypeOf("UContextMenu")) return;
    UMenuItem* item =
        static_cast<UContextMenu*>(menu)->addItem(TranslatedText::get(kAlwaysOnTopText), kAlwaysOnTopTag, this, 0);
    if (item) item->setChecked(windowState == kPanel);
}

int32 UBaseView::receiveMessage(FMessage* message) {
    if (!message) return 0;
    if (message->hasId("ContextMenu")) {
        int32 answer = 0;
        if ((stateFlags & kRequestedStored) && parentIsWindow()) {
            addAlwaysOnTopItem(message);
            answer = 2;
        }
        CmObject* object = controller ? controller->getObject() : nullptr;
        if (mayForward() && !(object && object->isTypeOf("GEditUnitController"))) {
            if (const int32 forwarded = forward(message)) return forwarded;
        }
        return answer;
    }
    if (message->hasId("MenuSelect")) {
        if (mayForward()) {
            if (const int32 forwarded = forward(message)) return forwarded;
        }
        if (message->intValue("Tag") != kAlwaysOnTopTag) return 0;
        if (windowState == kDocument)
            setWindowState(kPanel, false, true);
        else if (windowState == kPanel)
            setWindowState(kDocument, false, true);
        return 1;
    }
    if (message->hasId("SetActivePane")) {
        UWindow* window = windowOf();
        if (window && !helpId.isEmpty()) window->setHelpId(helpId.text());
        if (mayForward()) {
            if (const int32 forwarded = forward(message)) return forwarded;
        }
        return 1;
    }
    if (ownWindow()) return CmObject::receiveMessage(message);
    if (controller && windowOf() && controller->getObject() != this) return controller->receiveMessage(message);
    return 0;
}
