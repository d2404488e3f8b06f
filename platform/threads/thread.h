// Threads that never run a line of their body under the wrong schedule: a new
// thread waits at a gate until its owner has applied the schedule and opened
// it. Schedules are the program's levels 0 to 5 (the first three differ in nice
// value, the upper three ask for round-robin real time) or the periodic real
// time of the audio workers. When the system refuses real time (no
// CAP_SYS_NICE, no rtprio limit) the thread runs under the normal policy.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <pthread.h>

namespace plat::threads {

struct Schedule {
    int32_t level = 2;      // 0..5; values outside are taken as the nearest level
    int64_t periodNs = 0;   // above 0: a periodic real-time worker, level ignored
};

class Thread {
public:
    Thread() = default;
    // A thread still running is detached (it finishes on its own); one whose
    // gate was never opened ends without running its body.
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // [owner] Makes the thread and holds it at its gate; body runs once
    // openGate is called. False when the system refused the thread, or when
    // this object already has one.
    bool create(std::function<int()> body);
    // [owner, or the thread itself] Applies the schedule to the thread; false
    // when there is no thread or the system refused part of the schedule (the
    // thread then runs under the normal policy).
    bool setSchedule(const Schedule& schedule);
    // [owner] Lets the body run.
    void openGate();
    // [owner] create, setSchedule and openGate in one; false only when the
    // thread could not be made.
    bool start(std::function<int()> body, const Schedule& schedule);
    // [owner] Waits until the body has returned, at most timeoutNs (below 0:
    // without limit), and reclaims the thread. False on time-out, when there
    // is no thread to join (never made, or joined already), and when called
    // on the thread itself.
    bool join(int64_t timeoutNs);

private:
    struct State;
    static void* entry(void* arg);

    std::shared_ptr<State> state;
    pthread_t handle{};
    bool joinable = false;
};

}  // namespace plat::threads
