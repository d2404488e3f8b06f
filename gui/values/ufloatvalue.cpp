// Float values: range, precision, typed text, defaults and transforms.
#include "values/ufloatvalue.h"

#include "base/fattributes.h"
#include "controls/formatfloatvalue.h"
#include "services/point.h"
#include "storage/farchive.h"
#include "storage/fstream.h"
#include "storage/hostclasses.h"
#include "values/typedtext.h"
#include "values/urationalvalue.h"

CM_DEFINE_CLASS(UFloatValue)
CM_DEFINE_CLASS(UFloatDefValue)

namespace {

template <class Interface, class Object>
tresult answer(Object* object, void** obj) {
    *obj = static_cast<Interface*>(object);
    object->addRef();
    return kResultOk;
}

Orvanta::FUnknown* createFloatDefValue() {
    return static_cast<Orvanta::IValue2*>(new UFloatDefValue(0.0f, 1.0f, 0.0f));
}

Orvanta::FUnknown* createTransformValue() { return static_cast<Orvanta::IValue2*>(new UFloatTransformValue); }

void registerFloatHostClasses() {
    FHostClasses::registerClass(UValue::kFloatDefValueClass.toTUID(), &createFloatDefValue);
    FHostClasses::registerClass(UValue::kTransformValueClass.toTUID(), &createTransformValue);
}

FDeferredRegistrar floatHostClasses(&registerFloatHostClasses);

}  // namespace

UFloatValue::UFloatValue(float minimum, float maximum) : minimum(minimum), maximum(maximum), value(minimum) {
    setKind(2);
}

tresult UFloatValue::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::IFloatValue::iid.matches(id)) return answer<Orvanta::IFloatValue>(this, obj);
    return UValue::queryInterface(id, obj);
}

float UFloatValue::limitFloat(float f) const {
    if (f < minimum) f = minimum;
    return f > maximum ? maximum : f;
}

void UFloatValue::setFloat(float newValue) {
    // Not a number keeps the present value.
    if (!(newValue == newValue)) return;
    newValue = limitFloat(newValue);
    if (newValue == value) return;
    value = newValue;
    changed(kChanged);
}

void UFloatValue::applyFloat(float newValue) {
    setFloat(newValue);
    notifyTarget();
}

void UFloatValue::setFloatValue(float newValue, bool notify) {
    setFloat(newValue);
    if (notify) notifyTarget();
}

void UFloatValue::setFloatMin(float f) {
    if (f == minimum) return;
    minimum = f;
    if (f > maximum) maximum = f;
    if (f > value)
        setFloat(f);
    else
        changed(kChanged);
}

void UFloatValue::setFloatMax(float f) {
    if (f == maximum) return;
    maximum = f;
    if (value > f)
        setFloat(f);
    else
        changed(kChanged);
}

int32 UFloatValue::getIntValue() const { return Orvanta::truncateToInt32(value); }
int32 UFloatValue::getMin() const { return Orvanta::truncateToInt32(minimum); }
int32 UFloatValue::getMax() const { return Orvanta::truncateToInt32(maximum); }

float UFloatValue::linearNormalized() const {
    const float range = maximum - minimum;
    return range == 0.0f ? 0.0f : (value - minimum) / range;
}

float UFloatValue::getNormalized() const { return linearNormalized(); }

void UFloatValue::setNormalized(float fraction) { setFloat(minimum + (maximum - minimum) * fraction); }

namespace {

float stepOf(int32 precision) {
    if (precision == 1) return 0.1f;
    if (precision == 2 || precision < 0) return 0.01f;
    return 1.0f;
}

}  // namespace

void UFloatValue::increment() { applyFloat(value + stepOf(precision)); }

void UFloatValue::decrement() { applyFloat(value - stepOf(precision)); }

void UFloatValue::applyValueOf(UValue* other) {
    if (!other) return;
    if (other->isTypeOf("UFloatValue")) {
        applyFloat(other->getFloatValue());
    } else if (other->isTypeOf("URationalValue")) {
        const auto* rational = static_cast<URationalValue*>(other);
        applyFloat(float(rational->getNumerator() / rational->getDenominator()));
    } else {
        applyIntValue(other->getIntValue());
    }
}

bool UFloatValue::getFloatDefault(float*) const { return false; }

bool UFloatValue::setFloatDefault(float) { return false; }

bool UFloatValue::getDefaultValue(int32* out) const {
    float d = 0;
    if (!getFloatDefault(&d)) return false;
    if (out) *out = Orvanta::truncateToInt32(d);
    return true;
}

bool UFloatValue::setDefaultValue(int32 v) { return setFloatDefault(float(v)); }

bool UFloatValue::resetToDefault() {
    float d = 0;
    if (!getFloatDefault(&d)) return false;
    if (value == d) return true;
    const bool gesture = isGestureMode();
    if (gesture) beginEdit();
    applyFloat(d);
    if (gesture) endEdit();
    return true;
}

bool UFloatValue::getDefaultNormalized(float* out) const {
    float d = 0;
    if (!getDefaultFloat(&d) || maximum == minimum) return false;
    if (out) *out = (d - minimum) / (maximum - minimum);
    return true;
}

void UFloatValue::getString(Orvanta::String& out) const {
    char text[64];
    formatFloatValue(text, sizeof text, value, precision);
    out = text;
}

void UFloatValue::setFromString(const char* text) {
    TypedNumber typed = parseTypedNumber(text);
    if (!(typed.number == typed.number)) typed.number = value;
    applyFloat(float(applyTypedNumber(value, typed)));
}

bool UFloatValue::read(FArchive* archive) {
    float stored = 0;
    if (!archive->getStream()->readFloat(stored)) return false;
    applyFloat(stored);
    return true;
}

bool UFloatValue::write(FArchive* archive) const {
    return archive->getStream()->writeFloat(value) && archive->getResult() == FArchive::kResultGood;
}

bool UFloatValue::storeAttributes(FAttributes* attributes) const { return attributes->setFloat("Value", value); }

bool UFloatValue::restoreAttributes(FAttributes* attributes) {
    double stored = 0;
    if (attributes->getFloat("Value", stored)) applyFloat(float(stored));
    return true;
}

// ---- with a default ------------------------------------------------------------------------

bool UFloatDefValue::getFloatDefault(float* out) const {
    if (out) *out = defaultValue;
    return true;
}

bool UFloatDefValue::setFloatDefault(float f) {
    defaultValue = f;
    return true;
}

// ---- with a transform ----------------------------------------------------------------------

UFloatTransformValue::UFloatTransformValue(Orvanta::IValueTransformer* transform) : UFloatDefValue(0.0f, 1.0f, 0.0f) {
    setTransform(transform);
}

UFloatTransformValue::UFloatTransformValue(const UFloatTransformValue& other)
    : UFloatDefValue(other), transform(other.transform) {
    if (transform) transform->addRef();
}

UFloatTransformValue::~UFloatTransformValue() { setTransform(nullptr); }

tresult UFloatTransformValue::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::IValueTransformTarget::iid.matches(id)) return answer<Orvanta::IValueTransformTarget>(this, obj);
    return UFloatDefValue::queryInterface(id, obj);
}

void UFloatTransformValue::setTransform(Orvanta::IValueTransformer* newTransform) {
    if (newTransform) newTransform->addRef();
    if (transform) transform->release();
    transform = newTransform;
    if (!transform) return;
    setFloatMin(transform->fromNormalized(0.0f));
    setFloatMax(transform->fromNormalized(1.0f));
}

float UFloatTransformValue::getNormalized() const {
    return transform ? transform->toNormalized(getFloat()) : linearNormalized();
}

void UFloatTransformValue::setNormalized(float f) {
    if (transform)
        setFloat(transform->fromNormalized(f));
    else
        UFloatDefValue::setNormalized(f);
}
