// FThread on the platform's gated threads.
#include "services/fthread.h"

#include "platform/clock/clock.h"

#include <climits>

namespace Orvanta {
namespace {

constexpr int64 kNsPerMs = 1'000'000;

}  // namespace

bool FThread::setPriority(int32 newLevel) {
    level = newLevel;
    if (!running) return false;
    handle.setSchedule(plat::threads::Schedule{level});
    return true;
}

int32 FThread::run() { return 0; }

const char* FThread::getName() const { return name.text(); }

bool FThread::start() {
    if (running || !handle.create([this] { return int(run()); })) return false;
    running = true;
    setPriority(level);
    handle.openGate();  // the last touch of this object: a body may delete it
    return true;
}

bool FThread::setOption(int32 value) {
    option = value;
    return true;
}

bool FThread::waitForEnd(int32 milliseconds) {
    if (!running) return true;
    return handle.join(milliseconds < 0 ? -1 : milliseconds * kNsPerMs);
}

void FThread::cancel() { handle.join(-1); }

}  // namespace Orvanta

void sleepMilliseconds(int32 milliseconds) {
    if (milliseconds >= 0) {
        plat::clock::sleepMs(milliseconds);
        return;
    }
    for (;;) plat::clock::sleepMs(INT_MAX);
}
