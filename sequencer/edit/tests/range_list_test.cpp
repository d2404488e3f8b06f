// The range list: sorted, disjoint ranges that merge when they overlap or touch.
#include "edit/mrangelist.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace {

using Ranges = std::vector<std::pair<double, double>>;

Ranges rangesOf(const MRangeList& list) {
    Ranges ranges;
    for (int32 i = 0; i < list.getCount(); ++i) {
        double start = 0;
        double end = 0;
        EXPECT_TRUE(list.getRangeAt(i, start, end));
        ranges.emplace_back(start, end);
    }
    return ranges;
}

MRangeList listOf(const Ranges& ranges) {
    MRangeList list;
    for (const auto& [start, end] : ranges) list.addRange(start, end);
    return list;
}

TEST(RangeList, AddingMerges) {
    struct Case {
        Ranges before;
        std::pair<double, double> added;
        Ranges after;
    };
    const Case cases[] = {
        {{}, {1, 2}, {{1, 2}}},
        {{{0, 1}, {5, 6}}, {3, 4}, {{0, 1}, {3, 4}, {5, 6}}},
        {{{0, 1}, {2, 3}, {4, 6}}, {1, 5}, {{0, 6}}},
        {{{0, 1}}, {7, 8}, {{0, 1}, {7, 8}}},
        {{{2, 3}}, {0, 1}, {{0, 1}, {2, 3}}},
        {{{0, 1}, {2, 3}}, {1, 2}, {{0, 3}}},
        {{{0, 1}, {2, 3}, {4, 5}}, {0.5, 2.5}, {{0, 3}, {4, 5}}},
        {{{0, 10}}, {2, 3}, {{0, 10}}},
        {{{2, 3}, {4, 5}}, {0, 9}, {{0, 9}}},
        {{{0, 1}}, {1, 1}, {{0, 1}}},
        {{{0, 1}}, {3, 3}, {{0, 1}, {3, 3}}},
    };
    for (const Case& c : cases) {
        MRangeList list = listOf(c.before);
        ASSERT_EQ(rangesOf(list), c.before);
        list.addRange(c.added.first, c.added.second);
        EXPECT_EQ(rangesOf(list), c.after) << c.added.first << " to " << c.added.second;
    }
}

TEST(RangeList, NoIntervalsAreIgnored) {
    MRangeList list = listOf({{0, 1}, {5, 6}});
    list.addRange(4, 2);
    list.addRange(std::nan(""), 3);
    list.addRange(0.5, std::nan(""));
    EXPECT_EQ(rangesOf(list), (Ranges{{0, 1}, {5, 6}}));
}

TEST(RangeList, IndexOutsideTheList) {
    MRangeList list = listOf({{0, 1}});
    double start = 7;
    double end = 8;
    EXPECT_FALSE(list.getRangeAt(-1, start, end));
    EXPECT_FALSE(list.getRangeAt(1, start, end));
    EXPECT_EQ(start, 7);
    EXPECT_EQ(end, 8);
}

// Random intervals on a grid of halves against a plain union of grid cells.
TEST(RangeList, AgreesWithABruteForceUnion) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> position(0, 40);
    std::uniform_int_distribution<int> count(1, 12);
    for (int round = 0; round < 500; ++round) {
        MRangeList list;
        // covered[k]: the interval [k/2, (k+1)/2]; points[k]: the point k/2.
        std::vector<bool> covered(41, false);
        std::vector<bool> points(42, false);
        const int ranges = count(random);
        for (int i = 0; i < ranges; ++i) {
            int a = position(random);
            int b = position(random);
            if (a > b) std::swap(a, b);
            list.addRange(a / 2.0, b / 2.0);
            for (int k = a; k < b; ++k) covered[k] = true;
            points[a] = points[b] = true;
        }
        Ranges expected;
        for (int k = 0; k <= 40; ++k) {
            if (!points[k] && !(k < 41 && covered[k])) continue;
            int end = k;
            while (end < 41 && covered[end]) ++end;
            expected.emplace_back(k / 2.0, end / 2.0);
            k = end;
        }
        ASSERT_EQ(rangesOf(list), expected) << "round " << round;
    }
}

}  // namespace
