// The application object: the splash wait, its answers to the
// application-wide messages, names, start-up status and time stamps.
#include "base/cmstring.h"
#include "base/fmessage.h"
#include "files/fnpath.h"
#include "platform/testkit/inputinjection.h"
#include "platform/testkit/manualclock.h"
#include "platform/testkit/scriptedalert.h"
#include "services/fpostinitializer.h"
#include "services/iregistryapplication.h"
#include "values/ucontroller.h"
#include "windows/uapplication.h"
#include "windows/uwindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Opens a splash, moves the manual clock while the start waits for it, and
// quits as soon as its loop starts.
class SplashApplication : public UApplication {
public:
    explicit SplashApplication(ManualClock& clock) : clock(clock) {}
    void showAbout(bool asSplash) override {
        if (!asSplash) return UApplication::showAbout(false);
        setSplash(new UWindow(URect(0, 0, 200, 100), 0, "splash"));
        splashShownAt = clock.nowMs();
    }
    void postStartup() override {
        loopStartedAt = clock.nowMs();
        splashOpenAtLoop = getSplash() != nullptr;
        UApplication::postStartup();
        getController()->quit();
    }
    bool openFile(const FNPath& path, int32) override {
        char native[FNPath::kMaxNativePath];
        if (path.getNativePath(native, sizeof native)) opened.emplace_back(native);
        return true;
    }
    bool canQuit() override { return quitAllowed; }

    int64_t splashShownAt = -1;
    int64_t loopStartedAt = -1;
    bool splashOpenAtLoop = false;
    bool quitAllowed = true;
    std::vector<std::string> opened;

protected:
    void pauseSplashWait(int32 ms) override { clock.advanceMs(ms); }

private:
    ManualClock& clock;
};

class ApplicationObject : public testing::Test {
protected:
    ManualClock clock;
};

TEST_F(ApplicationObject, TheSplashStaysAtLeastTheMinimumTimeUnlessAKeyOrButtonIsHeld) {
    {
        SplashApplication application(clock);
        application.run();
        EXPECT_TRUE(application.splashOpenAtLoop) << "the loop's start closes the splash";
        EXPECT_GT(application.loopStartedAt - application.splashShownAt, 8000);
        EXPECT_LE(application.loopStartedAt - application.splashShownAt, 8020);
        EXPECT_EQ(application.getSplash(), nullptr);
    }
    struct Case {
        const char* name;
        plat::ui::Modifiers mods;
        uint8_t buttons;
    };
    const Case held[] = {{"shift", {.shift = true}, 0}, {"mouse button", {}, plat::ui::kLeftButton}};
    for (const Case& c : held) {
        HeldInput input(c.mods, c.buttons);
        SplashApplication application(clock);
        application.run();
        EXPECT_EQ(application.loopStartedAt, application.splashShownAt) << c.name << " ends the wait at once";
    }
}

TEST_F(ApplicationObject, AnswersTheApplicationWideMessages) {
    SplashApplication application(clock);
    const auto send = [&application](const char* id, int64 tag) {
        FMessage message(id);
        message.putInt("Tag", tag);
        return application.receiveMessage(&message);
    };
    application.quitAllowed = false;
    EXPECT_EQ(send("MenuSelect", 7), 1);
    EXPECT_FALSE(application.getController()->isQuitting()) << "a refused quit keeps the program running";
    EXPECT_EQ(send("MenuSelect", 3), 0);
    EXPECT_EQ(send("MenuCanSelect", 7), 1);
    EXPECT_EQ(send("MenuCanSelect", 16), 1);
    EXPECT_EQ(send("MenuCanSelect", 1), 0);
    {
        ScriptedAlert alert;
        application.setName("Lumora");
        EXPECT_EQ(send("MenuSelect", 16), 1);
        EXPECT_EQ(alert.messages(), (std::vector<std::string>{"Lumora"})) << "About shows the name";
    }
    application.quitAllowed = true;
    EXPECT_EQ(send("MenuSelect", 7), 1);
    EXPECT_TRUE(application.getController()->isQuitting());

    FMessage twice("AppStartedTwice");
    twice.putObject("CommandLine", new CmString("  \"/tmp/a b.prj\" "), FMessage::kTakeOver);
    EXPECT_EQ(application.receiveMessage(&twice), 1);
    FMessage noCommandLine("AppStartedTwice");
    EXPECT_EQ(application.receiveMessage(&noCommandLine), 1);
    EXPECT_EQ(application.opened, (std::vector<std::string>{"/tmp/a b.prj"}));

    EXPECT_EQ(application.findStandardMenuItem(0), nullptr);
    EXPECT_EQ(application.findStandardMenuItem(17), nullptr);
}

TEST_F(ApplicationObject, KeepsItsNamesAndShowsStartUpStatusInTheSplash) {
    SplashApplication application(clock);
    EXPECT_EQ(UApplication::getInstance(), &application);
    EXPECT_EQ(IRegistryApplication::get(), &application);
    application.setName("Lumora");
    application.setVersion("1.0", "42");
    EXPECT_STREQ(application.getVersionText(), "1.0");
    EXPECT_STREQ(application.getBuildText(), "42");
    FString settings;
    application.getSettingsName(settings);
    EXPECT_STREQ(settings.text(), "Lumora") << "the application name while none is set";
    UApplication::setSettingsName("Lumora Settings");
    application.getSettingsName(settings);
    EXPECT_STREQ(settings.text(), "Lumora Settings");
    UApplication::setSettingsName("");
    EXPECT_EQ(application.getApplicationCode(), -1);

    IRegistryApplication::get()->showStartupStatus("Plug-ins");
    EXPECT_TRUE(application.getSplashText().isEmpty()) << "nothing to show without a splash";
    application.showAbout(true);
    IRegistryApplication::get()->showStartupStatus("Plug-ins");
    EXPECT_STREQ(application.getSplashText().text(), "Initializing: Plug-ins");
    application.closeSplash();
}

TEST(ApplicationTimeStamps, StrictlyIncreaseAndDoNotWrap) {
    uint64 previous = UApplication::getUniqueTimeStamp();
    EXPECT_GT(previous, uint64(UINT32_MAX)) << "wall-clock milliseconds need more than 32 bits";
    for (int i = 0; i < 1000; ++i) {
        const uint64 next = UApplication::getUniqueTimeStamp();
        ASSERT_GT(next, previous);
        previous = next;
    }
}

}  // namespace
