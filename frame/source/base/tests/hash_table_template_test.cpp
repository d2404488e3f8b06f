// CmTHashTable and CmTHashDictionary: the bucket count, the table without a
// hash function, duplicates, removal by index, iteration across buckets, and
// the archive's use as a map from object address to object number.
#include "base/cmthashtable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

uint32 identityHash(const int& value, int32) { return static_cast<uint32>(value); }
uint32 moduloHash(const int& value, int32 buckets) { return static_cast<uint32>(value) % buckets; }

std::vector<int> elements(CmTHashTable<int>& table) {
    std::vector<int> seen;
    auto it = table.newIterator();
    while (!it->isDone()) seen.push_back(it->next());
    return seen;
}

TEST(HashTableTemplate, HasAtLeastOneBucket) {
    const struct {
        int32 asked;
        int32 buckets;
    } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {1000, 1000}};
    for (const auto& c : cases) EXPECT_EQ(CmTHashTable<int>(c.asked).size(), c.buckets) << c.asked;

    CmTHashTable<int> single(0, moduloHash);
    for (int value : {3, 1, 2}) ASSERT_TRUE(single.add(value));
    EXPECT_EQ(elements(single), (std::vector<int>{3, 1, 2}));
}

TEST(HashTableTemplate, WithoutAHashFunctionHoldsAndFindsNothing) {
    CmTHashTable<int> table(10);
    EXPECT_FALSE(table.add(1));
    EXPECT_EQ(table.count(), 0);
    EXPECT_EQ(&table.find(1), table.errorElement());
    EXPECT_FALSE(table.contains(1));
    EXPECT_FALSE(table.remove(1));
    EXPECT_FALSE(table.removeAt(0));

    table.setHashFunction(moduloHash);
    EXPECT_TRUE(table.add(1));
    EXPECT_TRUE(table.contains(1));
}

// Equal by key; tag tells equal keys apart.
struct Tagged {
    int key = 0;
    int tag = 0;
    friend bool operator==(const Tagged& a, const Tagged& b) { return a.key == b.key; }
};

uint32 hashTagged(const Tagged& value, int32 buckets) {
    return static_cast<uint32>(value.key) % buckets;
}

TEST(HashTableTemplate, DuplicatesStayAndTheFirstAddedGoesFirst) {
    CmTHashTable<Tagged> table(4, hashTagged);
    table.add(Tagged{6, 1});
    table.add(Tagged{6, 2});
    EXPECT_EQ(table.count(), 2);
    EXPECT_EQ(table.occurrences(Tagged{6, 0}), 2);
    EXPECT_EQ(table.find(Tagged{6, 0}).tag, 1);

    ASSERT_TRUE(table.remove(Tagged{6, 0}));
    EXPECT_EQ(table.count(), 1);
    EXPECT_EQ(table.find(Tagged{6, 0}).tag, 2);
}

TEST(HashTableTemplate, IteratesBucketByBucketBothWays) {
    CmTHashTable<int> table(5, moduloHash);
    for (int value : {7, 3, 12, 8, 0, 2}) table.add(value);
    // buckets: 0 -> 0; 2 -> 7, 12, 2; 3 -> 3, 8
    const std::vector<int> forward{0, 7, 12, 2, 3, 8};
    EXPECT_EQ(elements(table), forward);

    std::vector<int> backward;
    auto it = table.newIterator();
    it->last();
    while (!it->isDone()) backward.push_back(it->previous());
    EXPECT_EQ(backward, std::vector<int>(forward.rbegin(), forward.rend()));
    for (int32 index = 0; index < 6; ++index) EXPECT_EQ(table.at(index), forward[index]);
}

TEST(HashTableTemplate, RemoveAtCountsInIterationOrder) {
    const struct {
        int32 index;
        std::vector<int> left;
    } cases[] = {
        {0, {7, 12, 2, 3, 8}},
        {2, {0, 7, 2, 3, 8}},
        {3, {0, 7, 12, 3, 8}},
        {5, {0, 7, 12, 2, 3}},
    };
    for (const auto& c : cases) {
        CmTHashTable<int> table(5, moduloHash);
        for (int value : {7, 3, 12, 8, 0, 2}) table.add(value);
        ASSERT_TRUE(table.removeAt(c.index)) << c.index;
        EXPECT_EQ(table.count(), 5);
        EXPECT_EQ(elements(table), c.left) << c.index;
        EXPECT_FALSE(table.removeAt(5));
        table.add(17);  // the bucket's tail is still right
        EXPECT_EQ(table.occurrences(17), 1);
    }
}

TEST(HashTableTemplate, AnIndexBeyondTheBucketsIsReducedNotTrusted) {
    CmTHashTable<int> table(7, identityHash);
    for (int value : {3, 10, 1000001}) ASSERT_TRUE(table.add(value));
    EXPECT_TRUE(table.contains(1000001));
    EXPECT_EQ(elements(table), (std::vector<int>{1000001, 3, 10}));  // buckets 2, 3, 3
    ASSERT_TRUE(table.remove(10));
    EXPECT_FALSE(table.contains(10));
}

TEST(HashTableTemplate, RemoveAllEmptiesEveryBucket) {
    CmTHashTable<int> table(3, moduloHash);
    for (int value = 0; value < 20; ++value) table.add(value);
    table.removeAll();
    EXPECT_TRUE(table.isEmpty());
    EXPECT_TRUE(table.newIterator()->isDone());
    EXPECT_TRUE(table.add(4));
    EXPECT_EQ(elements(table), (std::vector<int>{4}));
}

// The binary object archive's table of written objects.
using WrittenObjects = CmTHashDictionary<void const*, long>;

uint32 hashAddress(const CmTAssociation<void const*, long>& pair, int32 buckets) {
    if (buckets <= 0) return 0;
    return static_cast<uint32>((reinterpret_cast<std::uintptr_t>(pair.key) >> 4) % buckets);
}

TEST(HashDictionaryTemplate, MapsObjectAddressesToNumbers) {
    WrittenObjects written(1000, hashAddress);
    long objects[3] = {};
    for (long number = 0; number < 3; ++number) written.add({&objects[number], number});

    const auto& hit = written.find({&objects[2], 0});
    ASSERT_NE(&hit, written.errorElement());
    EXPECT_EQ(hit.value, 2);
    long stranger = 0;
    EXPECT_EQ(&written.find({&stranger, 0}), written.errorElement());

    auto empty = written.newEmpty();
    EXPECT_EQ(empty->size(), 10);
    EXPECT_FALSE(empty->add({&stranger, 1}));  // no hash function yet
}

}  // namespace
