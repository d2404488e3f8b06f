// Every operation holds the mutex for its whole duration.
#include "base/flockedqueue.h"

#include <mutex>

template <typename Operation>
auto FLockedQueue::locked(Operation operation) {
    std::lock_guard lock(mutex);
    auto result = operation();
    elements.store(list.count(), std::memory_order_release);
    return result;
}

bool FLockedQueue::pushBack(void* pointer) {
    return locked([&] { return list.append(pointer); });
}

bool FLockedQueue::pushFront(void* pointer) {
    return locked([&] { return list.prepend(pointer); });
}

void* FLockedQueue::popFront() {
    return locked([&] { return list.removeFirst(); });
}

void* FLockedQueue::popBack() {
    return locked([&] { return list.removeLast(); });
}
