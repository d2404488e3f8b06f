// CmVariant: conversions, equality and order across kinds, the attribute
// form and the exchange with plug-in records and GUI values.
#include "services/cmvariant.h"

#include "base/cmstring.h"
#include "base/cmtime.h"
#include "base/fattributes.h"
#include "base/fattributevalue.h"
#include "services/cmdate.h"
#include "services/cmdelegatingunknown.h"
#include "services/uvalue.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

CM_DEFINE_CLASS(CmVariant)

namespace {

// A time object as its date, a blank and its time of day; false for other objects.
bool timeToString(const CmObject* object, Orvanta::String& out) {
    if (!object->isTypeOf(CmTime::kClassName)) return false;
    const auto* time = static_cast<const CmTime*>(object);
    CmDate date;
    date.setFromTime(*time);
    Orvanta::String dateText;
    Orvanta::String timeText;
    date.format(dateText, 0);
    time->toText(timeText, false);
    out.assign(dateText);
    out.append(" ");
    out.append(timeText);
    return true;
}

}  // namespace

char* CmVariant::duplicate(const char* text) {
    const size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

void CmVariant::clear() {
    if (type & kOwned) {
        if (kind() == kText)
            delete[] value.text;
        else if (kind() == kObject && value.object)
            value.object->decRef();
    }
    type = kEmpty;
    value.integer = 0;
}

void CmVariant::setInt(int64 number) {
    clear();
    type = kInteger;
    value.integer = number;
}

void CmVariant::setFloat(double number) {
    clear();
    type = kFloat;
    value.real = number;
}

void CmVariant::setOwnedText(const char* text) {
    // Copied before clearing: text may be this variant's own.
    const char* copy = duplicate(text);
    clear();
    type = kText | kOwned;
    value.text = copy;
}

void CmVariant::setString(const char* text, bool copy) {
    if (copy && text) return setOwnedText(text);
    clear();
    type = kText;
    value.text = text;
}

void CmVariant::makeTextOwned() {
    if (type != kText || !value.text) return;
    value.text = duplicate(value.text);
    type = kText | kOwned;
}

void CmVariant::setOwned(bool owned) { type = owned ? uint16(type | kOwned) : uint16(type & ~kOwned); }

void CmVariant::setObject(Orvanta::FUnknown* object) {
    clear();
    type = kObject;
    if (!object) return;
    void* found = nullptr;
    if (object->queryInterface(Orvanta::kCmObjectIID.toTUID(), &found) == kResultOk && found) {
        value.object = static_cast<CmObject*>(found);
        return;
    }
    object->addRef();
    value.object = new CmDelegatingUnknown(object);
    type |= kOwned;
}

CmVariant& CmVariant::assign(const CmVariant& other) {
    if (&other == this) return *this;
    clear();
    type = other.kind();
    if (type == kText && other.value.text) {
        value.text = duplicate(other.value.text);
        type |= kOwned;
    } else if (type == kObject && other.value.object) {
        value.object = other.value.object->clone();
        if (value.object) type |= kOwned;
    } else {
        value = other.value;
    }
    return *this;
}

int64 CmVariant::getInt() const {
    switch (kind()) {
        case kInteger:
            return value.integer;
        case kFloat:
            return FAttributeValue::truncated(value.real);
        case kText:
            // strtoll saturates where a scanf conversion would overflow.
            return value.text ? std::strtoll(value.text, nullptr, 10) : 0;
        default:
            return 0;
    }
}

double CmVariant::getFloat() const {
    switch (kind()) {
        case kInteger:
            return double(value.integer);
        case kFloat:
            return value.real;
        case kText:
            return value.text ? std::strtod(value.text, nullptr) : 0.0;
        default:
            return 0.0;
    }
}

CmObject* CmVariant::getObject(const char* className) const {
    if (kind() != kObject || !value.object || !value.object->isTypeOf(className)) return nullptr;
    return value.object;
}

bool CmVariant::toString(Orvanta::String& out) const {
    switch (kind()) {
        case kText:
            out.assign(value.text);
            return true;
        case kInteger:
            out.printf("%lld", static_cast<long long>(value.integer));
            return true;
        case kFloat:
            out.printf("%.2lf", value.real);
            return true;
        case kObject:
            if (!value.object) return false;
            if (value.object->isTypeOf(CmString::kClassName)) {
                out.assign(static_cast<const CmString*>(value.object)->text());
                return true;
            }
            return timeToString(value.object, out);
        default:
            return false;
    }
}

FVariantValue CmVariant::toPlugVariant() const {
    FVariantValue result;
    copyToPlugVariant(result);
    return result;
}

void CmVariant::copyToPlugVariant(FVariantValue& target) const {
    switch (kind()) {
        case kObject:
            if (value.object)
                target.setObject(value.object, false);
            else
                target.clear();
            break;
        case kFloat:
            target.setFloat(value.real);
            break;
        case kText:
            target.setString(value.text, false);
            break;
        case kInteger:
            target.setInt(value.integer);
            break;
        default:
            target.clear();
            break;
    }
}

void CmVariant::assignPlugVariant(const FVariantValue& source) {
    switch (source.kind()) {
        case FVariantValue::kFloat:
            setFloat(source.floatValue);
            break;
        case FVariantValue::kString:
            setOwnedText(source.string ? source.string : "");
            break;
        case FVariantValue::kObject:
            setObject(source.object);
            break;
        case FVariantValue::kInteger:
            setInt(source.intValue);
            break;
        default:
            clear();
            break;
    }
}

void CmVariant::applyToValue(UValue* target) const {
    if (!target) return;
    switch (kind()) {
        case kFloat:
            if (target->getValueType() == Orvanta::IValue2::kFloatValueType) {
                target->setFloatValue(float(value.real), false);
            } else {
                const int64 whole = FAttributeValue::truncated(value.real);
                target->setIntValue(int32(std::clamp<int64>(whole, std::numeric_limits<int32>::min(),
                                                            std::numeric_limits<int32>::max())));
            }
            break;
        case kText:
            target->setFromString(value.text ? value.text : "");
            break;
        case kInteger:
            target->setIntValue(int32(uint32(uint64(value.integer))));
            break;
        default: {
            Orvanta::String text;
            toString(text);
            target->setFromString(text.text());
            break;
        }
    }
}

bool CmVariant::equalsSameKind(const CmVariant& other) const {
    switch (kind()) {
        case kFloat:
            return value.real == other.value.real;
        case kText: {
            const char* a = value.text ? value.text : "";
            const char* b = other.value.text ? other.value.text : "";
            return std::strcmp(a, b) == 0;
        }
        case kObject:
            return value.object && other.value.object && value.object->isEqual(other.value.object);
        case kInteger:
            return value.integer == other.value.integer;
        default:
            return getFloat() == other.getFloat();
    }
}

bool CmVariant::isEqual(const CmObject* other) const {
    if (!other || !other->isTypeOf(kClassName)) return CmObject::isEqual(other);
    const auto& that = *static_cast<const CmVariant*>(other);
    if (isEmpty() || that.isEmpty()) return isEmpty() && that.isEmpty();
    if (kind() != that.kind()) return getFloat() == that.getFloat();
    return equalsSameKind(that);
}

int32 CmVariant::compare(const CmObject* other) const {
    if (!other || !other->isTypeOf(kClassName)) return CmObject::compare(other);
    const auto& that = *static_cast<const CmVariant*>(other);
    if (kind() == that.kind()) {
        if (kind() == kText && value.text && that.value.text) {
            const int result = std::strcmp(value.text, that.value.text);
            return result < 0 ? -1 : (result > 0 ? 1 : 0);
        }
        if (kind() == kObject && value.object && that.value.object) return value.object->compare(that.value.object);
    }
    const double a = getFloat();
    const double b = that.getFloat();
    if (a == b) return 0;
    return a > b ? 1 : -1;
}

bool CmVariant::storeAttributes(FAttributes* attributes) const {
    if (!attributes) return false;
    attributes->setInt(kTypeKey, type);
    switch (kind()) {
        case kFloat:
            attributes->setFloat(kFloatKey, value.real);
            break;
        case kText:
            attributes->setString(kTextKey, value.text, false);
            break;
        case kObject:
            if (value.object) attributes->setObject(kObjectKey, value.object, false);
            break;
        default:
            attributes->setInt(kIntegerKey, value.integer);
            break;
    }
    return true;
}

bool CmVariant::restoreAttributes(FAttributes* attributes) {
    clear();
    uint16 storedType = 0;
    if (!attributes || !attributes->getShort(kTypeKey, storedType)) return false;
    type = storedType;
    restoreValue(*attributes);
    return true;
}

void CmVariant::restoreValue(const FAttributes& attributes) {
    switch (kind()) {
        case kFloat:
            attributes.getFloat(kFloatKey, value.real);
            break;
        case kText:
            type = kText;
            if (const char* text = attributes.getString(kTextKey)) setOwnedText(text);
            break;
        case kObject:
            // The list hands out a reference of its own, which the variant keeps.
            value.object = attributes.getObject(kObjectKey);
            type |= kOwned;
            break;
        default:
            attributes.getInt(kIntegerKey, value.integer);
            break;
    }
}
