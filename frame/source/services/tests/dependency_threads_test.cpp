// Change notification from several threads: workers add and remove
// dependants, report changes at once and defer them, while the main thread
// flushes. Deferred changes are told on the main thread only.
#include "observedobject.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

namespace {

// Counts what it is told; safe to tell from any thread.
class CountingDependant : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(CountingDependant, CmObject)

public:
    ~CountingDependant() override { dependencies().removeDependent(nullptr, this); }
    void update(CmObject*, int32) override {
        ++told;
        if (std::this_thread::get_id() != mainThread) ++toldElsewhere;
    }

    std::atomic<int> told{0};
    std::atomic<int> toldElsewhere{0};
    std::thread::id mainThread = std::this_thread::get_id();
};

class CountingModel : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(CountingModel, CmObject)

public:
    ~CountingModel() override { dependencies().removeDependent(this, nullptr); }
    void onChanged() override { ++changes; }
    std::atomic<int> changes{0};
};

TEST(DependencyThreads, WorkersChangeTheTablesWhileTheMainThreadFlushes) {
    constexpr int kWorkers = 4;
    constexpr int kRounds = 2000;
    std::array<CountingModel, kWorkers> models;
    CountingModel shared;
    CountingDependant watcher;  // told of shared's deferred changes only
    shared.addDependent(&watcher);
    std::array<CountingDependant, kWorkers> ownDependants;

    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            for (int round = 0; round < kRounds; ++round) {
                models[w].addDependent(&ownDependants[w]);
                models[w].changed(1);  // told on this worker at once
                models[w].deferChanged(2);
                shared.deferChanged(round % 3);
                models[w].removeDependent(&ownDependants[w]);
            }
            finished.fetch_add(1);
        });
    }
    while (finished.load() < kWorkers) dependencies().processDeferredChanges(nullptr);
    for (std::thread& worker : workers) worker.join();
    dependencies().processDeferredChanges(nullptr);

    EXPECT_GT(watcher.told.load(), 0);
    EXPECT_EQ(watcher.toldElsewhere.load(), 0);
    for (int w = 0; w < kWorkers; ++w) {
        EXPECT_GE(ownDependants[w].told.load(), kRounds);
        EXPECT_EQ(models[w].getRefCount(), 1);
    }
    EXPECT_EQ(shared.getRefCount(), 1);
    shared.removeDependent(&watcher);
}

}  // namespace
