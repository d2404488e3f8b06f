// FMemoryAllocatorImp, the one static object behind Orvanta::IMemoryAllocator:
// plug-ins obtain it from the host classes by the interface's identifier, and
// the script host hands it to the engine for the texts the engine returns.
// Being static, it is not counted: addRef and release answer 1.
#pragma once

#include "services/imemoryallocator.h"

class FMemoryAllocatorImp final : public Orvanta::IMemoryAllocator {
public:
    // [any-thread] The static object.
    static FMemoryAllocatorImp* getInstance();
    // [main-thread] Registers getInstance as the host class of the interface's
    // identifier; the unit's deferred registration calls it at start-up.
    static void registerHostClass();

    FMemoryAllocatorImp(const FMemoryAllocatorImp&) = delete;
    FMemoryAllocatorImp& operator=(const FMemoryAllocatorImp&) = delete;

    // [any-thread] The object for FUnknown's and this interface's identifier;
    // null and kNoInterface for any other.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    int32 addRef() override { return 1; }
    int32 release() override { return 1; }
    void* allocate(uint32 size) override;
    void* reallocate(void* memory, uint32 size) override;
    void free(void* memory) override;

private:
    FMemoryAllocatorImp() = default;
    ~FMemoryAllocatorImp() = default;
};
