// One step of the main loop: the event, the deferred changes and posted
// messages it delivers, the menu bars it updates, notifications, and the
// alerts for exceptions that escape it.
//
// The alerts for exceptions other than FException are counted per process:
// only UnknownExceptionsAlertFiveTimesAndAreAlwaysLogged throws those.
#include "controllerfixture.h"

#include "base/fmessenger.h"
#include "platform/testkit/eventinjection.h"
#include "services/fdependencies.h"
#include "services/fexception.h"
#include "windows/umenubar.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using plat::ui::EventClass;

constexpr uint16_t kProbe = 1;

class LoopStep : public ControllerTest {
protected:
    // Installs the action for probe command events for the test's length.
    void onProbe(std::function<void()> action) {
        const plat::ui::EventSpec probe[] = {{EventClass::Command, kProbe}};
        handler = plat::ui::application().install(probe, [action](plat::ui::Event&) {
            action();
            return plat::ui::Result::Handled;
        });
    }
    void TearDown() override { plat::ui::application().remove(handler); }

    plat::ui::HandlerId handler = 0;
};

// Writes what reaches it into one shared journal.
class Journal : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(Journal, CmObject)

public:
    explicit Journal(std::vector<std::string>& entries) : entries(entries) {}
    ~Journal() override { FDependencies::instance()->removeDependent(nullptr, this); }
    void update(CmObject*, int32 code) override { entries.push_back("change " + std::to_string(code)); }
    int32 receiveMessage(FMessage* message) override {
        entries.push_back(std::string("message ") + message->getMessageId());
        return 1;
    }

private:
    std::vector<std::string>& entries;
};

TEST_F(LoopStep, DeliversTheEventThenChangesAndMessages) {
    std::vector<std::string> entries;
    Journal journal(entries);
    CmObject model;
    FDependencies::instance()->addDependent(&model, &journal);
    onProbe([&] {
        entries.push_back("event");
        journal.incRef();  // the messenger holds its receiver until delivery
        FMessenger::instance()->postMessage(&journal, new FMessage("Saved"), false);
        model.deferChanged(1);
    });

    injectEvent(EventClass::Command, kProbe);
    EXPECT_TRUE(controller.processEvents());
    EXPECT_EQ(entries, (std::vector<std::string>{"event", "change 1", "message Saved"}));
    FDependencies::instance()->removeDependent(&model, nullptr);
}

class CountedMenuBar : public UMenuBar {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(CountedMenuBar, UMenuBar)

public:
    void update() override {
        UMenuBar::update();
        ++updates;
        if (next) UController::instance->scheduleMenuBarUpdate(next);
    }
    int updates = 0;
    UMenuBar* next = nullptr;
};

TEST_F(LoopStep, AMenuBarQueuedTwiceIsUpdatedOnce) {
    auto* bar = new CountedMenuBar;
    auto* windowBar = new CountedMenuBar;
    bar->next = windowBar;  // queued during an update: served in the same step
    controller.setMenuBar(bar);
    controller.scheduleMenuBarUpdate(nullptr);  // the controller's own
    controller.scheduleMenuBarUpdate(bar);
    EXPECT_TRUE(bar->isUpdatePending());

    controller.processEvents();
    EXPECT_EQ(bar->updates, 1);
    EXPECT_EQ(windowBar->updates, 1);
    EXPECT_FALSE(bar->isUpdatePending());
    controller.processEvents();
    EXPECT_EQ(bar->updates, 1);
    windowBar->release();
}

TEST_F(LoopStep, ASecondMenuBarReplacesTheFirstInTheSystem) {
    auto* first = new UMenuBar;
    auto* second = new UMenuBar;
    controller.setMenuBar(first);
    EXPECT_FALSE(first->isInstalled()) << "the loop installs the first bar";
    first->install();
    first->incRef();
    controller.setMenuBar(second);
    EXPECT_FALSE(first->isInstalled());
    EXPECT_TRUE(second->isInstalled());
    EXPECT_EQ(controller.getMenuBar(), second);
    first->release();
}

TEST_F(LoopStep, AnFExceptionShowsItsTextAndTheLoopGoesOn) {
    onProbe([] { throw FException("The disk is full."); });
    for (int i = 0; i < 7; ++i) {
        controller.setInputSuspended(true);
        injectEvent(EventClass::Command, kProbe);
        EXPECT_TRUE(controller.processEvents());
        EXPECT_FALSE(controller.isInputSuspended()) << "a failed step leaves input free";
    }
    EXPECT_EQ(alerts.messages(), std::vector<std::string>(7, "The disk is full."));
}

TEST_F(LoopStep, UnknownExceptionsAlertFiveTimesAndAreAlwaysLogged) {
    onProbe([] { throw std::runtime_error("index out of range"); });
    testing::internal::CaptureStderr();
    for (int i = 0; i < 6; ++i) {
        controller.setInputSuspended(true);
        injectEvent(EventClass::Command, kProbe);
        EXPECT_TRUE(controller.processEvents());
        EXPECT_FALSE(controller.isInputSuspended());
    }
    const std::string log = testing::internal::GetCapturedStderr();

    const std::string text = "Unknown exception. You should save your work and relaunch the program.";
    EXPECT_EQ(alerts.messages(), std::vector<std::string>(5, text)) << "the sixth shows nothing";
    size_t logged = 0;
    for (size_t at = log.find("index out of range"); at != std::string::npos;
         at = log.find("index out of range", at + 1))
        ++logged;
    EXPECT_EQ(logged, 6u);

    plat::ui::application().remove(handler);
    onProbe([] { throw FException("Still shown."); });
    injectEvent(EventClass::Command, kProbe);
    controller.processEvents();
    EXPECT_EQ(alerts.messages().back(), "Still shown.");
}

TEST_F(LoopStep, ANotificationIsShownFromTheLoop) {
    controller.postNotification("The project was saved.");
    EXPECT_TRUE(alerts.asked.empty());
    controller.processEvents();
    EXPECT_EQ(alerts.messages(), std::vector<std::string>{"The project was saved."});

    FMessage other("Other");
    EXPECT_EQ(controller.receiveMessage(&other), 0);
    FMessage empty("Notification");
    EXPECT_EQ(controller.receiveMessage(&empty), 1) << "answered, with nothing to show";
    EXPECT_EQ(alerts.asked.size(), 1u);
}

TEST_F(LoopStep, AStepAnswersFalseOnceQuitIsRequested) {
    EXPECT_FALSE(controller.isQuitting());
    onProbe([&] { controller.quit(); });
    injectEvent(EventClass::Command, kProbe);
    EXPECT_FALSE(controller.processEvents());
    EXPECT_TRUE(controller.isQuitting());
}

TEST_F(LoopStep, PendingEventsAreFlushed) {
    int handled = 0;
    onProbe([&] { ++handled; });
    EXPECT_TRUE(controller.processEventsIfPending());
    for (int i = 0; i < 3; ++i) injectEvent(EventClass::Command, kProbe);
    EXPECT_TRUE(controller.hasPendingEvents());
    controller.setFlushDisabled(true);
    controller.flushEvents();
    EXPECT_EQ(handled, 0);
    controller.setFlushDisabled(false);
    controller.flushEvents();
    EXPECT_EQ(handled, 3);
    EXPECT_FALSE(controller.hasPendingEvents());
}

std::vector<std::string> drawingJournal;

TEST(ControllerLife, TheDrawingLayersObjectsComeAndGoWithTheController) {
    UController::DrawingHooks hooks;
    hooks.createColorSpace = [] { drawingJournal.push_back("colour space made"); };
    hooks.releaseColorSpace = [] { drawingJournal.push_back("colour space released"); };
    hooks.releaseSchemes = [] { drawingJournal.push_back("schemes released"); };
    UController::setDrawingHooks(hooks);
    {
        UController controller(0);
        EXPECT_EQ(UController::instance, &controller);
        EXPECT_EQ(drawingJournal, std::vector<std::string>{"colour space made"});
    }
    EXPECT_EQ(UController::instance, nullptr);
    EXPECT_EQ(drawingJournal,
              (std::vector<std::string>{"colour space made", "colour space released", "schemes released"}));
    UController::setDrawingHooks({});
    { UController withoutHooks(0); }
    EXPECT_EQ(drawingJournal.size(), 3u);
}

}  // namespace
