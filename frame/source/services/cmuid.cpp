// CmUID: identifiers as objects and their text forms.
#include "services/cmuid.h"

#include "base/fattributes.h"

#include <algorithm>

CM_DEFINE_CLASS(CmUID)

namespace {

// The value of a hexadecimal digit; 0 for anything else, the zero that ends
// a text of odd length included.
uint8 digitValue(char c) {
    if (c >= '0' && c <= '9') return uint8(c - '0');
    if (c >= 'A' && c <= 'F') return uint8(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return uint8(c - 'a' + 10);
    return 0;
}

}  // namespace

Orvanta::String CmUID::toString() const { return Orvanta::String(FUID::toString().c_str()); }

bool CmUID::isEqual(const CmObject* other) const {
    if (!other || !other->isTypeOf(kClassName)) return false;
    return static_cast<const FUID&>(*this) == static_cast<const FUID&>(*static_cast<const CmUID*>(other));
}

bool CmUID::read(FArchive* archive) {
    Orvanta::String text;
    text.read(*archive);
    const int32 length = std::min(text.length(), 2 * kSize);
    if (length == 0) return true;
    uint8 bytes[kSize];
    copyBytes(bytes);
    const char* digits = text.text();
    for (int32 i = 0; i < length; i += 2) bytes[i / 2] = uint8(16 * digitValue(digits[i]) + digitValue(digits[i + 1]));
    assignBytes(bytes);
    return true;
}

bool CmUID::write(FArchive* archive) const {
    toString().write(*archive);
    return true;
}

bool CmUID::storeAttributes(FAttributes* attributes) const {
    attributes->setString(kGuidKey, FUID::toString().c_str(), true);
    return true;
}

bool CmUID::restoreAttributes(FAttributes* attributes) {
    const char* text = attributes->getString(kGuidKey);
    return fromString(text ? text : "");
}
