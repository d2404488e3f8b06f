// Idle clients and objects released later, handed over by other threads while
// the main thread runs idle passes.
#include "controllerfixture.h"

#include <array>
#include <thread>

namespace {

constexpr int kThreads = 4;
constexpr int kRounds = 200;

// Counts where it was released.
class Handover : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(Handover, CmObject)

public:
    Handover(std::thread::id mainThread, std::atomic<int>& onMain, std::atomic<int>& elsewhere)
        : mainThread(mainThread), onMain(onMain), elsewhere(elsewhere) {}
    ~Handover() override { ++(std::this_thread::get_id() == mainThread ? onMain : elsewhere); }

private:
    std::thread::id mainThread;
    std::atomic<int>& onMain;
    std::atomic<int>& elsewhere;
};

class IdleClientThreads : public ControllerTest {};

TEST_F(IdleClientThreads, OtherThreadsAddClientsAndHandOverObjects) {
    std::atomic<int> onMain{0}, elsewhere{0}, finished{0};
    const std::thread::id mainThread = std::this_thread::get_id();
    std::array<std::thread, kThreads> workers;
    std::array<IdleReceiver, kThreads> receivers;
    std::array<PeriodicTask, kThreads> tasks;
    for (int t = 0; t < kThreads; ++t)
        workers[t] = std::thread([&, t] {
            EXPECT_FALSE(controller.isMainThread());
            for (int round = 0; round < kRounds; ++round) {
                controller.releaseLater(new Handover(mainThread, onMain, elsewhere));
                controller.addIdleHandler(&receivers[t]);
                controller.addPeriodicTask(&tasks[t]);
                controller.removeIdleHandler(&receivers[t]);
                EXPECT_EQ(controller.removePeriodicTask(&tasks[t]), 0);
            }
            controller.addIdleHandler(&receivers[t]);
            controller.addPeriodicTask(&tasks[t]);
            ++finished;
        });

    EXPECT_TRUE(controller.isMainThread());
    while (finished < kThreads) {
        clock.advanceMs(UController::kIdlePeriodMs);
        controller.onIdle();
    }
    for (auto& worker : workers) worker.join();
    clock.advanceMs(UController::kIdlePeriodMs);
    controller.onIdle();

    EXPECT_EQ(onMain, kThreads * kRounds);
    EXPECT_EQ(elsewhere, 0);
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_GE(receivers[t].calls, 1) << "registered for the last pass";
        EXPECT_GE(tasks[t].calls, 1);
        controller.removeIdleHandler(&receivers[t]);
        EXPECT_EQ(controller.removePeriodicTask(&tasks[t]), 0);
    }
}

}  // namespace
