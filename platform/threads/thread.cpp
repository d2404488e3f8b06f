// Threads on pthreads. The new thread publishes its kernel id (nice values are
// per thread on Linux and are set through it), then waits at its gate; the
// owner applies the schedule and opens the gate. Its end is announced through
// a flag, so that joins can be bounded without killing anything.
#include "platform/threads/thread.h"

#include "platform/threads/timedwait.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace plat::threads {

struct Thread::State {
    std::mutex mutex;
    std::condition_variable changed;
    std::function<int()> body;
    pid_t tid = 0;
    bool gateOpen = false;
    bool skipBody = false;
    bool ended = false;
};

namespace {

struct Policy {
    int policy;
    int priority;
    int nice;
};

// One table for the whole program; indexed by level.
constexpr Policy kLevels[] = {
    {SCHED_OTHER, 0, 10}, {SCHED_OTHER, 0, 2}, {SCHED_OTHER, 0, 0},
    {SCHED_RR, 10, 0},    {SCHED_RR, 20, 0},   {SCHED_RR, 30, 0},
};
constexpr int kLevelCount = int(std::size(kLevels));
// Just below the process thread of a typical sound server.
constexpr Policy kPeriodic{SCHED_FIFO, 70, 0};
constexpr Policy kNormal = kLevels[2];

const Policy& policyFor(const Schedule& schedule) {
    if (schedule.periodNs > 0) return kPeriodic;
    return kLevels[std::clamp(schedule.level, 0, kLevelCount - 1)];
}

void reportRefusalOnce() {
    static std::atomic<bool> reported{false};
    if (!reported.exchange(true))
        std::fputs("lumora: real-time scheduling refused; threads run under the normal policy\n", stderr);
}

// Makes no call when the thread already runs under this policy and priority.
bool setPolicy(pthread_t handle, int policy, int priority) {
    int current = 0;
    sched_param param{};
    if (pthread_getschedparam(handle, &current, &param) != 0) return false;
    if (current == policy && param.sched_priority == priority) return true;
    param.sched_priority = priority;
    return pthread_setschedparam(handle, policy, &param) == 0;
}

bool setNice(pid_t tid, int nice) {
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, id_t(tid));
    if (errno == 0 && current == nice) return true;
    return setpriority(PRIO_PROCESS, id_t(tid), nice) == 0;
}

bool applyNormal(pthread_t handle, pid_t tid, int nice) {
    const bool policySet = setPolicy(handle, SCHED_OTHER, 0);
    return setNice(tid, nice) && policySet;
}

bool apply(pthread_t handle, pid_t tid, const Policy& wanted) {
    if (wanted.policy == SCHED_OTHER) return applyNormal(handle, tid, wanted.nice);
    if (setPolicy(handle, wanted.policy, wanted.priority)) return true;
    reportRefusalOnce();
    applyNormal(handle, tid, kNormal.nice);
    return false;
}

}  // namespace

Thread::~Thread() {
    if (!joinable) return;
    {
        std::lock_guard lock(state->mutex);
        if (!state->gateOpen) state->skipBody = state->gateOpen = true;
    }
    state->changed.notify_all();
    pthread_detach(handle);
}

void* Thread::entry(void* arg) {
    auto* handed = static_cast<std::shared_ptr<State>*>(arg);
    const std::shared_ptr<State> state = std::move(*handed);
    delete handed;
    bool runBody = false;
    {
        std::unique_lock lock(state->mutex);
        state->tid = gettid();
        state->changed.notify_all();
        state->changed.wait(lock, [&] { return state->gateOpen; });
        runBody = !state->skipBody;
    }
    const int result = runBody ? state->body() : 0;
    {
        std::lock_guard lock(state->mutex);
        state->ended = true;
    }
    state->changed.notify_all();
    return reinterpret_cast<void*>(intptr_t(result));
}

bool Thread::create(std::function<int()> body) {
    if (joinable) return false;
    auto fresh = std::make_shared<State>();
    fresh->body = std::move(body);
    auto* handed = new std::shared_ptr<State>(fresh);
    if (pthread_create(&handle, nullptr, &Thread::entry, handed) != 0) {
        delete handed;
        return false;
    }
    state = std::move(fresh);
    joinable = true;
    std::unique_lock lock(state->mutex);
    state->changed.wait(lock, [&] { return state->tid != 0; });
    return true;
}

bool Thread::setSchedule(const Schedule& schedule) {
    if (!joinable) return false;
    return apply(handle, state->tid, policyFor(schedule));
}

void Thread::openGate() {
    if (!joinable) return;
    // Once the gate is open the body may delete the object that owns this
    // Thread, so only a local reference to the shared state is used from here.
    const std::shared_ptr<State> keep = state;
    {
        std::lock_guard lock(keep->mutex);
        keep->gateOpen = true;
    }
    keep->changed.notify_all();
}

bool Thread::start(std::function<int()> body, const Schedule& schedule) {
    if (!create(std::move(body))) return false;
    setSchedule(schedule);
    openGate();
    return true;
}

bool Thread::join(int64_t timeoutNs) {
    if (!joinable || pthread_equal(handle, pthread_self())) return false;
    {
        std::unique_lock lock(state->mutex);
        if (!waitFor(state->changed, lock, timeoutNs, [&] { return state->ended; })) return false;
    }
    joinable = false;
    return pthread_join(handle, nullptr) == 0;
}

}  // namespace plat::threads
