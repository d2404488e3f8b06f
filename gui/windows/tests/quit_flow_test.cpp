// Quitting: the application and every window must agree; a refusal keeps
// the loop running with no quit requested.
#include "platform/testkit/eventinjection.h"
#include "platform/testkit/manualclock.h"
#include "values/ucontroller.h"
#include "windows/uapplication.h"
#include "windows/udesktop.h"
#include "windows/uwindow.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>
// The controller resolves the standard fonts at its start.
#include "platform/testkit/fontlibrarysuppressions.h"

namespace {

using plat::ui::EventClass;

constexpr uint16_t kQuit = 1;

std::vector<std::string> journal;

// The user chooses Quit (again); the loop handles it in a later step.
void askToQuit() { injectEvent(EventClass::Command, kQuit); }

// The next scripted answer (agreeing once the script is used up); a refusal
// makes the user ask to quit again.
bool answer(std::deque<bool>& answers, const std::string& who) {
    const bool agrees = answers.empty() || answers.front();
    if (!answers.empty()) answers.pop_front();
    journal.push_back(who + (agrees ? " agrees" : " refuses"));
    if (!agrees) askToQuit();
    return agrees;
}

class ScriptedWindow : public UWindow {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(ScriptedWindow, UWindow)

public:
    explicit ScriptedWindow(std::deque<bool> answers) : answers(std::move(answers)) {}
    ~ScriptedWindow() override { journal.push_back("window gone"); }
    bool canClose() override { return answer(answers, "window"); }

private:
    std::deque<bool> answers;
};

class ScriptedApplication : public UApplication {
public:
    explicit ScriptedApplication(std::deque<bool> answers) : answers(std::move(answers)) {}
    void postStartup() override {
        UApplication::postStartup();
        const plat::ui::EventSpec quit[] = {{EventClass::Command, kQuit}};
        handler = plat::ui::application().install(quit, [](plat::ui::Event&) {
            // A refusal earlier must have left no quit requested.
            journal.push_back(UController::instance->isQuitting() ? "asked while quitting" : "asked");
            UController::instance->quit();
            return plat::ui::Result::Handled;
        });
        askToQuit();
    }
    bool canQuit() override { return answer(answers, "application"); }
    ~ScriptedApplication() override { plat::ui::application().remove(handler); }

private:
    std::deque<bool> answers;
    plat::ui::HandlerId handler = 0;
};

TEST(QuitFlow, RefusalsKeepTheLoopRunningUntilEveryoneAgrees) {
    struct Case {
        const char* name;
        std::deque<bool> application;
        std::deque<bool> window;
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        {"all agree", {}, {}, {"asked", "application agrees", "window agrees", "window gone"}},
        {"the window refuses once",
         {},
         {false},
         {"asked", "application agrees", "window refuses", "asked", "application agrees", "window agrees",
          "window gone"}},
        {"the application refuses once",
         {false},
         {},
         {"asked", "application refuses", "asked", "application agrees", "window agrees", "window gone"}},
    };
    ManualClock clock;
    for (const Case& c : cases) {
        journal.clear();
        {
            ScriptedApplication application(c.application);
            auto* window = new ScriptedWindow(c.window);
            application.run();
            EXPECT_FALSE(application.getController()->getDesktop()->containsWindow(window)) << c.name;
        }
        EXPECT_EQ(journal, c.journal) << c.name;
    }
}

}  // namespace
