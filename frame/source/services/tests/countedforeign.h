// A foreign object: an interface that is no CmObject and counts its owners,
// for the tests of code that wraps such objects.
#pragma once

#include "base/funknown.h"

class CountedForeign final : public Orvanta::FUnknown {
public:
    tresult queryInterface(const Orvanta::TUID id, void** obj) override {
        const bool answers = Orvanta::FUnknown::iid.matches(id);
        *obj = answers ? this : nullptr;
        if (answers) addRef();
        return answers ? kResultOk : kNoInterface;
    }
    int32 addRef() override { return ++references; }
    int32 release() override { return --references; }

    // Starts at 1, the test's own; the object lives on the test's stack.
    int32 references = 1;
};
