// The view side of input: presses down the tree with focus on a plain left
// click, hit tests, pushing siblings aside, storing and restoring a layout,
// and the child searches.
#include "base/cmarray.h"
#include "base/fattributes.h"
#include "controls/ukeycode.h"
#include "values/tests/controllerfixture.h"
#include "values/tests/viewtree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
// The controller resolves the standard fonts at its start.
#include "platform/testkit/fontlibrarysuppressions.h"

namespace {

std::vector<std::string> pressJournal;

// A view that takes presses when it is told to, and records them.
class PressView : public UView {
public:
    PressView(const char* name, const URect& frame, bool takes = true, int32 border = 0)
        : UView(frame, name), takes(takes), border(border) {
        updateClientRect();
    }
    void updateClientRect() override {
        clientRect = URect(border, border, size.getWidth() - border, size.getHeight() - border);
    }
    bool onMouseDown(const UPoint& where) override {
        pressJournal.push_back(std::string(getTitle()) + " down " + std::to_string(where.x) + "," +
                               std::to_string(where.y));
        return UView::onMouseDown(where) || takes;
    }
    bool onFrameMouseDown(const UPoint& where) override {
        pressJournal.push_back(std::string(getTitle()) + " frame " + std::to_string(where.x) + "," +
                               std::to_string(where.y));
        return true;
    }
    bool takes;
    int32 border;
};

class ViewInput : public ControllerTest {
protected:
    ViewInput() {
        pressJournal.clear();
        window->show();
    }
    ~ViewInput() override { window->close(); }

    template <class View, class... Args>
    View* add(UView* parent, Args&&... args) {
        auto* view = new View(std::forward<Args>(args)...);
        parent->addView(view);
        return view;
    }

    UDocWindow* window = new UDocWindow(URect(100, 100, 500, 400), 0, "doc");
};

TEST_F(ViewInput, PressesGoToTheTopmostTakerInItsClientCoordinates) {
    struct Case {
        const char* name;
        bool topTakes;
        bool topDisabled;
        UPoint where;
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        {"the topmost child takes it", true, false, {20, 20}, {"top down 5,5"}},
        {"a declining child passes it underneath", false, false, {20, 20}, {"top down 5,5", "bottom down 20,20"}},
        {"a disabled child is skipped", true, true, {20, 20}, {"bottom down 20,20"}},
        {"a press on a border reaches the frame", true, false, {11, 11}, {"top frame 1,1"}},
    };
    for (const Case& c : cases) {
        pressJournal.clear();
        auto* bottom = add<PressView>(window, "bottom", URect(0, 0, 100, 100));
        auto* top = add<PressView>(window, "top", URect(10, 10, 60, 60), c.topTakes, 5);
        top->setEnabled(!c.topDisabled);
        EXPECT_TRUE(window->onMouseDown(c.where)) << c.name;
        EXPECT_EQ(pressJournal, c.journal) << c.name;
        window->removeAllViews();
        (void)bottom;
    }
}

TEST_F(ViewInput, ADisabledViewOrOneWithoutChildrenPassesNothingOn) {
    auto* leaf = add<UView>(window, URect(0, 0, 50, 50), "leaf");
    EXPECT_FALSE(leaf->onMouseDown(UPoint(5, 5)));
    add<PressView>(window, "child", URect(0, 0, 50, 50));
    window->setEnabled(false);
    EXPECT_FALSE(window->onMouseDown(UPoint(5, 5)));
    EXPECT_TRUE(pressJournal.empty());
}

TEST_F(ViewInput, OnlyAPlainLeftClickMovesTheFocus) {
    struct Case {
        const char* name;
        int16 buttons;
        bool focusInner;
        UPoint where;
        const char* focusAfter;  // "group", "inner" or "none"
    };
    const Case cases[] = {
        {"left click focuses", 1, false, {60, 60}, "group"},
        {"right click does not", 4, false, {60, 60}, "none"},
        {"left with another button does not", 5, false, {60, 60}, "none"},
        {"a click inside the focused descendant keeps it", 1, true, {25, 25}, "inner"},
        {"a click beside the focused descendant moves it", 1, true, {90, 90}, "group"},
    };
    for (const Case& c : cases) {
        auto* group = add<PressView>(window, "group", URect(0, 0, 100, 100));
        group->setWantsFocus(true);
        auto* inner = add<PressView>(group, "inner", URect(20, 20, 40, 40));
        inner->setWantsFocus(true);
        controller.clearFocusView();
        if (c.focusInner) controller.setFocusView(inner);
        controller.setEventMouseButtons(c.buttons);
        window->onMouseDown(c.where);
        const UView* focus = controller.getFocusView();
        const char* now = focus == group ? "group" : focus == inner ? "inner" : "none";
        EXPECT_STREQ(now, c.focusAfter) << c.name;
        window->removeAllViews();
    }
}

TEST_F(ViewInput, HitTestsAndCollectingViewsUnderAPoint) {
    auto* outer = add<UView>(window, URect(10, 10, 110, 110), "outer");
    auto* inner = add<UView>(outer, URect(0, 0, 50, 50), "inner");
    auto* hidden = add<UView>(window, URect(0, 0, 200, 200), "hidden");
    hidden->hide();
    EXPECT_EQ(window->findViewAt(UPoint(300, 300), true), window);
    EXPECT_EQ(window->findViewAt(UPoint(20, 20), false), outer);
    EXPECT_EQ(window->findViewAt(UPoint(20, 20), true), inner);
    CmArray views(0, 4);
    window->collectViewsAt(UPoint(20, 20), &views, true);
    ASSERT_EQ(views.size(), 3);
    EXPECT_EQ(views.at(0), window);
    EXPECT_EQ(views.at(1), outer);
    EXPECT_EQ(views.at(2), inner);
}

// Siblings of a 20-wide child at x 100 in a row; "S" is attached left and right.
TEST_F(ViewInput, InsertingAndRemovingPushesTheSiblingsInTheDirection) {
    struct Case {
        const char* name;
        bool stretchMiddle;
        std::vector<int32> leftsAfterInsert;
    };
    const Case cases[] = {
        {"plain siblings move by width plus amount", false, {125, 155, 205}},
        {"a stretching sibling shrinks and shields those beyond", true, {125, 155, 180}},
    };
    for (const Case& c : cases) {
        std::vector<UView*> row;
        for (int32 left : {100, 130, 180}) row.push_back(add<UView>(window, URect(left, 0, left + 20, 20), "s"));
        if (c.stretchMiddle) {
            row[1]->setSize(URect(130, 0, 170, 20), false);
            row[1]->setAttach(UView::kAttachLeft | UView::kAttachRight);
        }
        auto* child = new UView(URect(100, 0, 120, 20), "new");
        EXPECT_TRUE(window->insertViewAndShift(child, 5, 2)) << c.name;
        std::vector<int32> lefts;
        for (UView* view : row) lefts.push_back(view->getSize().left);
        EXPECT_EQ(lefts, c.leftsAfterInsert) << c.name;
        EXPECT_TRUE(window->removeViewAndShift(child, 0, 2)) << c.name;
        child->release();  // given back by the removal
        EXPECT_EQ(row[0]->getSize().left, 100) << c.name;
        window->removeAllViews();
    }
}

TEST_F(ViewInput, InsertingWhereNoSiblingTouchesOnlyAdds) {
    auto* far = add<UView>(window, URect(200, 0, 220, 20), "far");
    auto* child = new UView(URect(0, 0, 20, 20), "new");
    EXPECT_TRUE(window->insertViewAndShift(child, 5, 2));
    EXPECT_EQ(far->getSize().left, 200);
    EXPECT_EQ(child->getParent(), window);
}

// A view stored with the layout, whose attribute form is one number.
class StoredView : public UView {
public:
    StoredView(const URect& frame, int64 value) : UView(frame, "stored"), value(value) {
        setFlag(kStoredWithLayout, true);
    }
    bool storeAttributes(FAttributes* attributes) const override { return attributes->setInt("Value", value); }
    bool restoreAttributes(FAttributes* attributes) override { return attributes->getInt("Value", value); }
    int64 value;
};

TEST_F(ViewInput, LayoutsRoundTripBreadthFirstWithTheirDepths) {
    auto* panel = add<UView>(window, URect(0, 0, 200, 200), "panel");
    auto* group = add<UView>(panel, URect(0, 0, 100, 100), "group");
    auto* deep = add<StoredView>(group, URect(0, 0, 10, 10), 2);
    auto* shallow = add<StoredView>(panel, URect(100, 0, 110, 10), 1);
    FAttributes stored;
    ASSERT_TRUE(panel->storeLayout(&stored));
    ASSERT_EQ(stored.queueItemCount("SubViews"), 2);
    FAttributes* first = stored.unqueueAttributes("SubViews");
    int32 depth = 0;
    EXPECT_TRUE(first->getInt32("View Depth", depth));
    EXPECT_EQ(depth, 2);  // breadth first: the panel's own child comes first
    first->release();
    stored.rewind();

    shallow->value = deep->value = 0;
    EXPECT_TRUE(panel->restoreLayout(&stored));
    EXPECT_EQ(shallow->value, 1);
    EXPECT_EQ(deep->value, 2);
}

TEST_F(ViewInput, ACountOrDepthMismatchLeavesTheSubViewsAndPutsTheFrameBack) {
    auto* panel = add<UView>(window, URect(0, 0, 200, 200), "panel");
    auto* first = add<StoredView>(panel, URect(0, 0, 10, 10), 1);
    auto* second = add<StoredView>(panel, URect(20, 0, 30, 10), 2);
    const auto entry = [](int64 value, int32 depth) {
        auto* attributes = new FAttributes;
        attributes->setInt("Value", value);
        attributes->setInt("View Depth", depth);
        return attributes;
    };
    URect storedFrame(0, 0, 300, 300);
    FAttributes tooFew;
    tooFew.storeObjectAttributes("FrameRect", &storedFrame);
    tooFew.queueAttributes("SubViews", entry(7, 2));
    EXPECT_TRUE(panel->restoreLayout(&tooFew));
    EXPECT_EQ(first->value, 1);
    EXPECT_EQ(panel->getSize(), URect(0, 0, 200, 200));

    FAttributes wrongDepth;
    wrongDepth.storeObjectAttributes("FrameRect", &storedFrame);
    wrongDepth.queueAttributes("SubViews", entry(7, 2));
    wrongDepth.queueAttributes("SubViews", entry(8, 9));
    EXPECT_TRUE(panel->restoreLayout(&wrongDepth));
    EXPECT_EQ(first->value, 7);
    EXPECT_EQ(second->value, 2);

    FAttributes noFrame;
    EXPECT_FALSE(panel->restoreLayout(&noFrame));
}

TEST_F(ViewInput, DescendantSearchesWalkChildrenBeforeParentsAndSkipWhatComesFirst) {
    auto* a = add<UView>(window, URect(0, 0, 10, 10), "a");
    auto* a1 = add<UView>(a, URect(0, 0, 5, 5), "a1");
    auto* b = add<UView>(window, URect(20, 0, 30, 10), "b");
    const auto any = [](UView*) { return true; };
    EXPECT_EQ(window->findDescendantWhere(any), a1);
    EXPECT_EQ(window->findDescendantWhereReverse(any), b);
    EXPECT_EQ(window->findDescendantAfterWhere(a1, any), a);
    EXPECT_EQ(window->findDescendantAfterWhere(a, any), b);
    EXPECT_EQ(window->findDescendantBeforeWhere(b, any), a1);
    EXPECT_EQ(window->findChildAfterWhere(a, any), b);
    EXPECT_EQ(window->findChildBeforeWhere(a, any), nullptr);
    EXPECT_EQ(window->findChild([&](UView* v) { return v == a1; }, false), nullptr);
    EXPECT_EQ(window->findChild([&](UView* v) { return v == a1; }, true), a1);
    CmArray found(0, 4);
    window->collectChildrenOfClass("UView", &found, true);
    EXPECT_EQ(found.size(), 3);
}

}  // namespace
