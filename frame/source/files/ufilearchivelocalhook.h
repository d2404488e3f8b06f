// UFileArchiveLocalHook, the progress hook the file archives hand to the copy
// of one file while they report a whole folder to an outer hook: the copy
// counts from 0, and the outer hook sees its values added to where the outer
// hook stood when the wrapper was made. The copy's texts and range are its own
// business and are dropped; cancelling, starting and finishing reach the outer
// hook, and the wrapper starts with the outer hook's scale and cancel flag.
#pragma once

#include "services/uprogresshook.h"

class UFileArchiveLocalHook : public UProgressHook {
public:
    // The outer hook is borrowed and must outlive the wrapper.
    explicit UFileArchiveLocalHook(UProgressHook* outer);

    // [worker-thread]
    bool isCancelled() const override { return outer->isCancelled(); }
    void start() override { outer->start(); }
    void finish() override { outer->finish(); }
    void setText(const char*) override {}
    void setMinimum(int32) override {}
    void setMaximum(int32) override {}
    // Values wrap like the 32-bit values they are.
    void setValue(int32 value) override { outer->setValue(int32(uint32(value) + uint32(base))); }
    int32 getValue() const override { return int32(uint32(outer->getValue()) - uint32(base)); }

private:
    UProgressHook* outer;
    int32 base;
};
