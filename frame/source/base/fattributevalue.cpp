// FAttributeValue: the release, copy and conversion rules of attribute entries
// and their stored form.
#include "base/fattributevalue.h"

#include "base/cmstring.h"
#include "base/icloneable.h"
#include "services/cmdelegatingunknown.h"
#include "storage/farchive.h"
#include "storage/fstream.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

CM_DEFINE_CLASS(FAttributeValue)
CM_DEFINE_CLASS(FStringIDAttribute)
CM_DEFINE_CLASS(FIntIDAttribute)

uint16 FAttributeValue::marksFrom(int32 marks) {
    return uint16(((marks & 1) ? kNotExported : 0) | ((marks & 2) ? kNotCopied : 0));
}

int64 FAttributeValue::truncated(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 9223372036854775807.0) return std::numeric_limits<int64>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<int64>::min();
    return static_cast<int64>(value);
}

FAttributeValue::FAttributeValue(const FAttributeValue& other) : CmObject(other) {
    switch (other.kind()) {
        case kText:
            if (other.isBorrowedText())
                setString(other.value.borrowed, true);
            else if (other.value.string)
                setString(other.textOf(other.value.string), false);
            else
                setKind(kText);
            break;
        case kInteger:
        case kFloat:
        case kPointer:
            value = other.value;
            flags = other.kind();
            break;
        case kObject:
            copyObjectFrom(other);
            break;
        case kInterface:
            copyInterfaceFrom(other);
            break;
        default:
            break;
    }
    flags = uint16((flags & ~kMarkMask) | (other.flags & kMarkMask));
}

void FAttributeValue::copyObjectFrom(const FAttributeValue& other) {
    CmObject* object = other.value.object;
    if (other.holding() & kOwned) {
        setObject(object ? object->clone() : nullptr, kOwned);
        return;
    }
    setObject(object, other.holding());
}

void FAttributeValue::copyInterfaceFrom(const FAttributeValue& other) {
    Orvanta::FUnknown* object = other.value.unknown;
    if ((other.holding() & kOwned) && object) {
        void* found = nullptr;
        if (object->queryInterface(Orvanta::ICloneable::iid.toTUID(), &found) == kResultOk && found) {
            auto* cloneable = static_cast<Orvanta::ICloneable*>(found);
            Orvanta::FUnknown* copy = cloneable->clone();
            cloneable->release();
            if (copy) {
                setInterface(copy, kOwned);
                return;
            }
        }
        // Without a copy of its own the copy shares the object.
        setInterface(object, kHeld);
        return;
    }
    setInterface(object, other.holding());
}

FAttributeValue::~FAttributeValue() { releaseValue(); }

void FAttributeValue::releaseValue() {
    const Value held = value;
    const uint16 heldKind = kind();
    const bool counted = (flags & kHoldingMask) != 0;
    value.integer = 0;
    if (heldKind == kObject && counted && held.object)
        held.object->decRef();
    else if (heldKind == kInterface && counted && held.unknown)
        held.unknown->release();
    else if (heldKind == kText && !(flags & kHeld) && held.string)
        held.string->decRef();
}

void FAttributeValue::clear() { releaseValue(); }

void FAttributeValue::setInt(int64 number) {
    releaseValue();
    value.integer = number;
    setKind(kInteger);
}

void FAttributeValue::setFloat(double number) {
    releaseValue();
    value.real = number;
    setKind(kFloat);
}

void FAttributeValue::setString(const char* text, bool borrow) {
    if (!borrow && kind() == kText && !(flags & kHeld) && value.string) {
        value.string->assign(text);
        return;
    }
    if (borrow) {
        releaseValue();
        value.borrowed = text;
        setKind(kText | kHeld);
        return;
    }
    // Copied before the old value goes: text may live inside it.
    auto* copy = new CmString(text);
    releaseValue();
    value.string = copy;
    setKind(kText);
}

void FAttributeValue::setObject(CmObject* object, uint16 holding) {
    if (kind() == kObject && value.object == object) return;
    // The new reference first: the old value may be what keeps object alive.
    if ((holding & kHeld) && object) object->incRef();
    releaseValue();
    value.object = object;
    setKind(uint16(kObject | (holding & kHoldingMask)));
}

void FAttributeValue::setInterface(Orvanta::FUnknown* object, uint16 holding) {
    if (kind() == kInterface && value.unknown == object) return;
    if ((holding & kHeld) && object) object->addRef();
    releaseValue();
    value.unknown = object;
    setKind(uint16(kInterface | (holding & kHoldingMask)));
}

void FAttributeValue::setPointer(void* pointer) {
    releaseValue();
    value.pointer = pointer;
    setKind(kPointer);
}

void FAttributeValue::holdObject() {
    if (kind() != kObject) return;
    if (!(flags & kHoldingMask) && value.object) value.object->incRef();
    setKind(kObject | kHeld);
}

const char* FAttributeValue::textOf(const CmString* string) const { return string ? string->text() : nullptr; }

const char* FAttributeValue::getString() const {
    switch (kind()) {
        case kText:
            return isBorrowedText() ? value.borrowed : textOf(value.string);
        case kObject:
            if (value.object && value.object->isTypeOf(CmString::kClassName))
                return static_cast<const CmString*>(value.object)->text();
            return nullptr;
        default:
            return nullptr;
    }
}

int64 FAttributeValue::getInt() const {
    if (kind() == kInteger) return value.integer;
    const char* text = getString();
    return text ? std::strtoll(text, nullptr, 10) : 0;
}

double FAttributeValue::getFloat() const {
    if (kind() == kFloat) return value.real;
    const char* text = getString();
    double number = 0.0;
    if (!text || std::sscanf(text, "%lf", &number) != 1) return 0.0;
    return number;
}

CmObject* FAttributeValue::objectBehind() const {
    if (kind() == kObject) return value.object;
    if (kind() == kInterface) return cmObjectCast(value.unknown, CmObject::kClassName);
    return nullptr;
}

// ---- stored form -------------------------------------------------------------------

bool FAttributeValue::write(FArchive* archive) const {
    if (!archive || !writeKey(archive) || !archive->getStream()->writeUInt16(flags)) return false;
    return writeValue(archive) && archive->getResult() == FArchive::kResultGood;
}

bool FAttributeValue::writeValue(FArchive* archive) const {
    FStream* stream = archive->getStream();
    switch (kind()) {
        case kInteger:
            return stream->writeInt64(value.integer);
        case kFloat:
            return stream->writeDouble(value.real);
        case kObject:
            return archive->writeObject(value.object);
        case kText:
            return !isBorrowedText() && archive->writeObject(value.string);
        case kInterface: {
            // The temporary holder takes a reference of its own and gives it back.
            if (value.unknown) value.unknown->addRef();
            auto* holder = new CmDelegatingUnknown(value.unknown);
            const bool written = holder->write(archive);
            holder->release();
            return written;
        }
        default:
            return false;
    }
}

bool FAttributeValue::read(FArchive* archive) {
    uint16 stored = 0;
    if (!archive || !readKey(archive) || !archive->getStream()->readUInt16(stored)) return false;
    releaseValue();
    // The holding bits describe the writer's memory, not ours.
    flags = uint16(stored & kMarkMask);
    if (readValue(archive, uint16(stored & kKindMask)) && archive->getResult() == FArchive::kResultGood) return true;
    releaseValue();
    flags = uint16(flags & kMarkMask);
    return false;
}

bool FAttributeValue::readValue(FArchive* archive, uint16 storedKind) {
    FStream* stream = archive->getStream();
    switch (storedKind) {
        case kInteger: {
            int64 number = 0;
            if (!stream->readInt64(number)) return false;
            setInt(number);
            return true;
        }
        case kFloat: {
            double number = 0.0;
            if (!stream->readDouble(number)) return false;
            setFloat(number);
            return true;
        }
        case kObject:
            setObject(archive->readObject(CmObject::kClassName), kOwned);
            return true;
        case kText: {
            CmObject* string = archive->readObject(CmString::kClassName);
            if (string && !string->isTypeOf(CmString::kClassName)) {
                string->release();
                return false;
            }
            value.string = static_cast<CmString*>(string);
            setKind(kText);
            return true;
        }
        case kInterface: {
            auto* holder = new CmDelegatingUnknown;
            const bool restored = holder->read(archive) && holder->getWrapped();
            if (restored) setInterface(holder->getWrapped(), kHeld);
            holder->release();
            return restored;
        }
        default:
            return false;
    }
}

// ---- keyed entries -----------------------------------------------------------------

bool FStringIDAttribute::isEqual(const CmObject* other) const {
    if (!other || !other->isTypeOf(kClassName)) return false;
    return compareKey(static_cast<const FStringIDAttribute*>(other)->getKey()) == 0;
}

int32 FStringIDAttribute::compare(const CmObject* other) const {
    if (!other || !other->isTypeOf(kClassName)) return CmObject::compare(other);
    return compareKey(static_cast<const FStringIDAttribute*>(other)->getKey());
}

bool FStringIDAttribute::readKey(FArchive* archive) { return key.read(*archive); }

bool FStringIDAttribute::writeKey(FArchive* archive) const { return key.write(*archive); }

bool FIntIDAttribute::isEqual(const CmObject* other) const {
    return other && other->isTypeOf(kClassName) && static_cast<const FIntIDAttribute*>(other)->key == key;
}

int32 FIntIDAttribute::compare(const CmObject* other) const {
    if (!other || !other->isTypeOf(kClassName)) return CmObject::compare(other);
    return compareKey(static_cast<const FIntIDAttribute*>(other)->key);
}

bool FIntIDAttribute::readKey(FArchive* archive) { return archive->getStream()->readUInt32(key); }

bool FIntIDAttribute::writeKey(FArchive* archive) const { return archive->getStream()->writeUInt32(key); }
