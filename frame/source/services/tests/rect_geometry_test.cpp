// The plain rectangle: tests, moving, centring, combining and line clipping.
#include "services/rect.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Orvanta::Point;
using Orvanta::Rect;

constexpr int32 kMax = 2147483647;
constexpr int32 kMin = -2147483647 - 1;

TEST(RectGeometry, PointTestsAndEmptiness) {
    const Rect r(0, 0, 10, 10);
    EXPECT_FALSE(r.pointInside({10, 5}));
    EXPECT_FALSE(r.pointInside({5, 10}));
    EXPECT_TRUE(r.pointInside({0, 0}));
    EXPECT_FALSE(r.isEmpty());
    EXPECT_TRUE(Rect(5, 5, 5, 8).isEmpty());
    const Rect inverted(30000, 30000, -30000, -30000);
    EXPECT_TRUE(inverted.isEmpty());
    EXPECT_EQ(inverted.left, 30000);
    EXPECT_TRUE(r.rectInside(r));
    EXPECT_FALSE(r.rectInside(Rect(1, 1, 11, 9)));
}

TEST(RectGeometry, Constructions) {
    EXPECT_EQ(Rect(4, 5), Rect(0, 0, 4, 5));
    EXPECT_EQ(Rect(Point{7, 8}, Point{1, 2}), Rect(7, 8, 1, 2));
    EXPECT_EQ(Rect(Point{7, 8}, 3, 4), Rect(7, 8, 10, 12));
    EXPECT_NE(Rect(), Rect(0, 0, 0, 1));
}

struct Change {
    const char* name;
    Rect start;
    std::function<bool(Rect&)> apply;  // the operation's answer (true for those without one)
    Rect expected;
    bool answer;
};

class RectChanges : public testing::TestWithParam<Change> {};

TEST_P(RectChanges, GiveTheExpectedRectangle) {
    Rect r = GetParam().start;
    EXPECT_EQ(GetParam().apply(r), GetParam().answer);
    EXPECT_EQ(r, GetParam().expected) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
}

auto with(std::function<void(Rect&)> change) {
    return [change](Rect& r) {
        change(r);
        return true;
    };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectChanges,
    testing::Values(
        Change{"Offset", {1, 2, 3, 4}, with([](Rect& r) { r.offset(10, 20).offset(Point{1, 1}); }), {12, 23, 14, 25}, true},
        Change{"MoveTo", {1, 2, 3, 4}, with([](Rect& r) { r.moveTo({-5, 5}); }), {-5, 5, -3, 7}, true},
        Change{"InsetAll", {0, 0, 10, 10}, with([](Rect& r) { r.inset(2); }), {2, 2, 8, 8}, true},
        Change{"InsetPair", {0, 0, 10, 10}, with([](Rect& r) { r.inset(1, -1); }), {1, -1, 9, 11}, true},
        Change{"InsetEach", {0, 0, 10, 10}, with([](Rect& r) { r.inset(1, 2, 3, 4); }), {1, 2, 7, 6}, true},
        Change{"InsetInverts", {0, 0, 4, 4}, with([](Rect& r) { r.inset(3); }), {3, 3, 1, 1}, true},
        Change{"CenterSmaller", {0, 0, 4, 4}, with([](Rect& r) { r.centerIn({0, 0, 9, 9}); }), {2, 2, 6, 6}, true},
        Change{"CenterLarger", {0, 0, 7, 7}, with([](Rect& r) { r.centerIn({0, 0, 4, 4}); }), {-1, -1, 6, 6}, true},
        Change{"CenterOneWay", {0, 0, 2, 2}, with([](Rect& r) { r.centerVertically({10, 10, 20, 20}); }), {0, 14, 2, 16}, true},
        Change{"MoveInside", {-5, 2, 5, 12}, [](Rect& r) { return r.moveInside({0, 0, 100, 100}); }, {0, 2, 10, 12}, true},
        Change{"MoveInsideFromBelowRight", {95, 95, 105, 110}, [](Rect& r) { return r.moveInside({0, 0, 100, 100}); }, {90, 85, 100, 100}, true},
        Change{"MoveInsideTooWide", {0, 0, 200, 10}, [](Rect& r) { return r.moveInside({0, 0, 100, 100}); }, {0, 0, 200, 10}, false},
        Change{"IntersectApart", {0, 0, 10, 10}, [](Rect& r) { return r.intersect({20, 20, 30, 30}); }, {20, 20, 20, 20}, false},
        Change{"IntersectEdge", {0, 0, 10, 10}, [](Rect& r) { return r.intersect({10, 0, 20, 10}); }, {10, 0, 10, 10}, false},
        Change{"IntersectOverlap", {0, 0, 10, 10}, [](Rect& r) { return r.intersect({5, -5, 20, 6}); }, {5, 0, 10, 6}, true},
        Change{"JoinEmptyStretches", {0, 0, 0, 0}, [](Rect& r) { return r.join({5, 5, 10, 10}); }, {0, 0, 10, 10}, true},
        Change{"JoinIntoUnionStart", {30000, 30000, -30000, -30000}, [](Rect& r) { return r.join({5, 6, 7, 8}); }, {5, 6, 7, 8}, true},
        Change{"SubtractBelowBand", {0, 0, 10, 10}, with([](Rect& r) { r.subtract({-5, 5, 15, 20}); }), {0, 0, 10, 5}, true},
        Change{"SubtractMiddleBand", {0, 0, 10, 10}, with([](Rect& r) { r.subtract({-5, 3, 15, 6}); }), {0, 0, 10, 3}, true},
        Change{"SubtractTopBand", {0, 0, 10, 10}, with([](Rect& r) { r.subtract({-5, -5, 15, 4}); }), {0, 4, 10, 10}, true},
        Change{"SubtractRightBand", {0, 0, 10, 10}, with([](Rect& r) { r.subtract({6, -1, 20, 11}); }), {0, 0, 6, 10}, true},
        Change{"SubtractLeftBand", {0, 0, 10, 10}, with([](Rect& r) { r.subtract({-6, -1, 3, 11}); }), {3, 0, 10, 10}, true},
        Change{"SubtractCorner", {0, 0, 10, 10}, with([](Rect& r) { r.subtract({5, 5, 15, 15}); }), {0, 0, 10, 10}, true},
        Change{"SubtractCover", {0, 0, 10, 10}, with([](Rect& r) { r.subtract({-1, -1, 11, 11}); }), {0, 0, 0, 0}, true},
        Change{"SubtractApart", {0, 0, 10, 10}, with([](Rect& r) { r.subtract({20, 20, 30, 30}); }), {0, 0, 10, 10}, true},
        // "No limit" rectangles reach the ends of the int32 range; moving and
        // growing them stops there.
        Change{"OffsetStopsAtTheEnds", {-kMax, -kMax, kMax, kMax}, with([](Rect& r) { r.offset(10, -10); }), {-kMax + 10, kMin, kMax, kMax - 10}, true},
        Change{"InsetGrowsToTheEnds", {-kMax, -kMax, kMax, kMax}, with([](Rect& r) { r.inset(-5); }), {kMin, kMin, kMax, kMax}, true},
        Change{"MoveToFarCorner", {-kMax, 0, kMax, 10}, with([](Rect& r) { r.moveTo({kMax, kMax}); }), {kMax, kMax, kMax, kMax}, true},
        Change{"CenterNoLimitIn", {-kMax, -kMax, kMax, kMax}, with([](Rect& r) { r.centerIn({0, 0, 10, 10}); }), {-kMax + 5, -kMax + 5, kMax, kMax}, true},
        Change{"MoveInsideNoLimit", {0, 0, 10, 10}, [](Rect& r) { return r.moveInside({-kMax, -kMax, kMax, kMax}); }, {0, 0, 10, 10}, true},
        Change{"NoLimitNotInside", {-kMax, -kMax, kMax, kMax}, [](Rect& r) { return r.moveInside({0, 0, 100, 100}); }, {-kMax, -kMax, kMax, kMax}, false},
        Change{"JoinNoLimit", {0, 0, 10, 10}, [](Rect& r) { return r.join({-kMax, 5, kMax, 6}); }, {-kMax, 0, kMax, 10}, true},
        Change{"SubtractFromNoLimit", {-kMax, -kMax, kMax, kMax}, with([](Rect& r) { r.subtract({-kMax, 0, kMax, kMax}); }), {-kMax, -kMax, kMax, 0}, true}),
    [](const testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST(RectGeometry, IntersectionAndIntersects) {
    Rect result(1, 1, 1, 1);
    EXPECT_FALSE(Rect::intersection({0, 0, 10, 10}, {20, 20, 30, 30}, result));
    EXPECT_EQ(result, Rect());
    EXPECT_FALSE(Rect(0, 0, 10, 10).intersects({20, 20, 30, 30}));
    EXPECT_TRUE(Rect::intersection({0, 0, 10, 10}, {10, 0, 20, 10}, result));
    EXPECT_EQ(result, Rect(10, 0, 10, 10));
    EXPECT_TRUE(Rect(0, 0, 10, 10).intersects({10, 10, 20, 20}));  // a shared corner
    EXPECT_TRUE(Rect(0, 0, 10, 10).intersects({10, 5, 10, 5}));     // empty, on the border
}

TEST(RectGeometry, SizesOfNoLimitRectanglesStopAtTheEnds) {
    const Rect noLimit(-kMax, -kMax, kMax, kMax);
    EXPECT_EQ(noLimit.getWidth(), kMax);
    EXPECT_EQ(noLimit.getHeight(), kMax);
    EXPECT_EQ(Rect(Point{kMax - 1, kMin + 1}, 5, -5), Rect(kMax - 1, kMin + 1, kMax, kMin));
}

TEST(RectGeometry, CopiesToRecordsOfTheSameLayout) {
    struct ViewRect {
        int32 left, top, right, bottom;
    } record{};
    Rect(1, 2, 3, 4).copyTo(record);
    EXPECT_EQ(record.bottom, 4);
    Rect back;
    back.copyFrom(record);
    EXPECT_EQ(back, Rect(1, 2, 3, 4));
}

struct Clip {
    const char* name;
    Point from, to;
    bool answer;
    Point clippedFrom, clippedTo;
};

class RectLineClipping : public testing::TestWithParam<Clip> {};

TEST_P(RectLineClipping, MovesTheEndsOntoTheBorder) {
    const Rect r(0, 0, 10, 10);
    const Clip& c = GetParam();
    EXPECT_EQ(r.lineIntersects(c.from, c.to), c.answer);
    Point p1 = c.from, p2 = c.to;
    EXPECT_EQ(r.clipLine(p1, p2), c.answer);
    EXPECT_EQ(p1, c.clippedFrom);
    EXPECT_EQ(p2, c.clippedTo);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectLineClipping,
    testing::Values(Clip{"Horizontal", {-10, 5}, {20, 5}, true, {0, 5}, {10, 5}},
                    Clip{"Inside", {1, 1}, {10, 10}, true, {1, 1}, {10, 10}},
                    Clip{"WhollyAbove", {-5, -3}, {20, -1}, false, {-5, -3}, {20, -1}},
                    Clip{"Diagonal", {-5, -5}, {15, 15}, true, {0, 0}, {10, 10}},
                    Clip{"SteepThroughBottom", {2, 4}, {6, 20}, true, {2, 4}, {3, 10}},
                    Clip{"VerticalThroughBoth", {4, -7}, {4, 30}, true, {4, 0}, {4, 10}},
                    Clip{"PassesTheCorner", {5, 20}, {20, 5}, false, {15, 10}, {20, 5}},
                    Clip{"FarHorizontal", {-kMax, 5}, {kMax, 5}, true, {0, 5}, {10, 5}},
                    Clip{"FarVertical", {3, kMin}, {3, kMax}, true, {3, 0}, {3, 10}},
                    Clip{"FarSteep", {0, kMin}, {1, kMax}, true, {0, 0}, {0, 10}}),
    [](const testing::TestParamInfo<Clip>& info) { return std::string(info.param.name); });

}  // namespace
