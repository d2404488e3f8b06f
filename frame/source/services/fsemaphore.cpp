// FSemaphore on the platform's semaphore, in milliseconds.
#include "services/fsemaphore.h"

namespace {

constexpr int64 kNsPerMs = 1'000'000;

}  // namespace

bool FSemaphore::wait(int32 milliseconds) {
    return semaphore.wait(milliseconds < 0 ? -1 : milliseconds * kNsPerMs);
}

void FSemaphore::signal(int32 count) {
    if (count < 1)
        semaphore.releaseAllWaiters();
    else
        semaphore.post(count);
}
