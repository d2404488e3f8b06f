// Orvanta::IMemoryAllocator, the host's heap as plug-ins and the script
// engine see it: memory one side allocates and the other frees goes through
// this one interface, so both use the same heap.
#pragma once

#include "base/funknown.h"

namespace Orvanta {

class IMemoryAllocator : public FUnknown {
public:
    static constexpr FUID iid{0x306627A6, 0x94D04879, 0x828E0215, 0x647EA9A3};

    // [any-thread] size bytes; null when the heap has none.
    virtual void* allocate(uint32 size) = 0;
    // [any-thread] Resizes memory from this allocator, keeping its contents (it
    // may move); null, the old block left alone, when the heap has none.
    virtual void* reallocate(void* memory, uint32 size) = 0;
    // [any-thread] Null is ignored.
    virtual void free(void* memory) = 0;

protected:
    ~IMemoryAllocator() = default;
};

}  // namespace Orvanta
