// The count of live interface objects: one atomic counter.
#include "services/interfaceobjectcount.h"

#include <atomic>

namespace {

std::atomic<int32> gInterfaceObjects{0};

}  // namespace

void incrementInterfaceObjectCount() { gInterfaceObjects.fetch_add(1, std::memory_order_relaxed); }

void decrementInterfaceObjectCount() { gInterfaceObjects.fetch_sub(1, std::memory_order_relaxed); }

int32 getInterfaceObjectCount() { return gInterfaceObjects.load(std::memory_order_relaxed); }
