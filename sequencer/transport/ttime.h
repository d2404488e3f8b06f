// TTime, a position on the time line together with the domain it counts in,
// and TTimeDomain, the domain: seconds, or frames at a sample rate. Values
// move between domains through seconds, the global linear domain. This is the
// part of the transport's time types that the audio files use, inline so
// that lower layers need only the header; tempo-based domains join it with
// the transport.
#pragma once

#include "base/ftypes.h"

class TTimeDomain {
public:
    static constexpr int32 kSeconds = 0;
    static constexpr int32 kSamples = 10;  // frames at the domain's rate

    // Seconds.
    TTimeDomain() = default;
    TTimeDomain(int32 format, double rate) : format(format), rate(rate) {}

    static TTimeDomain seconds() { return {}; }
    static TTimeDomain samples(double rate) { return {kSamples, rate}; }

    int32 getFormat() const { return format; }
    double getRate() const { return rate; }
    // A sample domain without a usable rate converts to and from 0.
    bool isSampleDomain() const { return format == kSamples; }

    // The value of this domain, in domain to.
    double convert(double value, const TTimeDomain& to) const {
        return to == *this ? value : to.fromSeconds(toSeconds(value));
    }

    bool operator==(const TTimeDomain& other) const { return format == other.format && rate == other.rate; }

private:
    double toSeconds(double value) const {
        if (!isSampleDomain()) return value;
        return rate > 0.0 ? value / rate : 0.0;
    }
    double fromSeconds(double value) const { return isSampleDomain() ? value * rate : value; }

    int32 format = kSeconds;
    double rate = 0.0;
};

class TTime {
public:
    // 0 seconds.
    TTime() = default;
    TTime(double value, const TTimeDomain& domain) : value(value), domain(domain) {}

    double getValue() const { return value; }
    const TTimeDomain& getDomain() const { return domain; }
    double valueIn(const TTimeDomain& other) const { return domain.convert(value, other); }
    // Keeps the position, counted in the new domain.
    void changeDomain(const TTimeDomain& other) {
        value = valueIn(other);
        domain = other;
    }
    // Takes other's position, counted in this time's domain.
    void setConverted(const TTime& other) { value = other.valueIn(domain); }

    bool operator<(const TTime& other) const { return value < other.valueIn(domain); }
    bool operator==(const TTime& other) const { return value == other.valueIn(domain); }
    // The difference, in this time's domain.
    TTime operator-(const TTime& other) const { return {value - other.valueIn(domain), domain}; }

private:
    double value = 0.0;
    TTimeDomain domain;
};
