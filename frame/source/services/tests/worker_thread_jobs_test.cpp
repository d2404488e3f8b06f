#include "services/fworkerthread.h"

#include "services/tests/eventually.h"
#include "services/tests/testwork.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using Hold = TestWork::Hold;

class WorkerThreadJobs : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(journal.releasesDuringExecute, 0); }

    // Adds a work that holds the worker until let go, and waits until it runs.
    TestWork* occupy(FWorkerThread* worker, int id, Hold hold = Hold::untilLetGo) {
        auto* work = new TestWork(journal, id, hold);
        EXPECT_TRUE(worker->addJob(work, id));
        EXPECT_TRUE(work->waitStarted());
        return work;
    }
    void add(FWorkerThread* worker, int id) { EXPECT_TRUE(worker->addJob(new TestWork(journal, id), 100 + id)); }
    bool releasedAll(std::initializer_list<int> ids) {
        return eventually([&] {
            for (int id : ids)
                if (journal.releases[id] != 1) return false;
            return true;
        });
    }

    Journal journal;
};

TEST_F(WorkerThreadJobs, FirstInFirstOutWithTheUrgentJobNext) {
    auto* worker = new FWorkerThread("jobs", 2);
    TestWork* first = occupy(worker, 0);
    add(worker, 1);
    add(worker, 2);
    EXPECT_TRUE(worker->addJobFirst(new TestWork(journal, 3), 103));
    first->letGo();
    ASSERT_TRUE(releasedAll({0, 1, 2, 3}));
    worker->terminate();
    EXPECT_EQ(journal.runOrder(), (std::vector<int>{0, 3, 1, 2}));
    EXPECT_EQ(journal.arguments[2], 102);
}

TEST_F(WorkerThreadJobs, NullWorkIsRefused) {
    auto* worker = new FWorkerThread(nullptr, 0);
    EXPECT_FALSE(worker->addJob(nullptr, 0));
    EXPECT_FALSE(worker->addJobFirst(nullptr, 0));
    EXPECT_STREQ(worker->getName(), "");
    worker->terminate();  // never started: nothing to join
}

TEST_F(WorkerThreadJobs, CancelWithDiscardReleasesOnceAndNeverRunsAgain) {
    auto* worker = new FWorkerThread("discard", 2);
    occupy(worker, 0, Hold::untilCancelled);
    worker->cancelCurrentJob(true);
    ASSERT_TRUE(releasedAll({0}));
    add(worker, 1);
    ASSERT_TRUE(releasedAll({1}));
    worker->cancelCurrentJob(true);  // nothing in hand: no effect
    worker->terminate();
    EXPECT_EQ(journal.runs[0], 1);
    EXPECT_EQ(journal.releases[0], 1);
    EXPECT_EQ(journal.cancels[0], 1);
}

TEST_F(WorkerThreadJobs, CancelWithoutDiscardRunsTheJobAgain) {
    auto* worker = new FWorkerThread("again", 2);
    occupy(worker, 0, Hold::untilCancelled);
    add(worker, 1);
    worker->cancelCurrentJob(false);
    ASSERT_TRUE(releasedAll({0, 1}));
    worker->terminate();
    EXPECT_EQ(journal.runs[0], 2);
    EXPECT_EQ(journal.runOrder(), (std::vector<int>{0, 0, 1}));
}

TEST_F(WorkerThreadJobs, PausedWorkerFinishesTheJobInHandThenWaits) {
    auto* worker = new FWorkerThread("pause", 2);
    TestWork* first = occupy(worker, 0);
    worker->pause();
    add(worker, 1);
    first->letGo();
    ASSERT_TRUE(releasedAll({0}));
    EXPECT_EQ(journal.runs[1], 0);
    worker->resume();
    ASSERT_TRUE(releasedAll({1}));
    worker->terminate();
}

// A job in hand when terminate comes; queued jobs after it.
TEST_F(WorkerThreadJobs, TerminatingAPausedWorkerReleasesEveryQueuedJobOnceAndRunsNone) {
    auto* worker = new FWorkerThread("terminate", 2);
    occupy(worker, 0, Hold::untilCancelled);
    worker->pause();
    for (int id = 1; id <= 3; ++id) add(worker, id);
    worker->terminate();
    for (int id = 1; id <= 3; ++id) {
        EXPECT_EQ(journal.runs[id], 0) << id;
        EXPECT_EQ(journal.cancels[id], 1) << id;
        EXPECT_EQ(journal.releases[id], 1) << id;
    }
    EXPECT_EQ(journal.runs[0], 1);
    EXPECT_EQ(journal.releases[0], 1);
}

TEST_F(WorkerThreadJobs, WorkerPausedBeforeItsFirstJobRunsNothing) {
    auto* worker = new FWorkerThread("idle", 2);
    worker->pause();
    add(worker, 1);
    add(worker, 2);
    worker->terminate();
    for (int id : {1, 2}) {
        EXPECT_EQ(journal.runs[id], 0) << id;
        EXPECT_EQ(journal.releases[id], 1) << id;
    }
}

// A job that ignores cancel keeps terminate waiting; it is released once,
// after its execute has returned.
TEST_F(WorkerThreadJobs, TerminateWaitsForAJobThatIgnoresCancel) {
    auto* worker = new FWorkerThread("stubborn", 2);
    TestWork* stubborn = occupy(worker, 0);
    add(worker, 1);
    std::atomic<bool> terminated{false};
    std::thread owner([&] {
        worker->terminate();
        terminated = true;
    });
    ASSERT_TRUE(eventually([&] { return journal.releases[1] == 1; }));  // the queue was drained
    EXPECT_FALSE(terminated);
    EXPECT_EQ(journal.releases[0], 0);
    stubborn->letGo();
    owner.join();
    EXPECT_EQ(journal.releases[0], 1);
    EXPECT_EQ(journal.runs[1], 0);
}

TEST_F(WorkerThreadJobs, FirstWorkerMadeBecomesTheSharedWorker) {
    ASSERT_EQ(FWorkerThread::getSharedWorker(), nullptr);
    auto* first = new FWorkerThread("first", 0);
    auto* second = new FWorkerThread("second", 0);
    EXPECT_EQ(FWorkerThread::getSharedWorker(), first);
    first->terminate();
    EXPECT_EQ(FWorkerThread::getSharedWorker(), nullptr);
    FWorkerThread::setSharedWorker(second);
    EXPECT_EQ(FWorkerThread::getSharedWorker(), second);
    second->terminate();
    EXPECT_EQ(FWorkerThread::getSharedWorker(), nullptr);
}

}  // namespace
