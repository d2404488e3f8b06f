// Value proxies: exchanging the target value, passing its reports on, and
// forwarding every state operation to it.
#include "layout/uvalueproxy.h"

#include "values/ucontroller.h"
#include "values/uintvalue.h"

CM_DEFINE_CLASS(UValueProxy)
CM_DEFINE_CLASS(UAliasValue)

namespace {

bool onMainThread() { return !UController::instance || UController::instance->isMainThread(); }

}  // namespace

// ---- life and target ------------------------------------------------------------------

UValueProxy::UValueProxy(UValue* value) {
    tag = -1;
    if (value) setTargetValue(value);
}

UValueProxy::UValueProxy(const UValueProxy& other) : UValue(other) {
    tag = 0;
    target = nullptr;
    if (other.targetValue) setTargetValue(other.targetValue);
}

UValueProxy::~UValueProxy() { exchangeTargetValue(nullptr); }

void UValueProxy::exchangeTargetValue(UValue* value) {
    if (targetValue) {
        targetValue->removeDependent(this);
        targetValue->release();
    }
    targetValue = value;
    if (targetValue) {
        targetValue->addRef();
        targetValue->addDependent(this);
    }
}

void UValueProxy::forgetDestroyedTargetValue() {
    // The value is on its way out: its reference is not ours to give back,
    // and it drops its dependants itself.
    targetValue = nullptr;
}

bool UValueProxy::copyLinkFromTargetValue() {
    if (target == targetValue->getTarget() && tag == targetValue->getTag()) return false;
    UValue::setTarget(targetValue->getTarget(), targetValue->getTag(), false);
    return true;
}

void UValueProxy::reportExchange() {
    if (onMainThread())
        CmObject::changed(kChanged);
    else
        UValue::changed(kChanged);
}

void UValueProxy::setTargetValue(UValue* value) {
    if (value == targetValue) {
        if (!value || !copyLinkFromTargetValue()) return;
    } else {
        if (targetValue) UValue::setTarget(nullptr, 0, false);
        exchangeTargetValue(value);
        if (value) copyLinkFromTargetValue();
    }
    reportExchange();
}

void UValueProxy::linkTarget(CmObject* object, int32 newTag) {
    UValue::setTarget(object, newTag, false);
    if (targetValue) targetValue->setTarget(object, newTag, false);
    CmObject::changed(kChanged);
}

UValue* UValueProxy::resolveTarget() const {
    if (targetValue && targetValue->isTypeOf(kClassName)) return static_cast<UValueProxy*>(targetValue)->resolveTarget();
    return targetValue;
}

void UValueProxy::update(CmObject* changedObject, int32 code) {
    if (!targetValue || changedObject != targetValue) return;
    if (code == kDestroyed) {
        forgetDestroyedTargetValue();
        UValue::setTarget(nullptr, 0, false);
        reportExchange();
        return;
    }
    copyLinkFromTargetValue();
    CmObject::changed(code);
}

void UValueProxy::setTag(int32 newTag) {
    UValue::setTag(newTag);
    if (targetValue) targetValue->setTag(newTag);
}

tresult UValueProxy::queryInterface(const Orvanta::TUID id, void** obj) {
    if (UValue::queryInterface(id, obj) == kResultOk) return kResultOk;
    if (targetValue) return targetValue->queryInterface(id, obj);
    *obj = nullptr;
    return kNoInterface;
}

// ---- forwarding -------------------------------------------------------------------------

int32 UValueProxy::getIntValue() const { return targetValue ? targetValue->getIntValue() : UValue::getIntValue(); }
int32 UValueProxy::getMin() const { return targetValue ? targetValue->getMin() : UValue::getMin(); }
int32 UValueProxy::getMax() const { return targetValue ? targetValue->getMax() : UValue::getMax(); }

void UValueProxy::setIntValue(int32 value) {
    if (targetValue) targetValue->setIntValue(value);
}
void UValueProxy::setMin(int32 value) {
    if (targetValue) targetValue->setMin(value);
}
void UValueProxy::setMax(int32 value) {
    if (targetValue) targetValue->setMax(value);
}
int32 UValueProxy::limitValue(int32 value) const { return targetValue ? targetValue->limitValue(value) : 0; }
float UValueProxy::getNormalized() const { return targetValue ? targetValue->getNormalized() : 0.0f; }
void UValueProxy::setNormalized(float value) {
    if (targetValue) targetValue->setNormalized(value);
}
void UValueProxy::setEnabled(bool on) {
    if (targetValue) targetValue->setEnabled(on);
}
bool UValueProxy::isEnabled() const { return targetValue && targetValue->isEnabled(); }

void UValueProxy::setNotifyEnabled(bool on) {
    if (targetValue) targetValue->setNotifyEnabled(on);
    UValue::setNotifyEnabled(on);
}
void UValueProxy::setImmediateNotify(bool on) {
    if (targetValue) targetValue->setImmediateNotify(on);
    UValue::setImmediateNotify(on);
}

void UValueProxy::decrement() {
    if (targetValue) targetValue->decrement();
}
void UValueProxy::increment() {
    if (targetValue) targetValue->increment();
}
void UValueProxy::applyValueOf(UValue* other) {
    if (targetValue) targetValue->applyValueOf(other);
}
bool UValueProxy::resetToDefault() { return targetValue && targetValue->resetToDefault(); }
bool UValueProxy::getDefaultValue(int32* value) const { return targetValue && targetValue->getDefaultValue(value); }

void UValueProxy::applyIntValue(int32 value) {
    if (!targetValue) return;
    targetValue->applyIntValue(value);
    if (!targetValue->getTarget() && target) target->update(this, kChanged);
}
void UValueProxy::notifyTarget() {
    if (targetValue) targetValue->notifyTarget();
}
void UValueProxy::beginEdit() {
    if (targetValue) targetValue->beginEdit();
}
void UValueProxy::endEdit() {
    if (targetValue) targetValue->endEdit();
}

void UValueProxy::setGestureMode(bool on) {
    if (targetValue) targetValue->setGestureMode(on);
}
bool UValueProxy::isGestureMode() const { return targetValue && targetValue->isGestureMode(); }
void UValueProxy::setFlagBit15(bool on) {
    if (targetValue) targetValue->setFlagBit15(on);
}
bool UValueProxy::getFlagBit15() const { return !targetValue || targetValue->getFlagBit15(); }
bool UValueProxy::isEditing() const { return targetValue && targetValue->isEditing(); }
void UValueProxy::setEditingFlag(bool on) {
    if (targetValue) targetValue->setEditingFlag(on);
}

void UValueProxy::getString(Orvanta::String& out) const {
    if (targetValue) targetValue->getString(out);
}
void UValueProxy::getStringForValue(int32 value, Orvanta::String& out) {
    if (targetValue) targetValue->getStringForValue(value, out);
}
void UValueProxy::getStringForNormalized(float value, Orvanta::String& out) {
    if (targetValue) targetValue->getStringForNormalized(value, out);
}
void UValueProxy::getDisplayString(Orvanta::String& out, int32 maxLength) const {
    if (targetValue) targetValue->getDisplayString(out, maxLength);
}
void UValueProxy::setFromString(const char* text) {
    if (targetValue) targetValue->setFromString(text);
}
void UValueProxy::setStringNotify(const char* text, bool notify) {
    if (targetValue) targetValue->setStringNotify(text, notify);
}
void UValueProxy::setKind(int32 kind) {
    if (targetValue) targetValue->setKind(kind);
}
int32 UValueProxy::getKind() const { return targetValue ? targetValue->getKind() : 0; }
float UValueProxy::getFloatValue() const { return targetValue ? targetValue->getFloatValue() : 0.0f; }
void UValueProxy::setFloatValue(float value, bool notify) {
    if (targetValue) targetValue->setFloatValue(value, notify);
}
float UValueProxy::getFloatMin() const { return targetValue ? targetValue->getFloatMin() : 0.0f; }
float UValueProxy::getFloatMax() const { return targetValue ? targetValue->getFloatMax() : 0.0f; }
void UValueProxy::setFloatMin(float value) {
    if (targetValue) targetValue->setFloatMin(value);
}
void UValueProxy::setFloatMax(float value) {
    if (targetValue) targetValue->setFloatMax(value);
}
void UValueProxy::setNormalizedNotify(float value, bool notify) {
    if (!targetValue) return;
    targetValue->setNormalized(value);
    if (notify) UValue::notifyTarget();
}

// ---- aliases ------------------------------------------------------------------------------

UAliasValue::UAliasValue(UValue* value) {
    if (value) setTargetValue(value);
}

UAliasValue::UAliasValue(const UAliasValue& other) : UValueProxy() {
    tag = other.tag;
    if (other.targetValue) setTargetValue(other.targetValue);
}

void UAliasValue::setTargetValue(UValue* value) {
    if (value == targetValue) return;
    exchangeTargetValue(value);
    CmObject::changed(kChanged);
}

void UAliasValue::linkTarget(CmObject* object, int32 newTag) {
    if (targetValue) targetValue->setTarget(object, newTag, false);
}

void UAliasValue::update(CmObject* changedObject, int32 code) {
    if (!targetValue || changedObject != targetValue) return;
    if (code == kDestroyed) forgetDestroyedTargetValue();
    CmObject::changed(code == kDestroyed ? kChanged : code);
}

// ---- selectors ----------------------------------------------------------------------------

UValueSelector::UValueSelector() : selector(new UIntValue(0, 1)) { selector->addDependent(this); }

UValueSelector::UValueSelector(const UValueSelector& other)
    : UValueProxy(other), selector(other.selector), values(other.values) {
    selector->addRef();
    selector->addDependent(this);
    for (UValue* value : values) value->addRef();
}

UValueSelector::~UValueSelector() {
    selector->removeDependent(this);
    selector->release();
    for (UValue* value : values) value->release();
    values.clear();
}

void UValueSelector::addValue(UValue* value) {
    if (!value) return;
    value->addRef();
    values.push_back(value);
    selector->setMax(countValues() - 1);
}

void UValueSelector::update(CmObject* changedObject, int32 code) {
    if (changedObject != selector) {
        UValueProxy::update(changedObject, code);
        return;
    }
    const int32 index = selector->getIntValue();
    setTargetValue(index >= 0 && index < countValues() ? values[size_t(index)] : nullptr);
}
