// Fractions.
#include "values/urationalvalue.h"

#include "services/point.h"

#include <cstdio>
#include <cstdlib>
#include <string>

CM_DEFINE_CLASS(URationalValue)

namespace {

// One part of typed text read as a float; fallback when nothing reads.
float readPart(std::string part, float fallback) {
    if (const size_t comma = part.find(','); comma != std::string::npos) part[comma] = '.';
    float number = 0;
    return std::sscanf(part.c_str(), "%f", &number) == 1 ? number : fallback;
}

uint32 magnitude(int32 v) { return v < 0 ? uint32(0) - uint32(v) : uint32(v); }

}  // namespace

URationalValue::URationalValue() { setKind(2); }

void URationalValue::normalizeRational(int32* n, int32* d) const {
    if (*d == 0) *d = 1;
    if (*n == 0) {
        *n = 1;
        return;
    }
    if (!(options & kPositiveOnly)) return;
    if (*d < 0)
        *d = 1;
    else if (*n < 0)
        *n = 1;
}

void URationalValue::setRational(int32 n, int32 d) {
    normalizeRational(&n, &d);
    if (n == numerator && d == denominator) return;
    numerator = n;
    denominator = d;
    changed(kChanged);
}

void URationalValue::getRational(int32* n, int32* d) const {
    if (n) *n = numerator;
    if (d) *d = denominator;
}

void URationalValue::applyRational(int32 n, int32 d) {
    setRational(n, d);
    notifyTarget();
}

// Both parts masked to 16 bits: a negative denominator or a large numerator
// cannot spill into the other part.
int32 URationalValue::getIntValue() const {
    return int32((uint32(numerator) << 16) | (uint32(denominator) & 0xFFFFu));
}

void URationalValue::setIntValue(int32 v) { setRational(v >> 16, v & 0x7FFF); }

void URationalValue::applyValueOf(UValue* other) {
    if (!other) return;
    if (other->isTypeOf("URationalValue")) {
        const auto* rational = static_cast<URationalValue*>(other);
        applyRational(rational->numerator, rational->denominator);
    } else {
        applyIntValue(other->getIntValue());
    }
}

void URationalValue::getString(Orvanta::String& out) const {
    const bool negative = (numerator < 0) != (denominator < 0);
    out.printf(negative ? "-%lu/%lu" : "%lu/%lu", static_cast<unsigned long>(magnitude(numerator)),
               static_cast<unsigned long>(magnitude(denominator)));
}

void URationalValue::setFromString(const char* text) {
    const std::string typed = text ? text : "";
    const size_t slash = typed.find('/');
    const float n = readPart(typed.substr(0, slash), 0.0f);
    const float d = slash == std::string::npos ? 1.0f : readPart(typed.substr(slash + 1), 1.0f);
    applyRational(Orvanta::truncateToInt32(n), Orvanta::truncateToInt32(d));
}
