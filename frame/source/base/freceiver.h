// FReceiver, a small object that carries a receiver number unique in the
// process while it lives. Numbers are handed out from 1000 upward, the lowest
// free one first, and reused once their receiver is gone.
#pragma once

#include "base/cmobject.h"

class FReceiver : public CmObject {
    CM_DECLARE_CLASS(FReceiver, CmObject)

public:
    static constexpr int32 kFirstNumber = 1000;

    // [any-thread] Draws the lowest free number.
    explicit FReceiver(uint32 value = 0);
    // A copy draws a number of its own.
    FReceiver(const FReceiver& other) : FReceiver(other.value) {}
    FReceiver& operator=(const FReceiver&) = delete;
    // [any-thread] Gives the number back.
    ~FReceiver() override;

    // Receivers order by number; other objects as CmObject does.
    int32 compare(const CmObject* other) const override;

    int32 getNumber() const { return number; }
    uint32 getValue() const { return value; }

private:
    int32 number;
    uint32 value;
};
