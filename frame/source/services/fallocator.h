// FAllocator, the allocator object through which the engine's audio buffers
// and processing operators get their memory: the process heap behind a
// class of its own, reached through FAllocator::defaultAllocator. The two
// subclasses name uses that allocate the same way.
//
// All operations may be called from any thread; they rely on the heap's own
// thread safety.
#pragma once

#include "base/cmobject.h"

#include <cstdlib>

class FAllocator : public CmObject {
    CM_DECLARE_CLASS(FAllocator, CmObject)

public:
    // [any-thread] The process-wide allocator; the static FAllocator.
    static FAllocator* defaultAllocator;

    // [any-thread] size bytes from the heap; null when it has none.
    void* allocate(uint32 size) { return std::malloc(size); }
    // [any-thread] Resizes as realloc does: contents kept, may move; null, the
    // old block left alone, on failure.
    void* reallocate(void* memory, uint32 size) { return std::realloc(memory, size); }
    // [any-thread] Returns memory to the heap; true.
    bool free(void* memory) {
        std::free(memory);
        return true;
    }
};

class FSharedAllocator : public FAllocator {
    CM_DECLARE_CLASS(FSharedAllocator, FAllocator)
};

class FLockedAllocator : public FAllocator {
    CM_DECLARE_CLASS(FLockedAllocator, FAllocator)
};
