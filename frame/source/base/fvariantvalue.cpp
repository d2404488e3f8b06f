// FVariantValue: ownership of texts and objects across copies.
#include "base/fvariantvalue.h"

#include <cstring>

namespace {

char* duplicate(const char* text) {
    const size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

}  // namespace

void FVariantValue::copyFrom(const FVariantValue& other) {
    type = other.type;
    if ((other.type & kString) && other.string) {
        string = duplicate(other.string);
        type |= kOwner;
    } else if ((other.type & kObject) && other.object) {
        object = other.object;
        object->addRef();
        type |= kOwner;
    } else {
        intValue = other.intValue;
    }
}

void FVariantValue::clear() {
    if (type & kOwner) {
        if (type & kString)
            delete[] string;
        else if ((type & kObject) && object)
            object->release();
    }
    type = kEmpty;
    intValue = 0;
}

FVariantValue& FVariantValue::assign(const FVariantValue& other) {
    if (&other == this) return *this;
    clear();
    copyFrom(other);
    return *this;
}

void FVariantValue::setInt(int64 value) {
    clear();
    type = kInteger;
    intValue = value;
}

void FVariantValue::setFloat(double value) {
    clear();
    type = kFloat;
    floatValue = value;
}

void FVariantValue::setString(const char* text, bool copy) {
    // Duplicated before clearing: text may be this record's own.
    const char* held = copy && text ? duplicate(text) : text;
    clear();
    type = uint16(kString | (copy && text ? kOwner : 0));
    string = held;
}

void FVariantValue::setObject(Orvanta::FUnknown* object, bool owned) {
    clear();
    type = uint16(kObject | (owned ? kOwner : 0));
    this->object = object;
}
