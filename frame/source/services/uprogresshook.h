// UProgressHook: what long operations (copying files, building and unpacking
// archives, reading big streams) report their progress to and ask whether the
// user has cancelled. The progress dialogs implement the value and the text;
// the cancel flag belongs to whoever lends it. A hook is used by the thread
// doing the work, one operation at a time.
#pragma once

#include "base/ftypes.h"

class UProgressHook {
public:
    UProgressHook() = default;
    UProgressHook(const UProgressHook&) = delete;
    UProgressHook& operator=(const UProgressHook&) = delete;
    virtual ~UProgressHook() = default;

    // [worker-thread] Asked after each step; true stops the operation as
    // cancelled. By default: the cancel flag, when one is lent.
    virtual bool isCancelled() const { return cancelFlag && *cancelFlag; }

    // [worker-thread] Operations nest: each start is matched by one finish.
    virtual void start() { ++nesting; }
    virtual void finish() {
        if (nesting > 0) --nesting;
    }
    int32 getNesting() const { return nesting; }

    // [worker-thread]
    virtual void setText(const char* text) = 0;
    virtual void setMinimum(int32 minimum) = 0;
    virtual void setMaximum(int32 maximum) = 0;
    virtual void setValue(int32 value) = 0;
    virtual int32 getValue() const = 0;
    // [worker-thread] Wraps around like the 32-bit value it is.
    void advance(int32 delta) { setValue(int32(uint32(getValue()) + uint32(delta))); }

    // [worker-thread] The hook sets *flag when the user cancels; null lends none.
    void setCancelFlag(bool* flag) { cancelFlag = flag; }
    bool* getCancelFlag() const { return cancelFlag; }

    // [worker-thread] The divisor that turns byte counts into progress values;
    // at least 1.
    int32 getScale() const { return scale; }
    void setScale(int32 divisor) { scale = divisor < 1 ? 1 : divisor; }

private:
    bool* cancelFlag = nullptr;
    int32 nesting = 0;
    int32 scale = 1;
};
