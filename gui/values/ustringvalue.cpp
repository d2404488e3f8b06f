// Text values.
#include "values/ustringvalue.h"

#include "base/fattributes.h"
#include "storage/farchive.h"
#include "storage/hostclasses.h"

#include <cstring>

CM_DEFINE_CLASS(UStringValue)

namespace {

Orvanta::FUnknown* createStringValue() { return static_cast<Orvanta::IValue2*>(new UStringValue); }

void registerStringHostClass() {
    FHostClasses::registerClass(UValue::kStringValueClass.toTUID(), &createStringValue);
}

FDeferredRegistrar stringHostClass(&registerStringHostClass);

}  // namespace

UStringValue::UStringValue(const char* initial) {
    if (initial) text.assign(initial);
}

void UStringValue::setString(const char* newText) {
    if (!newText) newText = "";
    if (std::strcmp(text.text(), newText) == 0) return;
    text.assign(newText);
    changed(kChanged);
}

void UStringValue::applyString(const char* newText) {
    setString(newText);
    notifyTarget();
}

void UStringValue::applyValueOf(UValue* other) {
    if (other && other->isTypeOf("UStringValue")) applyString(static_cast<UStringValue*>(other)->text.text());
}

bool UStringValue::read(FArchive* archive) {
    Orvanta::String stored;
    if (!stored.read(*archive)) return false;
    text = stored;
    notifyTarget();
    changed(kChanged);
    return archive->getResult() == FArchive::kResultGood;
}

bool UStringValue::write(FArchive* archive) const {
    return text.write(*archive) && archive->getResult() == FArchive::kResultGood;
}

bool UStringValue::storeAttributes(FAttributes* attributes) const { return attributes->setString("String", text.text()); }

bool UStringValue::restoreAttributes(FAttributes* attributes) {
    Orvanta::String stored;
    if (!attributes->getString("String", stored)) return false;
    text = stored;
    changed(kChanged);
    return true;
}
