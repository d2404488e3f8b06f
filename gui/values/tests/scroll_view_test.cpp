// Scroll views: automatic bars with hysteresis, ranges from steps, the wheel,
// paging, the repaint of a scroll, and the auto-scroller at the edges.
#include "base/cmowned.h"
#include "controls/uscrollvalue.h"
#include "drawing/tests/recordingdevice.h"
#include "values/tests/inputfixture.h"
#include "values/uscroller.h"
#include "values/uscrollview.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int32 kBar = 15;  // the scroll-bar width without a scheme

// A window that draws at once unless it is busy, as a window on screen does.
class DrawingDocument : public RecordingDocument {
public:
    using RecordingDocument::RecordingDocument;
    bool usesDeferredDrawing() override { return isBusy(); }
};

class ScrollViews : public InputTest {
protected:
    ScrollViews() {
        window->setDrawDevice(device);
        window->show();
    }
    ~ScrollViews() override { device->release(); }

    // A scroll view in the window at (0, 0) of the given size.
    UScrollView* open(int32 width, int32 height, int64 style, const URect& contentFrame) {
        content = new UView(contentFrame, "content");
        auto* view = new UScrollView(URect(0, 0, width, height), style, content, 0);
        window->addView(view);
        return view;
    }
    void resizeContent(UScrollView* view, int32 width, int32 height) {
        view->getClipView()->setChildSize(content, URect(0, 0, width, height), false);
    }
    // The scroll values report in the next pass of the loop.
    void deliver() { controller.flushEvents(); }
    int scrollRectCalls() const {
        return int(std::count_if(device->calls.begin(), device->calls.end(),
                                 [](const std::string& call) { return call.rfind("scrollRect", 0) == 0; }));
    }

    RecordingDevice* device = new RecordingDevice;
    DrawingDocument* window = new DrawingDocument("window", URect(0, 0, 800, 800));
    UView* content = nullptr;
};

TEST_F(ScrollViews, AutomaticBarsComeAndGoWithSixteenPixelsOfHysteresis) {
    UScrollView* view = open(290, 200, UScrollView::kAutoHScrollBar, URect(0, 0, 300, 100));
    struct Step {
        int32 contentWidth;
        bool bar;
    };
    for (const Step& step : {Step{300, false}, Step{306, false}, Step{307, true}, Step{295, true}, Step{290, false}}) {
        resizeContent(view, step.contentWidth, 100);
        EXPECT_EQ(view->getHScrollBar() != nullptr, step.bar) << step.contentWidth;
        EXPECT_EQ(view->getClipHeight(), step.bar ? 200 - kBar : 200) << step.contentWidth;
    }
}

TEST_F(ScrollViews, RemovingTheVerticalBarPutsTheContentBackAtTheTop) {
    UScrollView* view = open(200, 100, UScrollView::kHasVScrollBar, URect(0, 0, 185, 1000));
    view->setVScrollPosition(50);
    deliver();
    EXPECT_EQ(content->getSize().top, -50);
    EXPECT_TRUE(view->clearStyle(UScrollView::kHasVScrollBar));
    EXPECT_EQ(view->getVScrollPosition(), 0);
    EXPECT_EQ(content->getSize().top, 0);
    EXPECT_EQ(view->getVScrollBar(), nullptr);
    EXPECT_FALSE(view->clearStyle(UScrollView::kHasVScrollBar));
}

TEST_F(ScrollViews, RangesFollowTheStepsAndTheSizes) {
    struct Case {
        int32 step;
        int32 visible, line, page, maximum;
    };
    const Case cases[] = {{16, 6, 1, 6, 57}, {0, 100, 20, 90, 900}};
    for (const Case& c : cases) {
        UScrollView* view = open(100, 100, 0, URect(0, 0, 100, 1000));
        view->setScrollSteps(0, c.step);
        auto* value = static_cast<UScrollValue*>(view->getVScrollValue());
        EXPECT_EQ(value->getVisibleAmount(), c.visible) << c.step;
        EXPECT_EQ(value->getLineStep(), c.line) << c.step;
        EXPECT_EQ(value->getPageStep(), c.page) << c.step;
        EXPECT_EQ(value->getMax(), c.maximum) << c.step;
        window->removeAllViews();
    }
}

TEST_F(ScrollViews, TheWheelScrollsAFifthOfTheClipPerNotch) {
    struct Case {
        const char* name;
        int32 modifiers, axis, hDistance;
        int32 vAfter, hAfter;
    };
    const Case cases[] = {
        {"vertical", 0, 1, -1, 440, 500},
        {"shift turns it horizontal; the derived step runs the other way", UKeyCode::kShift, 1, -1, 500, 560},
        {"a horizontal axis with a configured distance", 0, 2, 10, 500, 490},
    };
    for (const Case& c : cases) {
        UScrollView* view = open(300, 300, 0, URect(0, 0, 2000, 2000));
        view->setWheelDistances(c.hDistance, -1);
        view->setVScrollPosition(500);
        view->setHScrollPosition(500);
        controller.setKeyModifiers(c.modifiers);
        const CmOwned<FMessage> wheel(new FMessage("Wheel"));
        wheel->putInt("Axis", c.axis);
        wheel->putInt("Distance", 1);
        EXPECT_EQ(view->receiveMessage(wheel.get()), 1) << c.name;
        EXPECT_EQ(view->getVScrollPosition(), c.vAfter) << c.name;
        EXPECT_EQ(view->getHScrollPosition(), c.hAfter) << c.name;
        window->removeAllViews();
    }
    controller.setKeyModifiers(0);
}

TEST_F(ScrollViews, SmallScrollsMovePixelsAndJumpsRedrawTheClip) {
    UScrollView* view = open(200, 200, 0, URect(0, 0, 200, 2000));
    device->calls.clear();
    view->setVScrollPosition(5);
    deliver();
    EXPECT_EQ(scrollRectCalls(), 1);
    EXPECT_EQ(content->getSize().top, -5);
    device->calls.clear();
    view->setVScrollPosition(900);
    deliver();
    EXPECT_EQ(scrollRectCalls(), 0);
    EXPECT_FALSE(device->calls.empty()) << "redrawn at once";
    EXPECT_EQ(content->getSize().top, -900);

    UScrollView* opaque = open(200, 200, UScrollView::kOpaqueContent, URect(0, 0, 200, 2000));
    device->calls.clear();
    opaque->setVScrollPosition(900);
    deliver();
    EXPECT_TRUE(device->calls.empty());
}

TEST_F(ScrollViews, PageKeysAndContextMenusOfTheScrollView) {
    UScrollView* view = open(100, 100, 0, URect(0, 0, 100, 1000));
    auto* inner = new UView(URect(0, 0, 10, 10), "inner");
    content->addView(inner);
    EXPECT_TRUE(inner->onKeyDown(key(UKeyCode::kPageDown)));
    EXPECT_EQ(view->getVScrollPosition(), 90);
    EXPECT_FALSE(inner->onKeyDown(key(UKeyCode::kPageDown, UKeyCode::kShift)));
    EXPECT_FALSE(view->scrollByPage(3));
    const CmOwned<FMessage> menu(new FMessage("ContextMenu"));
    EXPECT_EQ(view->receiveMessage(menu.get()), 0);
    EXPECT_EQ(inner->getScrollView(), view);
}

TEST_F(ScrollViews, ARectangleIsScrolledJustIntoViewOrToTheTop) {
    struct Case {
        const char* name;
        URect rect;  // in the content's coordinates
        bool align;
        int32 position;
    };
    const Case cases[] = {
        {"below: just far enough for its bottom", URect(0, 300, 10, 320), false, 120},
        {"below with align: its top at the top", URect(0, 300, 10, 320), true, 300},
        {"already visible: nothing", URect(0, 50, 10, 60), false, 0},
        {"larger than the area and covering it: nothing", URect(0, -10, 10, 900), false, 0},
    };
    for (const Case& c : cases) {
        UScrollView* view = open(200, 200, 0, URect(0, 0, 200, 1000));
        EXPECT_EQ(content->scrollRectVisible(c.rect, c.align), c.position != 0) << c.name;
        deliver();
        EXPECT_EQ(view->getVScrollPosition(), c.position) << c.name;
        window->removeAllViews();
    }
}

// Steps one position in the asked direction.
class StepByOne : public UScrollValue::AutoScroll {
public:
    int32 adjust(int32 position, int32 direction) override {
        if (direction == 2) return position + 1;
        if (direction == 1) return position - 1;
        return position;
    }
};

TEST_F(ScrollViews, TheAutoScrollerGrowsWithHowFarTheMouseReaches) {
    UScrollView* view = open(200, 200, 0, URect(0, 0, 200, 2000));
    view->setVScrollPosition(100);
    // A view under the content, so the scroll view is found two levels up.
    UScroller scroller(20);
    struct Case {
        int32 mouseY;  // global; the visible area ends at 200
        int32 delta;
    };
    for (const Case& c : {Case{195, 15}, Case{230, 50}, Case{100, 0}}) {
        plat::ui::setHeadlessMouse({50, double(c.mouseY)}, 0);
        EXPECT_EQ(scroller.computeScroll(content), c.delta != 0) << c.mouseY;
        EXPECT_EQ(scroller.getVDelta(), c.delta) << c.mouseY;
    }
    plat::ui::setHeadlessMouse({50, 195}, 0);
    ASSERT_TRUE(scroller.computeScroll(content));
    scroller.applyScroll();
    EXPECT_EQ(view->getVScrollPosition(), 115);
    EXPECT_EQ(content->getSize().top, -115);
}

TEST_F(ScrollViews, TheAutoScrollerMeasuresOnTheGrandparentAndPacesItsSteps) {
    UScrollView* view = open(200, 200, 0, URect(0, 0, 200, 2000));
    auto* group = new UView(URect(0, 0, 200, 2000), "group");
    content->addView(group);
    auto* leaf = new UView(URect(0, 0, 200, 2000), "leaf");
    group->addView(leaf);
    StepByOne stepper;
    static_cast<UScrollValue*>(view->getVScrollValue())->setAutoScroll(&stepper);
    view->setVScrollPosition(100);
    UScroller scroller(20);
    plat::ui::setHeadlessMouse({50, 200}, 0);
    EXPECT_TRUE(scroller.computeScroll(leaf));
    EXPECT_EQ(scroller.getScrollView(), view);
    EXPECT_EQ(scroller.getVDelta(), 21);
    clock.advanceMs(10);
    EXPECT_FALSE(scroller.computeScroll(leaf)) << "the next step is not due yet";
    clock.advanceMs(60);
    EXPECT_TRUE(scroller.computeScroll(leaf));
}

}  // namespace
