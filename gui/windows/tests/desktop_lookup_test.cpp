// The desktop: look-ups by title, controller, name and class, closing the
// windows of a class, and broadcasts while recipients open and close windows.
#include "base/fmessage.h"
#include "platform/testkit/manualclock.h"
#include "values/icontroller.h"
#include "values/ucontroller.h"
#include "windows/udesktop.h"
#include "windows/uwindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> received;

class Window : public UWindow {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(Window, UWindow)

public:
    explicit Window(const char* title) : UWindow(URect(0, 0, 100, 100), 0, title) {}
    int32 receiveMessage(FMessage* message) override {
        received.emplace_back(getTitle());
        if (onMessage) onMessage();
        return UWindow::receiveMessage(message);
    }
    std::function<void()> onMessage;
};

// A window that never leaves the desktop.
class StubbornWindow : public UWindow {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(StubbornWindow, UWindow)

public:
    StubbornWindow() : UWindow(URect(0, 0, 10, 10), 0, "stubborn") {}
    void close() override { ++closes; }
    int closes = 0;
};

class NoController : public IController {
public:
    UValue* getValue(const char*) override { return nullptr; }
};

class DesktopLookups : public testing::Test {
protected:
    void SetUp() override { received.clear(); }

    ManualClock clock;
    UController controller{0};
    UDesktop* desktop = controller.getDesktop();
};

TEST_F(DesktopLookups, FindWindowsByTitleControllerNameAndClass) {
    NoController owner;
    auto* first = new Window("Mixer");
    auto* second = new Window("Mixer");
    second->setController(&owner);
    second->setName("MixerConsole");
    EXPECT_EQ(desktop->findWindowByTitle("Mixer"), second) << "front first";
    EXPECT_EQ(desktop->findWindowByTitle(nullptr), nullptr);
    EXPECT_EQ(desktop->findWindowByController(&owner), second);
    EXPECT_EQ(desktop->findWindowByName("MixerConsole"), second);
    EXPECT_EQ(desktop->findWindowByName("Window"), first) << "the class name without a name";
    EXPECT_EQ(desktop->findWindowOfClass("Window"), second);
    EXPECT_EQ(desktop->findWindowOfClass("UDialog"), nullptr);
    second->setController(nullptr);
    EXPECT_TRUE(desktop->closeWindowsOfClass("Window"));
    EXPECT_EQ(desktop->countWindows(), 0);
    EXPECT_FALSE(desktop->closeWindowsOfClass("Window"));
}

TEST_F(DesktopLookups, ClosingWindowsOfAClassEndsAfterAThousandPasses) {
    auto* stubborn = new StubbornWindow;
    EXPECT_TRUE(desktop->closeWindowsOfClass("StubbornWindow"));
    EXPECT_EQ(stubborn->closes, 1000);
    stubborn->UWindow::close();
}

TEST_F(DesktopLookups, ABroadcastReachesTheWindowsOpenWhenItStarts) {
    auto* last = new Window("last");
    auto* middle = new Window("middle");
    auto* first = new Window("first");
    Window* opened = nullptr;
    first->onMessage = [&] {
        middle->close();
        opened = new Window("opened");
    };
    FMessage message("Ping");
    EXPECT_EQ(desktop->receiveMessage(&message), 1);
    EXPECT_EQ(received, (std::vector<std::string>{"first", "last"}))
        << "a closed window is skipped, a new one missed";
    first->close();
    last->close();
    opened->close();
}

}  // namespace
