// The control base: binding, following the value, the wheel, the reset click,
// the click offered to the target and the tooltip.
#include "controls/ucontrol.h"

#include "base/cmstring.h"
#include "base/fmessage.h"
#include "controls/icontrolclicktarget.h"
#include "drawing/upoint.h"
#include "services/finitializer.h"
#include "values/icontroller.h"
#include "values/ucontroller.h"
#include "values/uintvalue.h"
#include "windows/uwindow.h"

#include <algorithm>

namespace {

UControl::EditModifierHooks& editModifierHooks() {
    static UControl::EditModifierHooks hooks;
    return hooks;
}

FInitializer controlInitializer(&UControl::registerEditModifiers, "UControl", nullptr);

UWindow* windowOf(const UView* view) {
    UView* root = const_cast<UView*>(view)->getWindow();
    return root && root->isTypeOf("UWindow") ? static_cast<UWindow*>(root) : nullptr;
}

// Wheel steps on a range this wide or wider move the normalized position.
constexpr int64 kWideRange = 150;
constexpr float kWheelStep = 0.01f;
constexpr float kFineWheelStep = 0.002f;
constexpr int32 kShift = 1;
constexpr int32 kLeftButton = 1;
constexpr int32 kHorizontalAxis = 2;
constexpr int32 kPlainStateKind = 1;
constexpr int32 kReversedKind = 4;

}  // namespace

// ---- edit modifiers ---------------------------------------------------------------------

void UControl::setEditModifierHooks(const EditModifierHooks& hooks) { editModifierHooks() = hooks; }

bool UControl::registerEditModifiers() {
    if (editModifierHooks().addOption) editModifierHooks().addOption(kModifierGroup, kResetOption, kDefaultResetKeys);
    return true;
}

// ---- construction and binding -----------------------------------------------------------

UControl::UControl() : value(new UIntValue(0, 100)) {}

UControl::UControl(const URect& frame, const char* title, UValue* newValue) : UView(frame, title) {
    if (newValue) newValue->incRef();
    bind(newValue ? newValue : new UIntValue(0, 100));
}

UControl::UControl(const URect& frame, const char* title, int32 current, int32 min, int32 max)
    : UView(frame, title) {
    auto* number = new UIntValue(min, max);
    number->setIntValue(current);
    bind(number);
}

UControl::UControl(const URect& frame, const char* title, int32 current, int32 min, int32 max, int32 defaultValue)
    : UView(frame, title) {
    auto* number = new UIntDefValue(min, max, defaultValue);
    number->setIntValue(current);
    bind(number);
}

UControl::UControl(const UControl& other) : UView(other), value(other.value) { value->incRef(); }

UControl::~UControl() {
    value->removeDependent(this);
    value->decRef();
}

// Takes over the caller's reference to newValue and follows it.
void UControl::bind(UValue* newValue) {
    value = newValue;
    value->addDependent(this);
    UView::setEnabled(value->isEnabled());
}

void UControl::bindPrivateValue() {
    value = new UIntValue(0, 100);
    value->addDependent(this);
}

void UControl::setValue(UValue* newValue) {
    if (newValue) newValue->incRef();  // first: newValue may be the value bound now
    value->removeDependent(this);
    value->decRef();
    value = newValue ? newValue : new UIntValue(0, 100);
    value->addDependent(this);
    if (hasNativeWindow()) value->changed(UValue::kChanged);
}

void UControl::update(CmObject* sender, int32 code) {
    if (sender != value) return;
    if (code == UValue::kChanged) {
        const bool enabled = value->isEnabled();
        setViewEnabled(enabled);
        if (UWindow* window = windowOf(this); window && !enabled && window->isFocusView(this)) {
            window->setFocusView(nullptr);
            // The controller lets go of it too, telling it of the loss.
            if (UController::instance && UController::instance->getFocusView() == this)
                UController::instance->updateFocusForWindow(window);
        }
        redrawRect(URect(0, 0, getWidth(), getHeight()));
    } else if (code == UValue::kDestroyed) {
        // The value is going: its count says nothing about our reference any
        // more, so it is forgotten, never released.
        value->removeDependent(this);
        bindPrivateValue();
    }
}

// ---- the value's operations -------------------------------------------------------------

void UControl::setDefaultButton(bool) {}
bool UControl::isDefaultButton() { return false; }
void UControl::setIntValue(int32 number) { value->setIntValue(number); }
int32 UControl::getIntValue() { return value->getIntValue(); }
int32 UControl::getMin() { return value->getMin(); }
void UControl::setMin(int32 number) { value->setMin(number); }
int32 UControl::getMax() { return value->getMax(); }
void UControl::setMax(int32 number) { value->setMax(number); }
int32 UControl::limitValue(int32 number) { return value->limitValue(number); }
void UControl::setViewEnabled(bool enabled) { UView::setEnabled(enabled); }

bool UControl::setEnabled(bool enabled) {
    value->setEnabled(enabled);
    setViewEnabled(enabled);
    return enabled;
}

bool UControl::isEnabled() { return value->isEnabled(); }
void UControl::setTarget(CmObject* target, int32 tag) { value->setTarget(target, tag, false); }
void UControl::setTag(int32 tag) { value->setTag(tag); }
int32 UControl::getTag() { return value->getTag(); }
bool UControl::isEditable() { return true; }
bool UControl::getKeyShortcut(UKeyCode&) { return false; }

// ---- the wheel --------------------------------------------------------------------------

int32 UControl::receiveMessage(FMessage* message) {
    if (!message || !message->hasId("Wheel")) return 0;
    if (message->intValue("Axis") == kHorizontalAxis) return 1;
    return applyWheel(message) ? 1 : 0;
}

bool UControl::applyWheel(FMessage* message) {
    if (!value->isEnabled() || value->getKind() == kPlainStateKind) return false;
    int64 distance = message->intValue("Distance");
    if (value->getKind() == kReversedKind) distance = -distance;
    // Every step is one edit, opened and closed, so that a target keeping an
    // edit open between the brackets is never left inside one.
    value->beginEdit();
    if (!value->getFlagBit15() && int64(value->getMax()) - value->getMin() >= kWideRange) {
        const float step = (currentModifiers() & kShift) ? kFineWheelStep : kWheelStep;
        const float position = value->getNormalized() + step * float(distance);
        value->setNormalized(std::clamp(position, 0.0f, 1.0f));
        value->notifyTarget();
    } else if (distance < 0) {
        value->decrement();
    } else {
        value->increment();
    }
    value->endEdit();
    return true;
}

// ---- clicks -----------------------------------------------------------------------------

bool UControl::buttonHeld() { return getSystemMouseButtons() != 0; }

void UControl::idlePass() {
    if (UController::instance) UController::instance->idle();
}

int32 UControl::currentModifiers() {
    return UController::instance ? UController::instance->getKeyModifiers() : 0;
}

bool UControl::handleResetClick() {
    if (!UController::instance || UController::instance->getMouseButtons() != kLeftButton) return false;
    int32 keys = kDefaultResetKeys;
    if (editModifierHooks().findKeys && !editModifierHooks().findKeys(kModifierGroup, kResetOption, keys))
        return false;
    if (currentModifiers() != keys) return false;
    return value->resetToDefault();
}

void UControl::offerClickToTarget() {
    CmObject* target = value->getTarget();
    if (!target) return;
    void* found = nullptr;
    if (target->queryInterface(IControlClickTarget::iid.toTUID(), &found) != kResultOk || !found) return;
    auto* clickTarget = static_cast<IControlClickTarget*>(found);
    clickTarget->onControlClick(value, currentModifiers());
    clickTarget->release();
}

void UControl::pressByShortcut() {
    value->applyIntValue(getMax());
    setIntValue(getMin());
}

// ---- tooltip ----------------------------------------------------------------------------

void UControl::getTooltip(FString& out) const { getTooltipAt(out, UPoint()); }

void UControl::getTooltipAt(FString& out, const UPoint& where) const {
    if (!askControllerForTooltip(out, where)) UView::getTooltip(out);
}

bool UControl::askControllerForTooltip(FString& out, const UPoint& where) const {
    UWindow* window = windowOf(this);
    IController* controller = window ? window->getController() : nullptr;
    if (!controller) return false;
    auto* message = new FMessage("GetToolTip");
    auto* result = new CmString();
    auto* point = new UPoint(where);
    message->putObject("control", const_cast<UControl*>(this), false);
    message->putObject("result", result, true);
    message->putObject("where", point, true);
    const bool answered = controller->receiveMessage(message) == 1;
    if (answered) out = *result;
    message->release();
    return answered;
}
