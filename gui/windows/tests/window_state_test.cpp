// Top-level windows: the close protocol, the state kept in the defaults pool,
// and the geometry that keeps windows on the desktop.
#include "base/fmessage.h"
#include "platform/testkit/manualclock.h"
#include "platform/ui/window.h"
#include "services/fdefaultpool.h"
#include "services/fdefaults.h"
#include "values/icontroller.h"
#include "values/ucontroller.h"
#include "windows/udesktop.h"
#include "windows/uwindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> journal;

// Answers "MsgCloseRequest" as told and notes every message it receives.
class RecordingController : public IController {
public:
    RecordingController(const char* who, int32 closeAnswer = 0) : who(who), closeAnswer(closeAnswer) {}
    int32 receiveMessage(FMessage* message) override {
        journal.push_back(who + " " + message->getMessageId());
        if (message->hasId("Before Open") && onOpen) onOpen();
        if (message->hasId("Before Close") && onBeforeClose) onBeforeClose();
        return message->hasId("MsgCloseRequest") ? closeAnswer : 0;
    }
    UValue* getValue(const char*) override { return nullptr; }

    std::string who;
    int32 closeAnswer;
    std::function<void()> onOpen;
    std::function<void()> onBeforeClose;
};

class Window : public UWindow {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(Window, UWindow)

public:
    Window(const char* who, int32 style = 0, const URect& frame = URect(100, 100, 400, 300))
        : UWindow(frame, style, who), who(who) {
        setName(who);
    }
    ~Window() override { journal.push_back(who + " gone"); }
    void close() override {
        journal.push_back(who + " closes");
        UWindow::close();
    }

    std::string who;
};

class WindowState : public testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        plat::ui::headless::setUsableScreenArea({0, 0, 1920, 1080});
    }
    void TearDown() override { plat::ui::headless::setUsableScreenArea({0, 22, 1280, 800}); }

    ManualClock clock;
    UController controller{0};
};

TEST_F(WindowState, CloseRequestsAskTheControllerAndEveryChild) {
    RecordingController refusing("refusing", -1);
    auto* kept = new Window("kept");
    kept->setController(&refusing);
    kept->show();
    EXPECT_FALSE(kept->closeRequest()) << "-1 refuses the close";
    EXPECT_TRUE(controller.getDesktop()->containsWindow(kept));

    auto* parent = new Window("parent");
    auto* first = new Window("first");
    auto* second = new Window("second");
    auto* third = new Window("third");
    for (UWindow* child : {first, second, third}) parent->addChildWindow(child);
    third->setController(&refusing);
    journal.clear();
    EXPECT_FALSE(parent->closeRequest()) << "a refusing child keeps its parent open";
    EXPECT_TRUE(controller.getDesktop()->containsWindow(parent));
    EXPECT_EQ(journal, (std::vector<std::string>{"first closes", "first gone", "second closes", "second gone",
                                                 "refusing MsgCloseRequest"}))
        << "children are asked first to last";

    third->setController(nullptr);
    journal.clear();
    EXPECT_TRUE(parent->closeRequest());
    EXPECT_EQ(journal, (std::vector<std::string>{"third closes", "third gone", "parent closes", "parent gone"}));

    kept->setController(nullptr);
    kept->close();
}

TEST_F(WindowState, StoredStateFollowsTheStyleAndComesBackAtTheNextOpening) {
    constexpr int32 kStoresAll = UWindow::kStoresSize | UWindow::kStoresLocation | UWindow::kPersistentOpacity |
                                 UWindow::kPersistentOpacityToo;
    struct Case {
        const char* name;
        int32 style;
        std::vector<const char*> stored;
    };
    const Case cases[] = {
        {"sized", UWindow::kStoresSize, {"Size"}},
        {"placed", UWindow::kStoresLocation, {"Location"}},
        {"translucent", UWindow::kPersistentOpacity | UWindow::kPersistentOpacityToo, {"Opacity"}},
        {"half translucent", UWindow::kPersistentOpacity, {}},
        {"everything", kStoresAll, {"Size", "Location", "Opacity"}},
    };
    for (const Case& c : cases) {
        FDefaultPool::instance().removeGroup(c.name, 3);
        RecordingController recorder("controller");
        bool storedBeforeClose = true;
        recorder.onBeforeClose = [&storedBeforeClose, &c] {
            FDefaults* group = FDefaultPool::instance().getGroup(c.name, 3, false);
            storedBeforeClose = group && group->getObject("Size", nullptr);
        };
        auto* window = new Window(c.name, c.style);
        window->setStateVersion(3);
        window->setController(&recorder);
        window->show();
        window->setSize(UPoint(500, 350));
        window->setPosition(UPoint(200, 150));
        window->setOpacity(0.5f);
        journal.clear();
        window->close();
        EXPECT_FALSE(storedBeforeClose) << c.name << ": \"Before Close\" comes before the state is written";

        FDefaults* group = FDefaultPool::instance().getGroup(c.name, 3, false);
        ASSERT_NE(group, nullptr) << c.name;
        for (const char* key : {"Size", "Location", "Opacity"}) {
            const bool expected = std::find_if(c.stored.begin(), c.stored.end(), [key](const char* stored) {
                                      return std::string(stored) == key;
                                  }) != c.stored.end();
            const bool present = group->getObject(key, nullptr) != nullptr || group->getString(key) != nullptr ||
                                 (std::string(key) == "Opacity" && group->floatValue(key) != 0.0);
            EXPECT_EQ(present, expected) << c.name << " " << key;
        }

        auto* reopened = new Window(c.name, c.style);
        reopened->setStateVersion(3);
        reopened->show();
        UPoint extent, where;
        reopened->getContentSize(extent);
        reopened->getPosition(where);
        EXPECT_EQ(extent.x == 500, (c.style & UWindow::kStoresSize) != 0) << c.name;
        EXPECT_EQ(where.x == 200, (c.style & UWindow::kStoresLocation) != 0) << c.name;
        EXPECT_EQ(reopened->getOpacity() == 0.5f, c.stored.size() == 3 || std::string(c.name) == "translucent")
            << c.name;
        reopened->hide();
        reopened->setPosition(UPoint(300, 300));
        reopened->show();
        reopened->getPosition(where);
        EXPECT_EQ(where.x, 300) << c.name << ": a second show keeps the place";
        reopened->close();
    }
}

TEST_F(WindowState, ACloseDuringShowIsIgnored) {
    RecordingController recorder("controller");
    auto* window = new Window("eager");
    window->setController(&recorder);
    recorder.onOpen = [window] { window->close(); };
    window->show();
    EXPECT_TRUE(controller.getDesktop()->containsWindow(window));
    EXPECT_TRUE(window->isShown());
    recorder.onOpen = nullptr;
    window->close();
}

TEST_F(WindowState, GeometryStaysOnTheDesktop) {
    auto* window = new Window("geometry", UWindow::kResizable, URect(100, 100, 400, 300));
    window->show();
    const auto frameOf = [window] {
        const URect& r = window->getSize();
        return std::vector<int32>{r.left, r.top, r.right, r.bottom};
    };

    window->setSizeLimits(URect(200, 100, 800, 600));
    window->setSizeLimits(URect(0, -5, 0, -1));
    EXPECT_EQ(window->getSizeLimits(), URect(200, 100, 800, 600)) << "0 and negative values keep the limits";
    window->setSize(UPoint(100, 50));
    EXPECT_EQ(frameOf(), (std::vector<int32>{100, 100, 300, 200})) << "the minimum";
    window->setSize(UPoint(5000, 5000));
    EXPECT_EQ(frameOf(), (std::vector<int32>{100, 100, 900, 700})) << "the maximum";
    window->setSizeLimits(URect(900, 0, 0, 0));
    EXPECT_EQ(frameOf(), (std::vector<int32>{100, 100, 1000, 700})) << "a minimum above the maximum wins";

    for (const auto& [minimum, reported] : {std::pair{5, 10}, std::pair{11, 11}}) {
        auto* limited = new Window("limited", UWindow::kResizable, URect(0, 0, 100, 100));
        limited->show();
        limited->setSizeLimits(URect(minimum, minimum, 0, 0));
        EXPECT_EQ(limited->getPlatformWindow()->sizeLimits().left, reported) << minimum;
        EXPECT_EQ(limited->getPlatformWindow()->sizeLimits().top, reported) << minimum;
        limited->close();
    }

    auto* large = new Window("large", UWindow::kResizable, URect(0, 0, 100, 100));
    large->show();
    large->setSize(UPoint(3000, 2000));
    EXPECT_EQ(large->getSize(), URect(0, 0, 1920, 1080)) << "cut to the desktop";
    large->close();

    struct Move {
        UPoint to;
        UPoint expected;
    };
    const Move moves[] = {
        {{2500, 100}, {1870, 100}}, {{100, 1500}, {100, 1030}}, {{-400, 100}, {0, 100}}, {{100, -40}, {100, 0}},
        {{1000, 500}, {1000, 500}},
    };
    for (const Move& move : moves) {
        window->setPosition(move.to);
        UPoint where;
        window->getPosition(where);
        EXPECT_EQ(where, move.expected) << move.to.x << "," << move.to.y;
    }
    window->close();
}

TEST_F(WindowState, CascadedWindowsStepAndWrap) {
    auto* anchor = new Window("anchor", 0, URect(1700, 850, 1800, 950));
    std::vector<UWindow*> list;
    for (const char* who : {"a", "b", "c"}) list.push_back(new Window(who, 0, URect(0, 0, 100, 100)));
    anchor->cascadeWindows(&list);
    std::vector<std::pair<int32, int32>> places;
    for (UWindow* window : list) places.emplace_back(window->getSize().left, window->getSize().top);
    // From the last to the first, 12 right and 24 down from the anchor; b would
    // pass both limits (1820, 980) and restarts at (24, 24); a follows it.
    EXPECT_EQ(places, (std::vector<std::pair<int32, int32>>{{36, 48}, {24, 24}, {1712, 874}}));
    anchor->close();
    for (UWindow* window : list) window->close();
}

}  // namespace
