// The controller as the gateway to the system: documents the system asks to
// open, a quit the application refuses, the platform interfaces that loaded
// components find in the host-class registry, special folders, timers and
// sleeping.
#include "base/cmlinkedlist.h"
#include "base/fmessage.h"
#include "files/fnpath.h"
#include "files/ufileselector.h"
#include "platform/testkit/eventinjection.h"
#include "platform/testkit/manualclock.h"
#include "platform/testkit/scratchfolder.h"
#include "platform/testkit/scriptedalert.h"
#include "platform/system/keepawake.h"
#include "storage/hostclasses.h"
#include "values/ucontroller.h"
#include "values/utimer.h"
#include "windows/uapplication.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

using plat::ui::EventClass;

// An application whose quit answers are scripted, that records the documents
// it is asked to open, and runs one action inside its main loop.
class RecordingApplication : public UApplication {
public:
    bool canQuit() override {
        const bool agrees = quitAnswers.empty() || quitAnswers.front();
        if (!quitAnswers.empty()) quitAnswers.pop_front();
        return agrees;
    }
    bool openDocuments(CmLinkedList* paths) override {
        std::vector<std::string> names;
        for (int32 i = 0; i < paths->size(); ++i) names.push_back(static_cast<FNPath*>(paths->at(i))->getName().text());
        opened.push_back(names);
        return true;
    }
    // Runs the loop until the action has run and quitting is agreed.
    void runWith(std::function<void()> action) {
        const plat::ui::EventSpec spec[] = {{EventClass::Command, 78}};
        const plat::ui::HandlerId id = plat::ui::application().install(spec, [&](plat::ui::Event&) {
            action();
            getController()->quit();
            return plat::ui::Result::Handled;
        });
        injectEvent(EventClass::Command, 78);
        getController()->run(this);
        plat::ui::application().remove(id);
    }

    std::deque<bool> quitAnswers;
    std::vector<std::vector<std::string>> opened;
};

class PlatformServices : public testing::Test {
protected:
    ManualClock clock;
    ScriptedAlert alerts;
    ScratchFolder home;
    ScopedEnvironment homeVariable{"HOME", home.path()};
    ScopedEnvironment configVariable{"XDG_CONFIG_HOME", home / ".config"};
};

TEST_F(PlatformServices, ARefusedQuitAnswersUserCancelledAndLeavesNoQuitRequested) {
    RecordingApplication application;
    application.quitAnswers = {false, true};
    int32 refused = 0;
    bool quittingAfterRefusal = true;
    application.runWith([&] {
        refused = application.getController()->handleQuitEvent();
        quittingAfterRefusal = application.getController()->isQuitting();
    });
    EXPECT_EQ(refused, -128);
    EXPECT_FALSE(quittingAfterRefusal);
}

TEST_F(PlatformServices, DocumentsAskedForBeforeTheLoopOpenInOneCallWhenItStarts) {
    const std::string song = home.write("Song.lmr", "x");
    RecordingApplication application;
    UController* controller = application.getController();
    EXPECT_EQ(controller->handleOpenDocuments({song, home / "missing.lmr", "relative.lmr"}), 0);
    EXPECT_EQ(controller->handleOpenDocuments({song}), 0);
    EXPECT_TRUE(controller->hasPendingDocuments());
    EXPECT_TRUE(application.opened.empty());
    application.runWith([] {});
    EXPECT_EQ(application.opened, (std::vector<std::vector<std::string>>{{"Song.lmr", "Song.lmr"}}));
    EXPECT_FALSE(controller->hasPendingDocuments());
}

// A file dialog that, while it is up, gets documents from the system.
class DocumentsDuringDialog : public IFileSelectorPresenter {
public:
    explicit DocumentsDuringDialog(std::string path) : path(std::move(path)) {}
    int32 present(UFileSelector&) override {
        UController::instance->handleOpenDocuments({path});
        return 0;
    }
    std::string path;
};

TEST_F(PlatformServices, DocumentsWaitWhileAFileDialogIsUp) {
    const std::string song = home.write("Song.lmr", "x");
    RecordingApplication application;
    DocumentsDuringDialog presenter(song);
    IFileSelectorPresenter* previous = UFileSelector::setPresenter(&presenter);
    bool pendingAfterDialog = false;
    application.runWith([&] {
        UFileSelector selector(0, "Open", nullptr, 0, nullptr);
        selector.run();
        pendingAfterDialog = application.getController()->hasPendingDocuments();
    });
    UFileSelector::setPresenter(previous);
    EXPECT_TRUE(pendingAfterDialog);
    EXPECT_TRUE(application.opened.empty());
}

TEST_F(PlatformServices, LoadedComponentsFindThePlatformInterfacesOfTheController) {
    RecordingApplication application;
    auto* platform = static_cast<Orvanta::IPlatform2*>(FHostClasses::createObject(Orvanta::IPlatform2::iid.toTUID()));
    ASSERT_NE(platform, nullptr);
    auto* first = static_cast<Orvanta::IPlatform*>(FHostClasses::createObject(Orvanta::IPlatform::iid.toTUID()));
    EXPECT_EQ(static_cast<Orvanta::IPlatform*>(platform), first);
    application.getController()->setKeyModifiers(5);
    EXPECT_EQ(platform->getKeyModifiers(), 5);
    EXPECT_TRUE(platform->isMainThread());
    EXPECT_EQ(platform->startProgress("Busy"), 0);
    EXPECT_EQ(platform->startProgress("Busy"), 4);
    EXPECT_EQ(platform->endProgress(), 0);
    platform->sleep(-1);  // a component cannot block the host for good
    void* asked = nullptr;
    EXPECT_EQ(application.getController()->queryInterface(Orvanta::IPlatform2::iid.toTUID(), &asked), kResultOk);
    EXPECT_EQ(asked, static_cast<void*>(platform));
}

TEST_F(PlatformServices, SpecialFoldersByKind) {
    home.write(".config/user-dirs.dirs", "XDG_MUSIC_DIR=\"$HOME/Tunes\"\n");
    RecordingApplication application;
    struct Case {
        int32 kind;
        const char* path;  // null: no folder; relative: below the home
    };
    const Case cases[] = {{0, nullptr}, {10, nullptr}, {2, ""}, {5, "."}, {6, "Tunes"}, {7, "Documents"}};
    for (const Case& c : cases) {
        FNPath* folder = UController::getSpecialFolder(c.kind);
        if (!c.path) {
            EXPECT_EQ(folder, nullptr) << c.kind;
            continue;
        }
        ASSERT_NE(folder, nullptr) << c.kind;
        char text[FNPath::kMaxNativePath];
        folder->getNativePath(text, sizeof text);
        std::string expected = *c.path == 0 ? "" : std::string(c.path) == "." ? home.path() : home / c.path;
        EXPECT_EQ(std::string(text), expected) << c.kind;
        folder->release();
    }
}

// Receives the timer's messages.
class TimerReceiver : public CmObject {
public:
    int32 receiveMessage(FMessage* message) override {
        if (message->hasId("Timer") && message->getCmObject("Timer")) ++fired;
        return 1;
    }
    int fired = 0;
};

TEST_F(PlatformServices, TimersSendTheirMessageEachPeriodAndNothingWithoutAReceiver) {
    RecordingApplication application;
    UController* controller = application.getController();
    TimerReceiver receiver;
    UTimer* timer = controller->createTimer(&receiver, 7, 100);
    UTimer* silent = controller->createTimer(nullptr, 0, 100);
    clock.advanceMs(250);
    dispatchWaitingEvents();
    EXPECT_EQ(receiver.fired, 1);  // fell behind: fires once and keeps its period
    clock.advanceMs(100);
    dispatchWaitingEvents();
    EXPECT_EQ(receiver.fired, 2);
    controller->destroyTimer(timer);
    controller->destroyTimer(silent);
    clock.advanceMs(100);
    dispatchWaitingEvents();
    EXPECT_EQ(receiver.fired, 2);
}

TEST_F(PlatformServices, SleepCanBeHeldOffWhileTheProgramWorks) {
    {
        RecordingApplication application;
        application.getController()->setSleepAllowed(false);
        EXPECT_TRUE(plat::system::isKeepingAwake());
        application.getController()->setSleepAllowed(true);
        EXPECT_FALSE(plat::system::isKeepingAwake());
        application.getController()->setSleepAllowed(false);
    }
    EXPECT_FALSE(plat::system::isKeepingAwake()) << "released with the controller";
}

TEST_F(PlatformServices, SleepingUntilATimeInThePastReturnsAtOnce) {
    EXPECT_LT(UController::sleepUntil(UController::getSystemTime() - 50), 1);
    Orvanta::String machine;
    EXPECT_TRUE(UController::getMachineName(machine));
    EXPECT_GT(machine.length(), 0);
}

}  // namespace
