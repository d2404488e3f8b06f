// One step of the main loop: flush the deferred changes, deliver the posted
// messages in posting order, flush again. Worker threads post and defer
// while the main thread steps.
#include "observedobject.h"

#include "base/fmessage.h"
#include "base/fmessenger.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

namespace {

constexpr int kPosters = 4;
constexpr int kPerPoster = 2500;

void mainLoopStep() {
    dependencies().processDeferredChanges(nullptr);
    FMessenger::instance()->dispatchPostedMessages();
    dependencies().processDeferredChanges(nullptr);
}

class Model : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(Model, CmObject)

public:
    ~Model() override { dependencies().removeDependent(this, nullptr); }
};

class View : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(View, CmObject)

public:
    ~View() override { dependencies().removeDependent(nullptr, this); }
    void update(CmObject*, int32) override {
        ++told;
        if (std::this_thread::get_id() != mainThread) ++toldElsewhere;
    }

    int told = 0;
    int toldElsewhere = 0;
    std::thread::id mainThread = std::this_thread::get_id();
};

// Takes the workers' messages and marks the model changed for each.
class Controller : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(Controller, CmObject)

public:
    explicit Controller(Model* model) : model(model) {}
    ~Controller() override { FMessenger::instance()->cancelMessages(this); }

    int32 receiveMessage(FMessage* message) override {
        const auto poster = size_t(message->intValue("poster"));
        if (poster >= next.size() || message->intValue("sequence") != next[poster]) ++faults;
        if (poster < next.size()) ++next[poster];
        ++received;
        model->deferChanged(1);
        return 1;
    }

    std::array<int64, kPosters> next{};
    int received = 0;
    int faults = 0;

private:
    Model* model;
};

TEST(MainLoopStep, ChangesDeferredByReceiversAreToldWithinTheSameStep) {
    Model model;
    View view;
    model.addDependent(&view);
    Model workerModel;  // deferred by the workers themselves
    View workerView;
    workerModel.addDependent(&workerView);
    Controller controller(&model);

    std::atomic<int> finished{0};
    std::vector<std::thread> posters;
    for (int p = 0; p < kPosters; ++p) {
        posters.emplace_back([&, p] {
            for (int sequence = 0; sequence < kPerPoster; ++sequence) {
                auto* message = new FMessage("tick");
                message->putInt("poster", p);
                message->putInt("sequence", sequence);
                FMessenger::instance()->postMessage(&controller, message, false);
                workerModel.deferChanged(sequence % 2);
            }
            finished.fetch_add(1);
        });
    }
    int stepsWithMessages = 0;
    bool changesLeftOver = false;
    while (finished.load() < kPosters || FMessenger::instance()->hasPendingMessages(nullptr)) {
        const int receivedBefore = controller.received;
        const int toldBefore = view.told;
        mainLoopStep();
        if (controller.received == receivedBefore) continue;
        ++stepsWithMessages;
        // However many messages came in, the controller's changes merged into one.
        if (view.told != toldBefore + 1) changesLeftOver = true;
    }
    for (std::thread& poster : posters) poster.join();
    mainLoopStep();

    EXPECT_EQ(controller.received, kPosters * kPerPoster);
    EXPECT_EQ(controller.faults, 0);
    EXPECT_GT(stepsWithMessages, 0);
    EXPECT_FALSE(changesLeftOver);
    EXPECT_EQ(view.toldElsewhere, 0);
    EXPECT_EQ(workerView.toldElsewhere, 0);
    EXPECT_GT(workerView.told, 0);
    EXPECT_EQ(controller.getRefCount(), 1);
    EXPECT_EQ(workerModel.getRefCount(), 1);
}

}  // namespace
