// The view tree: ownership of children, minimal invalidation when a view
// changes size, child layout by attach bits, fitting to the children,
// visibility and the focus view going with its view.
#include "controls/ucontrol.h"
#include "drawing/tests/recordingdevice.h"
#include "drawing/udrawport.h"
#include "storage/uieventcollection.h"
#include "values/tests/controllerfixture.h"
#include "values/tests/viewtree.h"

#include <gtest/gtest.h>

namespace {

class ViewTree : public testing::Test {
protected:
    ~ViewTree() override { delete window; }

    // A shown window at the origin; its client area is its frame.
    RecordingWindow* window = new RecordingWindow(URect(0, 0, 500, 500));
};

TEST_F(ViewTree, AddingHandsTheReferenceOverAndRemovingGivesItBack) {
    bool keptDestroyed = false, removedDestroyed = false;
    auto* parent = new ProbeView(URect(0, 0, 100, 100));
    auto* kept = new ProbeView(URect(0, 0, 10, 10), &keptDestroyed);
    auto* removed = new ProbeView(URect(0, 0, 10, 10), &removedDestroyed);
    EXPECT_TRUE(parent->addView(kept));
    EXPECT_TRUE(parent->addView(removed));
    EXPECT_EQ(kept->getRefCount(), 1);
    EXPECT_TRUE(parent->removeView(removed));
    EXPECT_FALSE(parent->removeView(removed));
    EXPECT_EQ(removed->getParent(), nullptr);
    parent->release();
    EXPECT_TRUE(keptDestroyed);
    EXPECT_FALSE(removedDestroyed);
    removed->release();
    EXPECT_TRUE(removedDestroyed);
}

TEST_F(ViewTree, ChildOrderAndTreeQueries) {
    auto* parent = new UView(URect(0, 0, 100, 100), "parent");
    auto* a = new UView(URect(0, 0, 10, 10), "a");
    auto* b = new UView(URect(0, 0, 10, 10), "b");
    auto* c = new UView(URect(0, 0, 10, 10), "c");
    parent->addView(a);
    parent->addView(c);
    EXPECT_TRUE(parent->insertView(1, b));
    EXPECT_FALSE(parent->insertView(5, nullptr));
    EXPECT_FALSE(parent->insertView(-1, a));
    EXPECT_EQ(parent->indexOfChild(b), 1);
    EXPECT_EQ(parent->nextChild(b), c);
    EXPECT_EQ(parent->previousChild(a), nullptr);
    EXPECT_TRUE(parent->bringToFront(a));
    EXPECT_EQ(parent->getLastChild(), a);
    EXPECT_TRUE(parent->sendToBack(c));
    EXPECT_EQ(parent->getFirstChild(), c);
    window->addView(parent);
    EXPECT_EQ(a->getTreeDepth(), 2);
    EXPECT_TRUE(a->isDescendantOf(window));
    EXPECT_TRUE(window->containsView(a));
    EXPECT_EQ(a->findAncestorOfClass("UView"), parent);
    EXPECT_EQ(a->getWindow(), window);
}

struct StripCase {
    const char* name;
    URect newFrame;
    int32 border;
    std::vector<URect> invalidated;
};

TEST_F(ViewTree, ASizeChangeInvalidatesOnlyTheUncoveredStrips) {
    const URect old(10, 10, 50, 50);
    const StripCase cases[] = {
        {"both shrink", {10, 10, 40, 30}, 0, {{39, 10, 50, 50}, {10, 29, 40, 50}}},
        {"both grow", {10, 10, 60, 70}, 0, {{49, 10, 60, 70}, {10, 49, 50, 70}}},
        {"right shrinks, bottom grows", {10, 10, 40, 70}, 0, {{39, 10, 50, 50}, {10, 49, 40, 70}}},
        {"right grows, bottom shrinks", {10, 10, 60, 30}, 0, {{49, 10, 60, 30}, {10, 29, 50, 50}}},
        {"only wider", {10, 10, 60, 50}, 0, {{49, 10, 60, 50}}},
        {"same rectangle", {10, 10, 50, 50}, 0, {}},
        {"the border widens the strip", {10, 10, 60, 50}, 3, {{46, 10, 60, 50}}},
        {"moved", {20, 10, 60, 50}, 0, {{10, 10, 50, 50}, {20, 10, 60, 50}}},
    };
    for (const StripCase& c : cases) {
        auto* view = new ProbeView(old, nullptr, c.border);
        window->addView(view);
        window->invalidated.clear();
        EXPECT_TRUE(view->setSize(c.newFrame, true));
        EXPECT_EQ(window->invalidated, c.invalidated) << c.name;
        EXPECT_EQ(view->getSize(), c.newFrame) << c.name;
        window->removeView(view);
        view->release();
    }
}

struct AttachCase {
    const char* name;
    int16 attach;
    URect expected;
};

TEST_F(ViewTree, ChildrenFollowTheirAttachedEdges) {
    // The parent grows by 50 across and 20 down.
    const AttachCase cases[] = {
        {"left and right stretch", 0x500, {10, 10, 80, 30}},
        {"right only moves", 0x400, {60, 10, 80, 30}},
        {"left only stays", 0x100, {10, 10, 30, 30}},
        {"none stays", 0, {10, 10, 30, 30}},
        {"top and bottom stretch", 0xA00, {10, 10, 30, 50}},
        {"bottom only moves", 0x800, {10, 30, 30, 50}},
        {"all edges", 0xF00, {10, 10, 80, 50}},
    };
    for (const AttachCase& c : cases) {
        auto* parent = new ProbeView(URect(0, 0, 100, 100));
        auto* child = new ProbeView(URect(10, 10, 30, 30));
        child->setAttach(c.attach);
        parent->addView(child);
        parent->setSize(URect(0, 0, 150, 120), false);
        EXPECT_EQ(child->getSize(), c.expected) << c.name;
        EXPECT_EQ(parent->codes.back(), UView::kChildrenLaidOut) << c.name;
        parent->release();
    }
}

TEST_F(ViewTree, RelayoutAlwaysAndNoChildLayout) {
    auto* parent = new ProbeView(URect(0, 0, 100, 100));
    auto* steady = new ProbeView(URect(10, 10, 30, 30));
    auto* moving = new ProbeView(URect(10, 10, 30, 30));
    steady->setRelayoutAlways(true);
    moving->setAttach(0x400);
    parent->addView(steady);
    parent->addView(moving);
    parent->setSize(URect(0, 0, 150, 100), false);
    EXPECT_EQ(steady->layouts, 1) << "unchanged frame, still laid out";
    EXPECT_EQ(steady->getSize(), URect(10, 10, 30, 30));
    EXPECT_EQ(moving->getSize(), URect(60, 10, 80, 30));

    parent->setNoChildLayout(true);
    parent->codes.clear();
    parent->setSize(URect(0, 0, 200, 100), false);
    EXPECT_EQ(moving->getSize(), URect(60, 10, 80, 30));
    EXPECT_EQ(steady->layouts, 1);
    EXPECT_EQ(parent->codes, std::vector<int32>{UView::kChildrenLaidOut});
    parent->release();
}

TEST_F(ViewTree, SizeToChildrenMeasuresFromTheClientOrigin) {
    struct Case {
        int32 horizontal, vertical;
        URect expected;
    };
    const Case cases[] = {
        {-1, -1, {5, 5, 105, 105}},
        {0, 0, {5, 5, 75, 45}},
        {5, -1, {5, 5, 80, 105}},
    };
    for (const Case& c : cases) {
        auto* parent = new ProbeView(URect(5, 5, 105, 105));
        parent->addView(new UView(URect(10, 10, 30, 40), "a"));
        parent->addView(new UView(URect(50, 5, 70, 20), "b"));
        window->addView(parent);
        parent->sizeToChildren(c.horizontal, c.vertical);
        EXPECT_EQ(parent->getSize(), c.expected) << c.horizontal << " " << c.vertical;
        window->removeView(parent);
        parent->release();
    }
}

TEST_F(ViewTree, InvalidationIsClippedToTheVisiblePartInWindowCoordinates) {
    auto* outer = new UView(URect(100, 100, 150, 150), "outer");
    auto* inner = new UView(URect(30, 30, 80, 80), "inner");
    outer->addView(inner);
    URect visible;
    EXPECT_FALSE(inner->invalidateRect(URect(0, 0, 5, 5)));
    window->addView(outer);
    window->invalidated.clear();
    EXPECT_TRUE(inner->getVisibleRect(visible));
    EXPECT_EQ(visible, URect(0, 0, 20, 20));
    inner->invalidate();
    EXPECT_EQ(window->invalidated, std::vector<URect>{URect(130, 130, 150, 150)});
    UPoint p(1, 2);
    EXPECT_EQ(inner->clientToWindow(p), UPoint(131, 132));
    EXPECT_EQ(inner->windowToClient(p), UPoint(1, 2));
    inner->hide();
    EXPECT_FALSE(inner->isShown());
    EXPECT_FALSE(inner->invalidateRect(URect(0, 0, 5, 5)));
}

TEST_F(ViewTree, EnablingReachesControlsThroughTheirOwnSetEnabled) {
    auto* group = new UView(URect(0, 0, 100, 100), "group");
    auto* nested = new UView(URect(0, 0, 50, 50), "nested");
    auto* control = new UControl(URect(0, 0, 10, 10), nullptr);
    nested->addView(control);
    group->addView(nested);
    group->enableChildren(false);
    EXPECT_TRUE(control->getFlags() & UView::kDisabled);
    EXPECT_FALSE(nested->getFlags() & UView::kDisabled);
    group->release();
}

// Fills its whole client area and says which rectangle it was asked for.
class FillingView : public UView {
public:
    using UView::UView;
    bool draw(const URect& update) override {
        UDrawPort port(this);
        port.drawString(getTitle(), UPoint(update.left, update.top));
        URect bounds;
        getClientBounds(bounds);
        port.fillRect(bounds);
        return UView::draw(update);
    }
};

TEST_F(ViewTree, DrawingPaintsTheVisibleChildrenBottomFirstInTheirOwnCoordinates) {
    auto* device = new RecordingDevice;
    window->setDrawDevice(device);
    window->addView(new FillingView(URect(10, 10, 60, 60), "low"));
    window->addView(new FillingView(URect(40, 40, 90, 90), "high"));
    auto* hidden = new FillingView(URect(0, 0, 100, 100), "hidden");
    window->addView(hidden);
    hidden->hide();
    auto* elsewhere = new FillingView(URect(300, 300, 310, 310), "elsewhere");
    window->addView(elsewhere);
    device->calls.clear();
    EXPECT_TRUE(window->draw(URect(0, 0, 50, 50)));
    std::vector<std::string> drawn;
    for (const std::string& call : device->calls)
        if (call.rfind("drawString", 0) == 0 || call.rfind("fillRect", 0) == 0) drawn.push_back(call);
    const std::vector<std::string> expected = {"drawString low 10 10", "fillRect 10 10 60 60",
                                               "drawString high 40 40", "fillRect 40 40 90 90"};
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(device->clip, URect(0, 0, 1000, 1000)) << "every port restored the clip";
    device->release();
}

TEST_F(ViewTree, ACloneCopiesTheViewButNotItsPlaceInTheTree) {
    auto* device = new RecordingDevice;
    auto* view = new UView(URect(5, 5, 25, 35), "title");
    view->setTooltip("tip");
    view->setAttach(0x500);
    view->setDrawDevice(device);
    view->addView(new UView(URect(0, 0, 1, 1), "child"));
    window->addView(view);
    UView* copy = view->clone();
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_EQ(copy->countChildren(), 0);
    EXPECT_EQ(copy->getSize(), view->getSize());
    EXPECT_EQ(copy->getFlags(), view->getFlags());
    EXPECT_STREQ(copy->getTitle(), "title");
    EXPECT_TRUE(copy->hasTooltip());
    EXPECT_EQ(device->getRefCount(), 3);
    copy->release();
    EXPECT_EQ(device->getRefCount(), 2);
    device->release();
}

TEST_F(ViewTree, AGoingViewReleasesItsEventHandler) {
    auto* view = new UView(URect(0, 0, 10, 10), "handled");
    auto* handler = new URect;
    UIEventCollection::instance()->setHandler(view, handler);
    UIEventCollection::instance()->setCurrentView(view);
    EXPECT_EQ(handler->getRefCount(), 2);
    view->release();
    EXPECT_EQ(handler->getRefCount(), 1);
    EXPECT_EQ(UIEventCollection::instance()->getCurrentView(), nullptr);
    handler->release();
}

class ViewFocus : public ControllerTest {};

TEST_F(ViewFocus, TheControllerAndTheWindowForgetADestroyedFocusView) {
    RecordingWindow window(URect(0, 0, 100, 100));
    auto* view = new UView(URect(0, 0, 10, 10), "focus");
    window.addView(view);
    controller.setFocusView(view);
    ASSERT_EQ(controller.getFocusView(), view);
    window.removeView(view);
    view->release();
    EXPECT_EQ(controller.getFocusView(), nullptr);
    EXPECT_EQ(window.getFocusView(), nullptr);
}

}  // namespace
