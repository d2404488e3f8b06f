// UValue: the flag word, change reports, the target, edit brackets, the text
// and stored forms of the base value, and its plug-in view.
#include "services/uvalue.h"

#include "base/fattributes.h"
#include "base/fmessage.h"
#include "storage/farchive.h"
#include "storage/fstream.h"
#include "storage/hostclasses.h"
#include "services/point.h"
#include "services/translatedtext.h"
#include "services/uplugtarget.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

TranslatedText kOnText{"On"};
TranslatedText kOffText{"Off"};

Orvanta::FUnknown* createPlainValue() { return static_cast<Orvanta::IValue2*>(new UValue); }

void registerValueHostClasses() { FHostClasses::registerClass(UValue::kPlainValueClass.toTUID(), &createPlainValue); }

FDeferredRegistrar valueHostClasses(&registerValueHostClasses);

}  // namespace

CM_DEFINE_CLASS(UValue)

UValue::UValue(const UValue& other)
    : CmObject(other), IValue2(), flags(other.flags & ~uint32(kOwnsTarget)), tag(other.tag), target(other.target) {}

UValue::~UValue() {
    if (target && hasFlags(kOwnsTarget)) target->decRef();
    target = nullptr;
    if (IDependencyManager* manager = getDependencyManager()) {
        // Never queued: the dependants must drop the value before it goes.
        manager->changed(this, kDestroyed);
        manager->removeDependent(this, nullptr);
    }
}

tresult UValue::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::kFUnknownIID.matches(id) || Orvanta::IValue::iid.matches(id) || Orvanta::IValue2::iid.matches(id)) {
        addRef();
        *obj = static_cast<Orvanta::IValue2*>(this);
        return kResultOk;
    }
    return CmObject::queryInterface(id, obj);
}

Orvanta::FUnknown* UValue::getPlugInterface(UValue* value) {
    if (!value) return nullptr;
    if (Orvanta::FUnknown* wrapper = FHostClasses::wrapObject(value)) {
        void* valueInterface = nullptr;
        wrapper->queryInterface(Orvanta::IValue::iid.toTUID(), &valueInterface);
        wrapper->release();
        return static_cast<Orvanta::IValue*>(valueInterface);
    }
    value->addRef();
    return static_cast<Orvanta::IValue2*>(value);
}

void UValue::addDependent(CmObject* dependant) {
    setFlagBits(kReportsHeld, false);
    CmObject::addDependent(dependant);
}

void UValue::changed(int32 code) {
    if (hasFlags(kReportsOff | kReportsHeld)) return;
    if (hasFlags(kImmediateReports))
        CmObject::changed(code);
    else
        CmObject::deferChanged(code);
}

// ---- stored forms ----------------------------------------------------------------

bool UValue::read(FArchive* archive) {
    int32 value = 0;
    // A cut stream leaves the value as it was.
    if (!archive->getStream()->readInt32(value)) return false;
    setIntValue(value);
    return true;
}

bool UValue::write(FArchive* archive) const {
    return archive->getStream()->writeInt32(getIntValue()) && archive->getResult() == FArchive::kResultGood;
}

bool UValue::storeAttributes(FAttributes* attributes) const {
    attributes->setInt("Value", getIntValue());
    attributes->setInt("Min", getMin());
    attributes->setInt("Max", getMax());
    return true;
}

bool UValue::restoreAttributes(FAttributes* attributes) {
    int32 number = 0;
    if (attributes->getInt32("Min", number)) setMin(number);
    if (attributes->getInt32("Max", number)) setMax(number);
    if (attributes->getInt32("Value", number)) setIntValue(number);
    return true;
}

// ---- target and tag ----------------------------------------------------------------

void UValue::setTarget(CmObject* newTarget, int32 newTag, bool owned) {
    if (target && hasFlags(kOwnsTarget)) target->decRef();
    target = newTarget;
    tag = newTag;
    setFlagBits(kOwnsTarget, owned && newTarget);
}

void UValue::setTag(int32 newTag) { tag = newTag; }

int32 UValue::getTag() const { return tag; }

CmObject* UValue::getTarget() const { return target; }

void UValue::notifyTarget() {
    if (target) target->update(this, kChanged);
}

void UValue::setPlugTarget(Orvanta::FUnknown* plug, int32 newTag) {
    if (!plug) {
        setTarget(nullptr, newTag, true);
        return;
    }
    Orvanta::IValueEditTarget* editor = nullptr;
    if (plug->queryInterface(Orvanta::IValueEditTarget::iid.toTUID(), reinterpret_cast<void**>(&editor)) ==
            kResultOk &&
        editor) {
        setFlagBits(kTargetTakesEdits, true);
        editor->release();
    }
    setTarget(new UPlugTarget(static_cast<Orvanta::IValueTargetPlug*>(plug)), newTag, true);
}

// ---- the value ----------------------------------------------------------------------

void UValue::setIntValue(int32 value) {
    const bool on = value != 0;
    if (on == hasFlags(kOn)) return;
    setFlagBits(kOn, on);
    changed(kChanged);
}

int32 UValue::getIntValue() const { return hasFlags(kOn) ? 1 : 0; }

int32 UValue::getMin() const { return 0; }

void UValue::setMin(int32) {}

int32 UValue::getMax() const { return 1; }

void UValue::setMax(int32) {}

int32 UValue::limitValue(int32 value) const {
    value = std::max(value, getMin());
    return value > getMax() ? getMax() : value;
}

float UValue::getNormalized() const {
    const int64 min = getMin();
    const int64 range = int64(getMax()) - min;
    if (range == 0) return 0.0f;
    return float(int64(getIntValue()) - min) / float(range);
}

void UValue::setNormalized(float value) {
    const int64 min = getMin();
    const float product = value * float(int64(getMax()) - min);
    setIntValue(Orvanta::truncateToInt32(double(min) + std::trunc(double(product))));
}

float UValue::getFloatValue() const { return float(getIntValue()); }

float UValue::getFloatMin() const { return float(getMin()); }

float UValue::getFloatMax() const { return float(getMax()); }

void UValue::setFloatMin(float value) { setMin(Orvanta::truncateToInt32(value)); }

void UValue::setFloatMax(float value) { setMax(Orvanta::truncateToInt32(value)); }

void UValue::setFloatValue(float value, bool notify) { setIntValueNotify(Orvanta::truncateToInt32(value), notify); }

int32 UValue::getValueType() const { return 0; }

int32 UValue::getValue() const { return getIntValue(); }

int32 UValue::getMinimum() const { return getMin(); }

int32 UValue::getMaximum() const { return getMax(); }

void UValue::setMinimum(int32 value) { setMin(value); }

void UValue::setMaximum(int32 value) { setMax(value); }

void UValue::setEnabled(bool on) {
    if (on == hasFlags(kEnabled)) return;
    setFlagBits(kEnabled, on);
    changed(kChanged);
}

bool UValue::isEnabled() const { return hasFlags(kEnabled); }

void UValue::setNotifyEnabled(bool on) { setFlagBits(kReportsOff, !on); }

void UValue::enableNotify(bool on) { setNotifyEnabled(on); }

void UValue::setImmediateNotify(bool on) { setFlagBits(kImmediateReports, on); }

// ---- user changes -------------------------------------------------------------------

void UValue::applyIntValue(int32 value) {
    setIntValue(value);
    notifyTarget();
}

void UValue::setIntValueNotify(int32 value, bool notify) {
    setIntValue(value);
    if (notify) notifyTarget();
}

void UValue::setNormalizedNotify(float value, bool notify) {
    setNormalized(value);
    if (notify) notifyTarget();
}

void UValue::increment() {
    const int32 value = getIntValue();
    if (value != getMax() && value != std::numeric_limits<int32>::max()) applyIntValue(value + 1);
}

void UValue::decrement() {
    const int32 value = getIntValue();
    if (value != getMin() && value != std::numeric_limits<int32>::min()) applyIntValue(value - 1);
}

void UValue::applyValueOf(UValue* other) {
    if (other) applyIntValue(other->getIntValue());
}

bool UValue::resetToDefault() {
    int32 defaultValue = 0;
    if (!getDefaultValue(&defaultValue)) return false;
    if (getIntValue() == defaultValue) return true;
    const bool gesture = isGestureMode();
    if (gesture) beginEdit();
    applyIntValue(defaultValue);
    if (gesture) endEdit();
    return true;
}

bool UValue::getDefaultValue(int32*) const { return false; }

bool UValue::setDefaultValue(int32) { return false; }

bool UValue::setDefaultFloat(float value) { return setDefaultValue(Orvanta::truncateToInt32(double(value) + 0.5)); }

bool UValue::getDefaultFloat(float* value) const {
    int32 defaultValue = 0;
    if (!value || !getDefaultValue(&defaultValue)) return false;
    *value = float(defaultValue);
    return true;
}

// ---- edit brackets -------------------------------------------------------------------

bool UValue::sendEditMessage(const char* id) {
    if (!hasFlags(kTargetTakesEdits) || !target) return false;
    auto* message = new FMessage(id);
    message->putObject("Value", this, false);
    target->receiveMessage(message);
    message->release();
    return target && target->isTypeOf("UPlugTarget");
}

void UValue::beginEdit() {
    setFlagBits(kEditing, true);
    const bool toldPlug = sendEditMessage("BeginEdit");
    // In gesture mode the target sees the editing bit set.
    if (isGestureMode() && !toldPlug) notifyTarget();
}

void UValue::endEdit() {
    setFlagBits(kEditing, false);
    const bool toldPlug = sendEditMessage("EndEdit");
    const int32 kind = getKind();
    if (hasFlags(kAlwaysTellEditEnd))
        notifyTarget();
    else if (isGestureMode() && !toldPlug && (kind == 2 || kind == 4))
        notifyTarget();
}

void UValue::setEditing(bool on) {
    if (on)
        beginEdit();
    else
        endEdit();
}

bool UValue::isBeingEdited() const { return isEditing(); }

// ---- switches -------------------------------------------------------------------------

void UValue::setGestureMode(bool on) { setFlagBits(kGestureMode, on); }

bool UValue::isGestureMode() const { return hasFlags(kGestureMode); }

void UValue::setFlagBit15(bool on) { setFlagBits(kFlagBit15, on); }

bool UValue::getFlagBit15() const { return hasFlags(kFlagBit15); }

void UValue::setFlagBit18(bool on) { setFlagBits(kFlagBit18, on); }

bool UValue::getFlagBit18() const { return hasFlags(kFlagBit18); }

bool UValue::isEditing() const { return hasFlags(kEditing); }

void UValue::setEditingFlag(bool on) { setFlagBits(kEditing, on); }

bool UValue::queryFlag(int32 which) const {
    switch (which) {
        case 1: return isGestureMode();
        case 2: return hasFlags(kOwnerFlag2);
        case 4: return hasFlags(kOwnerFlag4);
        case 8: return hasFlags(kOwnerFlag8);
        default: return false;
    }
}

void UValue::setFlag(int32 which, bool on) {
    if (which == 1)
        setGestureMode(on);
    else if (which == 2)
        setFlagBits(kOwnerFlag2, on);
}

void UValue::setKind(int32 kind) { flags = (flags & ~uint32(kKindMask)) | (uint32(kind) & kKindMask); }

int32 UValue::getKind() const { return int32(flags & kKindMask); }

// ---- text -------------------------------------------------------------------------------

void UValue::getString(Orvanta::String& out) const {
    out.assign(TranslatedText::get(hasFlags(kOn) ? kOnText : kOffText));
}

template <typename Change>
void UValue::quietly(Change change) {
    const bool reportsOn = !hasFlags(kReportsOff);
    if (reportsOn) setNotifyEnabled(false);
    change();
    if (reportsOn) setNotifyEnabled(true);
}

void UValue::getStringForValue(int32 value, Orvanta::String& out) {
    quietly([&] {
        const int32 present = getIntValue();
        setIntValue(value);
        getString(out);
        setIntValue(present);
    });
}

void UValue::getStringForNormalized(float value, Orvanta::String& out) {
    quietly([&] {
        // Put back through the integer: a trip through the normalized form
        // can lose a step (29 of 0..100 would come back as 28).
        const int32 present = getIntValue();
        setNormalized(value);
        getString(out);
        setIntValue(present);
    });
}

void UValue::getDisplayString(Orvanta::String& out, int32) const { getString(out); }

void UValue::setFromString(const char* text) {
    applyIntValue(text && std::strcmp(text, TranslatedText::get(kOnText)) == 0 ? 1 : 0);
}

void UValue::setStringNotify(const char* text, bool notify) {
    if (!text) return;
    if (notify) {
        setFromString(text);
        return;
    }
    CmObject* const present = target;
    target = nullptr;
    setFromString(text);
    target = present;
}

void UValue::getCString(char* buffer) const {
    if (!buffer) return;
    Orvanta::String text;
    getString(text);
    text.copyTo(buffer, kCStringSize, 0, std::min(text.length(), kCStringSize - 1));
    buffer[kCStringSize - 1] = 0;
}

void UValue::copyString(char* buffer, int32* size) const {
    if (!size) return;
    Orvanta::String text;
    getString(text);
    if (!buffer) {
        *size = text.length() + 1;
        return;
    }
    if (*size <= 0) return;
    text.copyTo(buffer, *size, 0, std::min(text.length(), *size - 1));
}
