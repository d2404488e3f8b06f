// FMemoryAllocatorImp: the process heap behind the plug-in allocator interface.
#include "services/fmemoryallocatorimp.h"

#include "storage/hostclasses.h"

#include <cstdlib>

namespace {

Orvanta::FUnknown* createAllocator() { return FMemoryAllocatorImp::getInstance(); }

FDeferredRegistrar allocatorHostClass(&FMemoryAllocatorImp::registerHostClass);

}  // namespace

FMemoryAllocatorImp* FMemoryAllocatorImp::getInstance() {
    static FMemoryAllocatorImp instance;
    return &instance;
}

void FMemoryAllocatorImp::registerHostClass() { FHostClasses::registerClass(iid.toTUID(), &createAllocator); }

tresult FMemoryAllocatorImp::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::FUnknown::iid.matches(id) || iid.matches(id)) {
        addRef();
        *obj = static_cast<Orvanta::IMemoryAllocator*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

void* FMemoryAllocatorImp::allocate(uint32 size) { return std::malloc(size); }

void* FMemoryAllocatorImp::reallocate(void* memory, uint32 size) { return std::realloc(memory, size); }

void FMemoryAllocatorImp::free(void* memory) { std::free(memory); }
