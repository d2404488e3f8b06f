// Screen devices on a window: drawing through a port reaches the window's
// pixels; adopted contexts stay balanced; screens begun in the idle pass
// live until the pass ends; a window that goes first leaves none dangling.
#include "drawing/udrawport.h"
#include "drawing/uscreen.h"
#include "drawing/tests/recordingcanvas.h"
#include "platform/ui/window.h"
#include "values/uview.h"
#include "windows/uwindow.h"

#include <gtest/gtest.h>

namespace {

class ScreenFixture : public testing::Test {
protected:
    ScreenFixture() { window->createPlatformWindow(); }
    ~ScreenFixture() override {
        if (window) window->release();
    }

    uint32 pixel(int32 x, int32 y) { return window->getPlatformWindow()->contentImage().pixel(x, y); }

    UWindow* window = new UDocWindow(URect(100, 100, 160, 140), 0, "screens");
};

TEST_F(ScreenFixture, ViewsDrawIntoTheWindowThroughAScreenDevice) {
    {
        UDrawPort port(window);
        ASSERT_NE(port.getDevice(), nullptr);
        EXPECT_TRUE(port.getDevice()->isTypeOf("UScreen"));
        EXPECT_EQ(window->getCurrentScreen(), port.getDevice());
        port.setBrush(12);
        port.fillRect(URect(2, 3, 6, 5));
    }
    EXPECT_EQ(window->getCurrentScreen(), nullptr);
    EXPECT_EQ(pixel(2, 3), 0xFFFF0000u);
    EXPECT_EQ(pixel(5, 4), 0xFFFF0000u);
    EXPECT_EQ(pixel(6, 4), 0u);
    EXPECT_EQ(pixel(1, 3), 0u);
}

TEST_F(ScreenFixture, AWindowHandsOutItsCurrentScreenWithANewReference) {
    UPoint origin;
    UDrawDevice* first = window->getDrawDevice(origin);
    UDrawDevice* again = window->getDrawDevice(origin);
    EXPECT_EQ(first, again);
    EXPECT_EQ(first->getRefCount(), 2);
    again->decRef();
    first->decRef();
    EXPECT_EQ(window->getCurrentScreen(), nullptr);
}

TEST_F(ScreenFixture, AnAdoptedContextIsLeftAsItWasFound) {
    RecordingCanvas canvas;
    {
        UScreen screen(window, &canvas);
        EXPECT_FALSE(screen.isContextBegunHere());
        EXPECT_EQ(screen.getContext(), &canvas);
        screen.beginDraw();
        screen.setClipRect(URect(0, 0, 10, 10));
        screen.setBrush(3);
        screen.fillRect(URect(0, 0, 5, 5));
        screen.endDraw();
        UScreen* copy = screen.clone();
        EXPECT_EQ(copy->getContext(), &canvas);
        copy->release();
    }
    int32 depth = 0;
    for (const std::string& line : canvas.calls) {
        if (line == "save") ++depth;
        if (line == "restore") --depth;
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(window->getCurrentScreen(), nullptr);
}

TEST_F(ScreenFixture, ScreensBegunInTheIdlePassLiveUntilItEnds) {
    UScreen::setIdlePassRunning(true);
    auto* first = new UScreen(window, nullptr);
    auto* second = new UScreen(window, nullptr);
    EXPECT_TRUE(first->isContextBegunHere());
    ASSERT_NE(first->getContext(), nullptr);
    EXPECT_EQ(UScreen::countDeferred(), 2);
    first->release();
    second->release();
    EXPECT_EQ(window->getCurrentScreen(), second);  // still held by the pass
    UScreen::setIdlePassRunning(false);
    UScreen::releaseDeferred();
    EXPECT_EQ(UScreen::countDeferred(), 0);
    EXPECT_EQ(window->getCurrentScreen(), nullptr);

    // Outside the pass the last holder's release ends it at once.
    auto* outside = new UScreen(window, nullptr);
    EXPECT_EQ(UScreen::countDeferred(), 0);
    outside->release();
    EXPECT_EQ(window->getCurrentScreen(), nullptr);
}

TEST_F(ScreenFixture, AWindowThatGoesFirstDetachesItsScreens) {
    UScreen::setIdlePassRunning(true);
    auto* deferred = new UScreen(window, nullptr);
    deferred->release();
    UScreen::setIdlePassRunning(false);
    auto* held = new UScreen(window, nullptr);
    window->release();
    window = nullptr;
    for (UScreen* screen : {deferred, held}) {
        EXPECT_EQ(screen->getWindow(), nullptr);
        EXPECT_EQ(screen->getOwner(), nullptr);
        EXPECT_EQ(screen->getContext(), nullptr);
    }
    held->setBrush(12);
    held->fillRect(URect(0, 0, 5, 5));
    held->scrollRect(URect(0, 0, 5, 5), UPoint(1, 1));
    held->release();
    UScreen::releaseDeferred();
}

TEST_F(ScreenFixture, APortOnANewScreenIsClippedToTheView) {
    UView* view = new UView(URect(5, 5, 25, 15), "dragged");
    window->addView(view);
    {
        UDrawPort port(view, UDrawPort::OnNewScreen{});
        ASSERT_NE(port.getDevice(), nullptr);
        EXPECT_TRUE(port.getDevice()->isTypeOf("UScreen"));
        EXPECT_EQ(window->getCurrentScreen(), port.getDevice());
        URect clip;
        port.getDevice()->getClipRect(clip);
        EXPECT_EQ(clip, view->getClientRect());
    }
    EXPECT_EQ(window->getCurrentScreen(), nullptr);
}

TEST(Screen, ABareScreenHasNoContextAndIsItsWindowsScreen) {
    auto* window = new UDocWindow(URect(0, 0, 10, 10), 0, "bare");
    {
        UScreen screen(window);
        EXPECT_EQ(screen.getContext(), nullptr);
        EXPECT_TRUE(screen.isContextBegunHere());
        EXPECT_EQ(window->getCurrentScreen(), &screen);
        for (const char* name : {"UScreen", "UPhysicalDrawDevice", "UDrawDevice", "CmObject"})
            EXPECT_TRUE(screen.isTypeOf(name)) << name;
        EXPECT_STREQ(screen.getClassName(), "UScreen");
    }
    EXPECT_EQ(window->getCurrentScreen(), nullptr);
    // Without a platform window nothing can be begun.
    auto* unbegun = new UScreen(window, nullptr);
    EXPECT_EQ(unbegun->getContext(), nullptr);
    unbegun->release();
    window->release();
}

}  // namespace
