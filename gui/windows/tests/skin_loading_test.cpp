// Skin loading: the alerts of a failed load, the last skin remembered and
// tried once, and the background load that reads off the main thread and ends
// the program when it fails.
#include "files/fnpath.h"
#include "platform/testkit/manualclock.h"
#include "platform/testkit/scratchfolder.h"
#include "platform/testkit/scriptedalert.h"
#include "services/fdefaultpool.h"
#include "services/fdefaults.h"
#include "values/ucontroller.h"
#include "windows/uapplication.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

// Reads the skins it is told to accept; counts the reads.
class SkinApplication : public UApplication {
public:
    bool readSkinDescription(const FNPath& file, FString& error, FString& context) override {
        ++reads;
        char native[FNPath::kMaxNativePath];
        file.getNativePath(native, sizeof native);
        if (std::string(native).ends_with(".good")) return true;
        error = "unknown element";
        context = "<skin>";
        return false;
    }
    void postStartup() override {
        UApplication::postStartup();
        stateAfterWait = getSkinLoadState();
        getController()->quit();
    }
    bool startup() override {
        if (loadInBackground) startSkinLoadThread();
        return UApplication::startup();
    }

    std::atomic<int> reads{0};
    bool loadInBackground = false;
    int32 stateAfterWait = 0;
};

class SkinLoading : public testing::Test {
protected:
    void SetUp() override { FDefaultPool::instance().removeGroup("UApplication", 0); }
    void TearDown() override { FDefaultPool::instance().removeGroup("UApplication", 0); }

    std::string lastSkin() {
        FDefaults* group = FDefaultPool::instance().getGroup("UApplication", 0, false);
        auto* path = group ? static_cast<FNPath*>(group->getObject("LastSkinfile", "FNPath")) : nullptr;
        char native[FNPath::kMaxNativePath] = "";
        if (path) path->getNativePath(native, sizeof native);
        return native;
    }

    ManualClock clock;
    ScratchFolder folder;
};

TEST_F(SkinLoading, FailuresAreShownOnlyWhenAsked) {
    SkinApplication application;
    ScriptedAlert alert;
    const std::string missing = folder / "missing.good";
    EXPECT_FALSE(application.loadSkin(FNPath(missing.c_str(), FPath::kFile), true));
    EXPECT_FALSE(application.loadSkin(FNPath(missing.c_str(), FPath::kFile), false));
    const std::string bad = folder.write("broken.skin", "x");
    EXPECT_FALSE(application.loadSkin(FNPath(bad.c_str(), FPath::kFile), true));
    EXPECT_EQ(alert.messages(), (std::vector<std::string>{"Skin file '" + missing + "' not found!",
                                                          "Skin parsing failed: unknown element\nContext: <skin>"}));
    EXPECT_EQ(lastSkin(), "");

    const std::string good = folder.write("mine.good", "x");
    EXPECT_TRUE(application.loadSkin(FNPath(good.c_str(), FPath::kFile), true));
    EXPECT_EQ(lastSkin(), good) << "a loaded skin is remembered";
}

TEST_F(SkinLoading, TheDefaultSkinIsTheLastOneAndIsTriedOnce) {
    SkinApplication application;
    EXPECT_FALSE(application.loadDefaultSkin(false)) << "nothing remembered";
    EXPECT_EQ(application.reads, 0);

    const std::string bad = folder.write("old.skin", "x");
    FDefaultPool::instance().getGroup("UApplication", 0, true)->setObject("LastSkinfile",
                                                                          new FNPath(bad.c_str(), FPath::kFile));
    EXPECT_FALSE(application.loadDefaultSkin(false));
    EXPECT_EQ(application.reads, 1);

    const std::string good = folder.write("last.good", "x");
    FDefaultPool::instance().getGroup("UApplication", 0, true)->setObject("LastSkinfile",
                                                                          new FNPath(good.c_str(), FPath::kFile));
    EXPECT_TRUE(application.loadDefaultSkin(false));
}

TEST_F(SkinLoading, AFailingBackgroundLoadEndsTheProgramWithoutAnAlert) {
    struct Case {
        const char* name;
        const char* file;
        int32 state;
    };
    const Case cases[] = {{"fails", "old.skin", UApplication::kSkinLoadFailed},
                          {"succeeds", "new.good", UApplication::kSkinLoadDone}};
    for (const Case& c : cases) {
        const std::string skin = folder.write(c.file, "x");
        FDefaultPool::instance().removeGroup("UApplication", 0);
        FDefaultPool::instance().getGroup("UApplication", 0, true)->setObject("LastSkinfile",
                                                                              new FNPath(skin.c_str(), FPath::kFile));
        ScriptedAlert alert;
        SkinApplication application;
        EXPECT_EQ(application.getSkinLoadState(), UApplication::kSkinLoadNotStarted);
        application.loadInBackground = true;
        application.run();
        EXPECT_EQ(application.stateAfterWait, c.state) << c.name;
        EXPECT_TRUE(alert.asked.empty()) << c.name;
        EXPECT_EQ(application.reads, 1) << c.name;
        EXPECT_EQ(lastSkin(), skin) << c.name;
    }
}

}  // namespace
