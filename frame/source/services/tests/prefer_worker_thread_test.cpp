#include "services/fpreferworkerthread.h"

#include "base/cmobject.h"
#include "services/tests/eventually.h"
#include "services/tests/testwork.h"

#include <gtest/gtest.h>

namespace {

using Hold = TestWork::Hold;

class PreferWorkerThread : public ::testing::Test {
protected:
    void SetUp() override { worker = new FPreferWorkerThread("prefer"); }
    void TearDown() override {
        if (worker) worker->terminate();
        for (CmObject& key : keys) EXPECT_EQ(key.getRefCount(), 1);
        EXPECT_EQ(journal.releasesDuringExecute, 0);
    }

    TestWork* occupy(int id, CmObject* key, Hold hold) {
        auto* work = new TestWork(journal, id, hold);
        EXPECT_TRUE(worker->addJobWithKey(work, key, id));
        EXPECT_TRUE(work->waitStarted());
        return work;
    }
    bool add(int id, CmObject* key) {
        auto* work = new TestWork(journal, id);
        if (worker->addJobWithKey(work, key, id)) return true;
        work->release();  // refused: still ours
        return false;
    }
    bool released(int id) {
        return eventually([&] { return journal.releases[id] == 1; });
    }

    FPreferWorkerThread* worker = nullptr;
    CmObject keys[4];
    Journal journal;
};

TEST_F(PreferWorkerThread, OneJobPerKeyAndThePreferredKeyRunsNext) {
    TestWork* first = occupy(0, &keys[0], Hold::untilLetGo);
    EXPECT_TRUE(add(1, &keys[1]));
    EXPECT_FALSE(add(2, &keys[1]));
    EXPECT_EQ(journal.releases[2], 1);  // the refused work came back to us
    EXPECT_TRUE(add(3, &keys[2]));
    EXPECT_TRUE(add(4, &keys[3]));
    EXPECT_TRUE(add(5, nullptr));
    EXPECT_EQ(keys[1].getRefCount(), 2);
    EXPECT_TRUE(worker->prefer(&keys[3]));
    EXPECT_TRUE(worker->prefer(&keys[0]));  // in hand
    CmObject stranger;
    EXPECT_FALSE(worker->prefer(&stranger));
    first->letGo();
    ASSERT_TRUE(released(5));
    EXPECT_EQ(journal.runOrder(), (std::vector<int>{0, 4, 1, 3, 5}));
}

TEST_F(PreferWorkerThread, ClearAllCancelsInHandAndReleasesTheQueue) {
    occupy(0, &keys[0], Hold::untilCancelled);
    EXPECT_TRUE(add(1, &keys[1]));
    EXPECT_TRUE(add(2, &keys[2]));
    worker->clearAll();
    ASSERT_TRUE(released(0));
    for (int id : {1, 2}) {
        EXPECT_EQ(journal.runs[id], 0);
        EXPECT_EQ(journal.cancels[id], 1);
        EXPECT_EQ(journal.releases[id], 1);
    }
    EXPECT_TRUE(add(3, &keys[1]));  // the key is free again
    ASSERT_TRUE(released(3));
}

TEST_F(PreferWorkerThread, PauseCancelsTheWorkInHandAndHoldsTheRest) {
    occupy(0, &keys[0], Hold::untilCancelled);
    EXPECT_TRUE(add(1, &keys[1]));
    worker->pause();
    ASSERT_TRUE(released(0));
    EXPECT_EQ(journal.cancels[0], 1);
    EXPECT_EQ(journal.runs[1], 0);
    worker->resume();
    ASSERT_TRUE(released(1));
}

TEST_F(PreferWorkerThread, TerminateReleasesEveryKeyAndQueuedWork) {
    occupy(0, &keys[0], Hold::untilCancelled);
    EXPECT_TRUE(add(1, &keys[1]));
    worker->terminate();
    worker = nullptr;
    EXPECT_EQ(journal.runs[1], 0);
    EXPECT_EQ(journal.releases[0], 1);
    EXPECT_EQ(journal.releases[1], 1);
}

TEST_F(PreferWorkerThread, NullWorkIsRefused) {
    EXPECT_FALSE(worker->addJob(nullptr, 0));
    EXPECT_FALSE(worker->addJobWithKey(nullptr, &keys[0], 0));
}

}  // namespace
