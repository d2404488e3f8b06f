// BaseModule: the root of the optimised audio modules (buffer primitives,
// biquad, channel splitter, sample conversion). Each module has a portable
// "generic" object in the host and may instead come from an optional library
// opened at start-up (see zozfactory.h). Host and library share this header,
// so the slot order of every virtual operation is part of the library
// boundary: never reorder, only append in a new interface version.
//
// No virtual destructor here: objects are destroyed through release, which
// the library side implements with its own allocator.
#pragma once

#include <cstdint>

class BaseModule {
public:
    // [main-thread] Destroys the object; the abstract interfaces do nothing.
    virtual void release() {}
    // [thread-safe] 0 for every generic object; a library answers its variant.
    virtual int32_t getImplementationId() { return 0; }
    // [thread-safe] A second query; 0 for every known module.
    virtual int32_t getModuleFlags() { return 0; }

protected:
    BaseModule() = default;
    ~BaseModule() = default;
    BaseModule(const BaseModule&) = default;
    BaseModule& operator=(const BaseModule&) = default;
};

// The two entries of an optional library, exported with C linkage as "Check"
// and "Create" followed by the module's class name (CheckBrastel, ...).
// Check answers the interface version the library serves on this machine.
// Create answers a new module that takes over generic (its release releases
// generic too), or null, in which case generic stays with the caller. The
// host always passes 0 as argument.
extern "C" {
using ZozCheckEntry = int32_t (*)();
using ZozCreateEntry = BaseModule* (*)(BaseModule* generic, int32_t argument);
}
