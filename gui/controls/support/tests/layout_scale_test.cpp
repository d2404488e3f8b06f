#include "controls/support/uscale.h"
#include "testsupport/recordingtarget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

struct Item {
    int32 index, size;
};

UScale* scaleWithTabs(std::vector<Item> items) {
    auto* scale = new UScale(1.0, 0.5, 2.0);
    for (const Item& item : items) scale->setItemSize(item.index, item.size);
    return scale;
}

// Counts the reports and the zoom-factor flag seen during each.
class ScaleWatcher : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(ScaleWatcher, CmObject)

public:
    void update(CmObject* sender, int32 code) override {
        if (code != 1) return;
        scaleChanged.push_back((static_cast<UScale*>(sender)->getFlags() & UScale::kScaleChanged) != 0);
    }
    std::vector<bool> scaleChanged;
};

}  // namespace

TEST(LayoutScale, PositionsAndItemsUnderAPosition) {
    struct Case {
        const char* name;
        std::vector<Item> tabs;
        int32 item, position;
        int32 probe, count;
        bool inside;
    };
    const Case cases[] = {
        {"no tabs", {}, 3, 60, 59, 2, false},
        {"no tabs, exact boundary", {}, 0, 0, 60, 3, false},
        {"tabs: inside item 4", {{1, 30}, {4, 10}}, 4, 80, 75, 3, true},
        {"tabs: beyond the last tab", {{1, 30}, {4, 10}}, 4, 80, 85, 4, false},
        {"tabs: in the gap", {{1, 30}, {4, 10}}, 2, 50, 45, 1, true},
        {"tabs: inside the first tab", {{1, 30}, {4, 10}}, 1, 30, 29, 0, true},
        {"tab 0 ahead of item 1", {{0, 5}}, 1, 25, 3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UScale* scale = scaleWithTabs(c.tabs);
        int32 position = -1;
        EXPECT_TRUE(scale->getPosition(c.item, position));
        EXPECT_EQ(position, c.position);
        int32 count = -1;
        EXPECT_EQ(scale->findItem(c.probe, count), c.inside);
        EXPECT_EQ(count, c.count);
        scale->release();
    }
}

TEST(LayoutScale, ScaledPositionsFollowTheFactor) {
    struct Case {
        double factor;
        int32 position, itemAt45;
    };
    for (const Case& c : {Case{1.5, 30, 1}, Case{0.5, 10, 4}}) {
        UScale scale(c.factor, 0.1, 3.0);
        scale.setFlags(UScale::kScaledPositions);
        int32 position = 0;
        scale.getPosition(1, position);
        EXPECT_EQ(position, c.position);
        int32 count = 0;
        scale.findItem(45, count);
        EXPECT_EQ(count, c.itemAt45);
        EXPECT_EQ(scale.getDefaultSize(), int32(20 * c.factor));
        EXPECT_EQ(scale.toUnscaled(45), int32(45 / c.factor));
    }
    UScale small(0.33, 0.1, 3.0);
    small.setFlags(UScale::kScaledPositions);
    int32 position = 0;
    small.getPosition(1, position);
    EXPECT_EQ(position, 6);  // trunc(6.6)
    EXPECT_EQ(small.toScaled(100), 33);
}

TEST(LayoutScale, InsertingAndRemovingItemsMovesTheLaterOnes) {
    UScale* scale = scaleWithTabs({{1, 30}, {3, 10}});
    ScaleWatcher watcher;
    scale->addDependent(&watcher);
    scale->setItemSize(2, 40);  // inserts item 2
    int32 position = 0;
    scale->getPosition(4, position);
    EXPECT_EQ(position, 30 + 40 + 20 + 10);
    EXPECT_EQ(scale->getTabCount(), 3);
    scale->setItemSize(2, 40);  // the same size: nothing
    scale->setItemSize(2, 45);  // changed in place
    EXPECT_EQ(scale->getTabCount(), 3);
    EXPECT_EQ(watcher.scaleChanged, (std::vector<bool>{false, false}));

    scale->removeItem(2);
    scale->removeItem(2);  // the old item 3 (no tab) goes; the tab of item 4 moves to 2
    scale->getPosition(2, position);
    EXPECT_EQ(position, 30 + 10);
    EXPECT_EQ(watcher.scaleChanged.size(), 2u);  // removing reports nothing
    scale->removeDependent(&watcher);
    scale->release();
}

TEST(LayoutScale, TheZoomValueDrivesTheFactorByASquareLaw) {
    UScale scale(1.0, 0.8, 2.0);
    ScaleWatcher watcher;
    scale.addDependent(&watcher);
    scale.setScale(5.0);
    EXPECT_EQ(scale.getScale(), 2.0);
    UIntValue* zoom = scale.getZoomValue();
    EXPECT_EQ(zoom->getIntValue(), 10000);
    EXPECT_EQ(watcher.scaleChanged, (std::vector<bool>{true}));
    EXPECT_EQ(scale.getFlags() & UScale::kScaleChanged, 0);  // cleared after the report

    zoom->applyIntValue(5000);  // as a slider would
    EXPECT_NEAR(scale.getScale(), 1.1, 1e-9);
    EXPECT_EQ(zoom->getIntValue(), 5000);

    scale.setRange(1.0, 1.0);  // not a range: ignored
    EXPECT_EQ(scale.getMinScale(), 0.8);
    scale.setRange(1.2, 4.0);
    EXPECT_EQ(scale.getScale(), 1.2);
    EXPECT_EQ(zoom->getIntValue(), 0);
    scale.removeDependent(&watcher);
}

TEST(LayoutScale, DegenerateInputsNeverDivideByZero) {
    UScale pinned(1.0, 1.0, 1.0);  // no range
    EXPECT_EQ(pinned.getScale(), 1.0);
    EXPECT_EQ(pinned.getZoomValue()->getIntValue(), 0);

    UScale zero(0.0, 0.0, 1.0);
    zero.setFlags(UScale::kScaledPositions);
    EXPECT_EQ(zero.toUnscaled(50), 50);
    int32 count = -1;
    zero.findItem(45, count);
    EXPECT_EQ(count, 2);

    zero.setScale(std::nan(""));
    zero.setScale(std::numeric_limits<double>::infinity());
    EXPECT_EQ(zero.getScale(), 0.0);
    zero.setDefaultSize(0);
    zero.setDefaultSize(-3);
    zero.setFlags(0);
    EXPECT_EQ(zero.getDefaultSize(), 20);
}

TEST(LayoutScale, EqualityClonesAndEditMessages) {
    UScale* scale = scaleWithTabs({{1, 30}, {4, 10}});
    auto* copy = static_cast<UScale*>(scale->clone());
    EXPECT_TRUE(scale->isEqual(copy));
    copy->setItemSize(4, 11);
    EXPECT_FALSE(scale->isEqual(copy));
    UIntValue* shared = copy->getZoomValue();
    EXPECT_EQ(scale->getZoomValue(), shared);

    RecordingTarget editor;
    scale->setEditTarget(&editor);
    scale->setEditMessages(true);
    EXPECT_TRUE(scale->hasEditMessages());
    UIntValue* zoom = scale->getZoomValue();
    zoom->beginEdit();
    zoom->endEdit();
    EXPECT_EQ(editor.log, (std::vector<std::string>{"BeginEdit", "EndEdit"}));
    copy->release();
    EXPECT_EQ(zoom->getRefCount(), 1);
    EXPECT_EQ(zoom->getTarget(), scale);
    scale->release();
}

TEST(ZoomValue, TheZoomFollowsTheValue) {
    UZoomValue value(1.0, 100);
    EXPECT_EQ(value.getZoom(), 1.0);
    value.setIntValue(5000);
    EXPECT_DOUBLE_EQ(value.getZoom(), 25.75);
    value.setNormalized(1.0f);
    EXPECT_DOUBLE_EQ(value.getZoom(), 100.0);
    value.setIntValue(20000);  // held within the range
    EXPECT_DOUBLE_EQ(value.getZoom(), 100.0);
    UZoomValue fresh(1.0, 15);
    EXPECT_EQ(fresh.getZoom(), 1.0);
}
