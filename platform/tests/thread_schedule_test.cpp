#include "platform/threads/semaphore.h"
#include "platform/threads/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <linux/capability.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using plat::threads::Schedule;
using plat::threads::Semaphore;
using plat::threads::Thread;

struct Observed {
    int policy = -1;
    int priority = -1;
    int nice = -100;
};

// What the body sees of its own schedule as its first act.
Observed runAndObserve(Thread& thread, const Schedule& schedule) {
    Observed seen;
    EXPECT_TRUE(thread.start(
        [&] {
            sched_param param{};
            pthread_getschedparam(pthread_self(), &seen.policy, &param);
            seen.priority = param.sched_priority;
            seen.nice = getpriority(PRIO_PROCESS, 0);
            return 0;
        },
        schedule));
    EXPECT_TRUE(thread.join(-1));
    return seen;
}

struct LevelCase {
    int32_t level;
    int policy;
    int priority;
    int nice;
};

class ThreadLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(ThreadLevels, BodyRunsUnderItsLevelFromTheStart) {
    const LevelCase& c = GetParam();
    Thread thread;
    const Observed seen = runAndObserve(thread, Schedule{c.level});
    if (c.policy != SCHED_OTHER && seen.policy == SCHED_OTHER) {
        // Real time refused on this machine: the normal policy instead.
        EXPECT_EQ(seen.priority, 0);
        return;
    }
    EXPECT_EQ(seen.policy, c.policy);
    EXPECT_EQ(seen.priority, c.priority);
    if (c.policy == SCHED_OTHER) {
        EXPECT_EQ(seen.nice, c.nice);
    }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, ThreadLevels,
                         ::testing::Values(LevelCase{0, SCHED_OTHER, 0, 10}, LevelCase{1, SCHED_OTHER, 0, 2},
                                           LevelCase{2, SCHED_OTHER, 0, 0}, LevelCase{3, SCHED_RR, 10, 0},
                                           LevelCase{4, SCHED_RR, 20, 0}, LevelCase{5, SCHED_RR, 30, 0},
                                           LevelCase{-3, SCHED_OTHER, 0, 10}, LevelCase{9, SCHED_RR, 30, 0}));

TEST(ThreadSchedule, PeriodicWorkerAsksForFifoRealTime) {
    Thread thread;
    const Observed seen = runAndObserve(thread, Schedule{2, 1'000'000});
    EXPECT_TRUE(seen.policy == SCHED_FIFO || seen.policy == SCHED_OTHER);
    if (seen.policy == SCHED_FIFO) {
        EXPECT_EQ(seen.priority, 70);
    }
}

bool dropSysNice() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    data[0].effective &= ~(1u << CAP_SYS_NICE);
    return syscall(SYS_capset, &header, data) == 0;
}

TEST(ThreadSchedule, RefusedRealTimeFallsBackToTheNormalPolicy) {
    rlimit rtprio{};
    getrlimit(RLIMIT_RTPRIO, &rtprio);
    if (rtprio.rlim_cur != 0) GTEST_SKIP() << "an rtprio limit grants real time to everyone";
    // Capabilities belong to a thread: drop CAP_SYS_NICE in a thread of its own.
    std::thread owner([] {
        ASSERT_TRUE(dropSysNice());
        Thread thread;
        Observed seen;
        ASSERT_TRUE(thread.create([&] {
            sched_param param{};
            pthread_getschedparam(pthread_self(), &seen.policy, &param);
            return 0;
        }));
        EXPECT_FALSE(thread.setSchedule(Schedule{5}));
        thread.openGate();
        ASSERT_TRUE(thread.join(-1));
        EXPECT_EQ(seen.policy, SCHED_OTHER);
    });
    owner.join();
}

TEST(ThreadSchedule, ScheduleCanChangeWhileTheThreadRuns) {
    Semaphore changed;
    Observed seen;
    Thread thread;
    ASSERT_TRUE(thread.start(
        [&] {
            changed.wait(-1);
            seen.nice = getpriority(PRIO_PROCESS, 0);
            return 0;
        },
        Schedule{2}));
    EXPECT_TRUE(thread.setSchedule(Schedule{0}));
    changed.post();
    ASSERT_TRUE(thread.join(-1));
    EXPECT_EQ(seen.nice, 10);
}

TEST(ThreadJoin, BoundedJoinTimesOutThenSucceedsOnce) {
    Semaphore release;
    Thread thread;
    ASSERT_TRUE(thread.start([&] { return release.wait(-1) ? 0 : 1; }, Schedule{}));
    EXPECT_FALSE(thread.join(1'000'000));
    release.post();
    EXPECT_TRUE(thread.join(-1));
    EXPECT_FALSE(thread.join(-1));  // joined already
}

TEST(ThreadJoin, NoThreadNothingToJoin) {
    Thread thread;
    EXPECT_FALSE(thread.join(0));
    EXPECT_FALSE(thread.setSchedule(Schedule{}));
}

TEST(ThreadJoin, ThreadCannotJoinItself) {
    Thread thread;
    std::atomic<bool> selfJoined{true};
    ASSERT_TRUE(thread.start(
        [&] {
            selfJoined = thread.join(0);
            return 0;
        },
        Schedule{}));
    ASSERT_TRUE(thread.join(-1));
    EXPECT_FALSE(selfJoined);
}

TEST(ThreadJoin, OneThreadPerObject) {
    Thread thread;
    ASSERT_TRUE(thread.start([] { return 0; }, Schedule{}));
    EXPECT_FALSE(thread.create([] { return 0; }));
    EXPECT_TRUE(thread.join(-1));
}

}  // namespace
