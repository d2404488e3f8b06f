// A work for the worker tests: it records what the worker does with it, can
// hold its first run until the test (or a cancel) lets it go, and deletes
// itself on release.
#pragma once

#include "services/fsemaphore.h"
#include "services/iworkerthread.h"

#include <array>
#include <atomic>
#include <mutex>
#include <vector>

struct Journal {
    static constexpr int kWorks = 16;
    std::array<std::atomic<int>, kWorks> runs{};
    std::array<std::atomic<int>, kWorks> releases{};
    std::array<std::atomic<int>, kWorks> cancels{};
    std::array<std::atomic<int>, kWorks> arguments{};
    // Releases that came while the work's execute was running.
    std::atomic<int> releasesDuringExecute{0};

    void ran(int id) {
        std::lock_guard lock(mutex);
        order.push_back(id);
    }
    std::vector<int> runOrder() {
        std::lock_guard lock(mutex);
        return order;
    }

private:
    std::mutex mutex;
    std::vector<int> order;
};

class TestWork : public FWorkClass {
public:
    enum class Hold { none, untilLetGo, untilCancelled };

    TestWork(Journal& journal, int id, Hold hold = Hold::none) : journal(journal), id(id), hold(hold) {}

    // [test thread] Lets a held first run finish.
    void letGo() { gate.signal(1); }
    // [test thread] Waits until the first run has begun.
    bool waitStarted() { return started.wait(20'000); }

    void execute(int32 argument) override {
        executing = true;
        const bool firstRun = journal.runs[id]++ == 0;
        journal.arguments[id] = argument;
        journal.ran(id);
        started.signal(1);
        if (firstRun && hold != Hold::none) gate.wait(-1);
        executing = false;
    }

    void release() override {
        if (executing) ++journal.releasesDuringExecute;
        ++journal.releases[id];
        delete this;
    }

    void cancel() override {
        ++journal.cancels[id];
        if (hold == Hold::untilCancelled) gate.signal(1);
    }

private:
    Journal& journal;
    const int id;
    const Hold hold;
    std::atomic<bool> executing{false};
    FSemaphore started{0};
    FSemaphore gate{0};
};
