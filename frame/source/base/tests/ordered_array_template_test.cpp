// CmTOrderedArray: insertion at the upper bound so that equal elements keep the
// order of adding, binary search that answers the first of equal elements,
// growth and refusal, and a randomized comparison with a sorted vector.
#include "base/cmtorderedarray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Ordered by key alone; tag tells equal keys apart.
struct Record {
    uint32 key = 0;
    int tag = 0;
    friend bool operator==(const Record& a, const Record& b) { return a.key == b.key; }
    friend bool operator>(const Record& a, const Record& b) { return a.key > b.key; }
};

// Holds 1, 3, 3, 5.
class OneThreeThreeFive : public CmTOrderedArray<int> {
public:
    OneThreeThreeFive() {
        for (int value : {5, 3, 1, 3}) EXPECT_TRUE(add(value));
    }
};

TEST(OrderedArrayTemplate, InsertPositionIsTheUpperBound) {
    OneThreeThreeFive array;
    const struct {
        int value;
        int32 position;
    } cases[] = {{3, 3}, {0, 0}, {9, 4}, {1, 1}, {2, 1}, {4, 3}, {5, 4}};
    for (const auto& c : cases) EXPECT_EQ(array.insertPosition(c.value), c.position) << c.value;
    EXPECT_EQ(CmTOrderedArray<int>().insertPosition(7), 0);
}

TEST(OrderedArrayTemplate, FindAnswersTheFirstOfEqualElements) {
    OneThreeThreeFive array;
    EXPECT_EQ(&array.find(3), &array.at(1));
    EXPECT_EQ(array.indexOf(3), 1);
    EXPECT_EQ(array.indexOf(5), 3);
    EXPECT_EQ(array.indexOf(4), -1);
    EXPECT_EQ(array.indexOf(0), -1);
    EXPECT_EQ(array.indexOf(6), -1);
    EXPECT_EQ(&array.find(4), array.errorElement());
    EXPECT_TRUE(array.contains(1));
    EXPECT_FALSE(array.contains(2));
    EXPECT_EQ(array.occurrences(3), 2);
    EXPECT_EQ(CmTOrderedArray<int>().indexOf(1), -1);
}

TEST(OrderedArrayTemplate, EqualElementsKeepTheOrderOfAdding) {
    CmTOrderedArray<Record> array;
    for (int tag = 0; tag < 6; ++tag) array.add(Record{tag % 2 ? 20u : 10u, tag});

    std::vector<int> tags;
    for (int32 index = 0; index < array.count(); ++index) tags.push_back(array.at(index).tag);
    EXPECT_EQ(tags, (std::vector<int>{0, 2, 4, 1, 3, 5}));
    EXPECT_EQ(array.find(Record{20, -1}).tag, 1);

    ASSERT_TRUE(array.remove(Record{10, -1}));  // the first one added
    EXPECT_EQ(array.at(0).tag, 2);
}

TEST(OrderedArrayTemplate, AFullArrayWithoutStepRefusesAndStaysUnchanged) {
    CmTOrderedArray<int> array(2, 0);
    EXPECT_TRUE(array.add(2));
    EXPECT_TRUE(array.add(1));
    EXPECT_FALSE(array.add(0));
    EXPECT_EQ(array.count(), 2);
    EXPECT_EQ(array.at(0), 1);
    EXPECT_EQ(array.at(1), 2);

    CmTOrderedArray<int> growing(0, 3);
    for (int value = 10; value > 0; --value) ASSERT_TRUE(growing.add(value));
    EXPECT_EQ(growing.size(), 12);
    EXPECT_EQ(growing.at(0), 1);
}

// An override may refuse an element by answering -1.
class RefusingNegatives : public CmTOrderedArray<int> {
public:
    int32 insertPosition(const int& value) const override {
        return value < 0 ? -1 : CmTOrderedArray<int>::insertPosition(value);
    }
};

TEST(OrderedArrayTemplate, ARefusedPositionLeavesTheArrayUnchanged) {
    RefusingNegatives array;
    EXPECT_FALSE(array.add(-1));
    EXPECT_EQ(array.count(), 0);
    EXPECT_EQ(array.size(), 0);
    EXPECT_TRUE(array.add(1));
}

TEST(OrderedArrayTemplate, ElementsThatOwnMemoryAreMovedSafely) {
    CmTOrderedArray<std::string> array(1, 1);
    for (const char* text : {"pear", "apple", "quince", "fig"}) {
        array.add(std::string(text) + std::string(30, '.'));  // beyond the short-string buffer
    }
    ASSERT_TRUE(array.add(array.at(3)));  // an element of the array itself
    ASSERT_TRUE(array.removeAt(0));
    std::vector<std::string> seen;
    for (int32 index = 0; index < array.count(); ++index) {
        seen.push_back(array.at(index).substr(0, 6));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"fig...", "pear..", "quince", "quince"}));
}

TEST(OrderedArrayTemplate, MatchesASortedVectorUnderRandomChanges) {
    CmTOrderedArray<Record> array(0, 7);
    std::vector<Record> reference;
    std::mt19937 random(99);
    for (int step = 0; step < 2000; ++step) {
        const Record record{static_cast<uint32>(random() % 50), step};
        if (random() % 3) {
            ASSERT_TRUE(array.add(record));
            const auto after = std::upper_bound(
                reference.begin(), reference.end(), record,
                [](const Record& a, const Record& b) { return b > a; });
            reference.insert(after, record);
        } else {
            const auto hit = std::find(reference.begin(), reference.end(), record);
            ASSERT_EQ(array.remove(record), hit != reference.end());
            if (hit != reference.end()) reference.erase(hit);
        }
        ASSERT_EQ(array.count(), static_cast<int32>(reference.size()));
        const auto first = std::find(reference.begin(), reference.end(), record);
        ASSERT_EQ(array.indexOf(record), first == reference.end() ? -1 : first - reference.begin());
    }
    for (int32 index = 0; index < array.count(); ++index) {
        EXPECT_EQ(array.at(index).tag, reference[index].tag);
    }
}

}  // namespace
