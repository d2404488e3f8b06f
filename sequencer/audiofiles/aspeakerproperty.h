// ASpeakerProperty, one speaker of a channel layout, and the fixed vocabulary
// of speaker codes: persistent, display and short names, channel-mask bits
// (bits 0 to 17 as in the WAVE extensible channel mask), groups and
// elevations. A negative code -n is the generic channel "Un"; it carries the
// mask bit of code n. Speakers compare by their normalised code: the absolute
// value, with mono counted as left; the undefined code sorts below every other.
#pragma once

#include "base/cmobject.h"

namespace Orvanta {
class String;
}

class ASpeakerProperty : public CmObject {
    CM_DECLARE_CLASS(ASpeakerProperty, CmObject)

public:
    static constexpr int32 kMono = 0;
    static constexpr int32 kLeft = 1;
    static constexpr int32 kRight = 2;
    static constexpr int32 kCenter = 3;
    static constexpr int32 kLfe = 4;
    static constexpr int32 kLeftSurround = 5;
    static constexpr int32 kRightSurround = 6;
    static constexpr int32 kLeftOfCenter = 7;
    static constexpr int32 kRightOfCenter = 8;
    static constexpr int32 kCenterSurround = 9;
    static constexpr int32 kSideLeft = 10;
    static constexpr int32 kSideRight = 11;
    static constexpr int32 kTopMiddle = 12;
    static constexpr int32 kTopFrontLeft = 13;
    static constexpr int32 kTopFrontCenter = 14;
    static constexpr int32 kTopFrontRight = 15;
    static constexpr int32 kTopRearLeft = 16;
    static constexpr int32 kTopRearCenter = 17;
    static constexpr int32 kTopRearRight = 18;
    static constexpr int32 kLfe2 = 19;
    static constexpr int32 kLastNamed = kLfe2;
    static constexpr int32 kUndefined = 2147483647;
    // The reserved bits of the WAVE extensible mask: the bit of codes without a row.
    static constexpr uint32 kReservedMaskBits = 0x7FFC0000;
    // The mask bit that stands for mono when a list is built from a mask.
    static constexpr uint32 kMonoMaskBit = 0x80000;

    enum class Group { kNone, kFront, kRear };

    explicit ASpeakerProperty(int32 type = kMono) : type(type) {}

    int32 type;

    // The persistent name; null for a code without one.
    const char* getName() const;
    // The code whose persistent name equals text ignoring case; false when none does.
    bool setByName(const char* text);
    // [main-thread] Translated; "Undefined" for the undefined code, null for
    // generic channels and codes without a row.
    const char* getDisplayName() const;
    // [main-thread] The display or short name; "XXX" for a non-negative code
    // without a row (the undefined code too), "U<n>" for the code -n.
    void getLongName(Orvanta::String& out) const;
    void getShortName(Orvanta::String& out) const;

    uint32 getChannelMaskBit() const { return channelMaskBit(type); }
    int32 getElevation() const;
    bool isRear() const { return groupOf(type) == Group::kRear; }

    bool isEqual(const CmObject* other) const override;
    int32 compare(const CmObject* other) const override;
    // The code as a signed 32-bit integer in the archive's byte order.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;

    // |code| with mono as left, wide enough for the lowest int32.
    static int64 normalise(int32 code);
    // The key of the speaker ordering: the undefined code below every other.
    static int64 orderKey(int32 code);
    static uint32 channelMaskBit(int32 code);
    static Group groupOf(int32 code);
    // The code of one of the mask bits 0x1 to 0x80000; mono for 0x80000.
    static int32 codeOfMaskBit(uint32 bit);
};
