// The application's start: the four start-up lists at their places in the
// start, a refusing initialiser that abandons it, and a failed platform start.
#include "platform/testkit/manualclock.h"
#include "platform/testkit/scratchfolder.h"
#include "services/finitializer.h"
#include "services/fpostinitializer.h"
#include "services/fpreinitializer.h"
#include "services/fterminator.h"
#include "values/ucontroller.h"
#include "windows/uapplication.h"
#include "windows/umenubar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> ran;

template <char... Name>
bool note() {
    ran.push_back(std::string{Name...});
    return true;
}

bool refuse() {
    ran.push_back("refused");
    return false;
}

// Quits as soon as its loop starts.
bool quitAtOnce() {
    ran.push_back("post");
    UController::instance->quit();
    return true;
}

class RecordingApplication : public UApplication {
public:
    void postStartup() override {
        ran.push_back("postStartup");
        UApplication::postStartup();
    }
    UMenuBar* createMenuBar() override {
        bar = new UMenuBar;
        return bar;
    }
    bool startup() override {
        ran.push_back("startup");
        return UApplication::startup();
    }

    UMenuBar* bar = nullptr;
};

class ApplicationStart : public testing::Test {
protected:
    void SetUp() override { ran.clear(); }

    ManualClock clock;
};

TEST_F(ApplicationStart, ListsRunAtTheirPlacesInTheStart) {
    FPreInitializer preLate(&note<'p', '5'>, "preLate", 5);
    FPreInitializer preEarly(&note<'p', '0'>, "preEarly", 0);
    FInitializer initB(&note<'i', 'B'>, "B", "A");
    FInitializer initA(&note<'i', 'A'>, "A", nullptr);
    FPostInitializer post(&quitAtOnce, "post");
    FTerminator term(&note<'t'>, "term");
    {
        RecordingApplication application;
        application.run();
        EXPECT_FALSE(application.hasFailed());
        EXPECT_FALSE(application.bar->isInstalled()) << "removed when the loop ends";
        EXPECT_EQ(application.getController()->getMenuBar(), application.bar);
        EXPECT_EQ(ran, (std::vector<std::string>{"startup", "p0", "p5", "iA", "iB", "postStartup", "post"}));
    }
    EXPECT_EQ(ran.back(), "t") << "the terminators run when the controller goes";
}

TEST_F(ApplicationStart, ARefusingInitializerAbandonsTheStart) {
    FInitializer first(&note<'i', '1'>, "first", nullptr);
    FInitializer refusing(&refuse, "refusing", nullptr);
    FInitializer last(&note<'i', '3'>, "last", nullptr);
    FPostInitializer post(&quitAtOnce, "post");
    FTerminator term(&note<'t'>, "term");
    {
        RecordingApplication application;
        application.run();
        EXPECT_TRUE(application.hasFailed());
        EXPECT_EQ(application.bar, nullptr) << "no menu bar, no main loop";
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"startup", "i1", "refused"}))
        << "neither post-initialisers nor terminators ran";
    EXPECT_TRUE(FPostInitializer::runAll());
    EXPECT_TRUE(FTerminator::runAll());
    EXPECT_EQ(ran.size(), 3u) << "their lists were discarded";
}

TEST_F(ApplicationStart, AFailedPlatformStartDiscardsEveryList) {
    FPreInitializer pre(&note<'p'>, "pre", 0);
    FInitializer init(&note<'i'>, "init", nullptr);
    FPostInitializer post(&quitAtOnce, "post");
    FTerminator term(&note<'t'>, "term");
    {
        ScopedEnvironment missingBackEnd("LUMORA_UI", "desktop");
        RecordingApplication application;
        EXPECT_TRUE(application.getController()->isQuitting());
        EXPECT_TRUE(UController::startupFailed());
        application.run();
        EXPECT_TRUE(application.hasFailed());
    }
    EXPECT_TRUE(ran.empty());
}

}  // namespace
