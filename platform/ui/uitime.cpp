// UI time over the host clock, or over a source a test installs.
#include "platform/ui/uitime.h"

#include "platform/clock/clock.h"

#include <atomic>

namespace plat::ui {

namespace {

class HostTime : public TimeSource {
public:
    int64_t nowNs() const override { return clock::nowNs(); }
};

HostTime hostTime;
std::atomic<TimeSource*> current{nullptr};

const TimeSource& source() {
    const TimeSource* installed = current.load(std::memory_order_acquire);
    return installed ? *installed : hostTime;
}

}  // namespace

uint32_t TimeSource::tickMs() const {
    const uint32_t ticks = static_cast<uint32_t>(nowNs() * 60 / 1'000'000'000);
    return ticks * 1000u / 60u;
}

void TimeSource::waitMs(int64_t ms) { clock::sleepMs(ms); }

int64_t nowNs() { return source().nowNs(); }

void sleepMs(int64_t ms) {
    TimeSource* installed = current.load(std::memory_order_acquire);
    if (installed)
        installed->waitMs(ms);
    else
        clock::sleepMs(ms);
}

uint32_t tickMs() { return source().tickMs(); }

bool timeIsManual() { return source().isManual(); }

TimeSource* setTimeSource(TimeSource* next) { return current.exchange(next, std::memory_order_acq_rel); }

}  // namespace plat::ui
