// The hash table and the sorted array at sizes where their lookups no longer
// walk: a hash table far fuller than its fixed buckets, and a sorted array
// removing by binary search. What they show (buckets, iteration order, which
// of several equal elements is found or removed first) must be what the
// plain chains and the scan from index 0 give.
#include "base/cmthashtable.h"
#include "base/cmtorderedarray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using Ids = CmTHashDictionary<const void*, long>;
using Entry = CmTAssociation<const void*, long>;

// The archive's hash: the address shifted right by 4, modulo the bucket count.
uint32 hashAddress(const Entry& entry, int32 buckets) {
    return buckets > 0 ? uint32((reinterpret_cast<uintptr_t>(entry.key) >> 4) % uint32(buckets)) : 0;
}

std::vector<Entry> iterationOf(Ids& ids) {
    std::vector<Entry> seen;
    auto it = ids.newIterator();
    while (!it->isDone()) seen.push_back(it->next());
    return seen;
}

// Bucket 0 upwards, each bucket in the order of adding.
std::vector<Entry> orderByBuckets(const std::vector<Entry>& added) {
    std::vector<Entry> order = added;
    std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
        return hashAddress(a, 1000) < hashAddress(b, 1000);
    });
    return order;
}

bool sameEntries(const std::vector<Entry>& a, const std::vector<Entry>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Entry& x, const Entry& y) { return x.key == y.key && x.value == y.value; });
}

TEST(LargeHashTable, AHundredThousandObjectsInAThousandBuckets) {
    std::vector<std::array<char, 48>> objects(100000);
    Ids ids(1000, hashAddress);
    std::vector<Entry> added;
    for (size_t i = 0; i < objects.size(); ++i) {
        added.push_back({&objects[i], long(i)});
        ASSERT_TRUE(ids.add(added.back()));
    }
    EXPECT_EQ(ids.size(), 1000);
    EXPECT_EQ(ids.count(), 100000);
    for (size_t i = 0; i < objects.size(); ++i) ASSERT_EQ(ids.find({&objects[i], 0}).value, long(i));
    EXPECT_TRUE(sameEntries(iterationOf(ids), orderByBuckets(added)));

    // Remove every third object; the rest keep their places.
    std::vector<Entry> kept;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (i % 3 == 0)
            ASSERT_TRUE(ids.remove({&objects[i], 0}));
        else
            kept.push_back(added[i]);
    }
    EXPECT_EQ(ids.count(), int32(kept.size()));
    EXPECT_FALSE(ids.contains({&objects[0], 0}));
    EXPECT_FALSE(ids.remove({&objects[3], 0}));
    EXPECT_EQ(&ids.find({&objects[6], 0}), ids.errorElement());
    EXPECT_EQ(ids.find({&objects[7], 0}).value, 7);
    EXPECT_TRUE(sameEntries(iterationOf(ids), orderByBuckets(kept)));
}

TEST(LargeHashTable, TheFirstAddedOfEqualElementsIsFoundAndRemovedFirst) {
    std::vector<std::array<char, 48>> objects(20000);
    Ids ids(1000, hashAddress);
    for (size_t i = 0; i < objects.size(); ++i) ids.add({&objects[i], long(i)});
    for (const long copy : {1L, 2L}) ids.add({&objects[500], -copy});
    EXPECT_EQ(ids.find({&objects[500], 0}).value, 500);
    EXPECT_EQ(ids.occurrences({&objects[500], 0}), 3);
    ASSERT_TRUE(ids.remove({&objects[500], 0}));
    EXPECT_EQ(ids.find({&objects[500], 0}).value, -1);
    ASSERT_TRUE(ids.remove({&objects[500], 0}));
    EXPECT_EQ(ids.find({&objects[500], 0}).value, -2);
}

TEST(LargeHashTable, EmptiedAndRefilledItFindsAgain) {
    std::vector<std::array<char, 48>> objects(10000);
    Ids ids(1000, hashAddress);
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < objects.size(); ++i) ids.add({&objects[i], long(i) + round});
        for (size_t i = 0; i < objects.size(); i += 97) EXPECT_EQ(ids.find({&objects[i], 0}).value, long(i) + round);
        ids.removeAll();
        EXPECT_FALSE(ids.contains({&objects[0], 0}));
    }
}

// Sorted by key alone, so that equal keys keep the order of adding.
using Keyed = CmTAssociation<int32, int32>;

TEST(LargeOrderedArray, RemovalTakesTheFirstEqualElementLikeAScanFromTheStart) {
    std::mt19937 random(5);
    CmTOrderedArray<Keyed> array(0, 10);
    std::vector<Keyed> model;  // kept sorted the same way, stable for equal keys
    for (int32 i = 0; i < 10000; ++i) {
        const Keyed element{int32(random() % 2500), i};
        ASSERT_TRUE(array.add(element));
        model.insert(std::upper_bound(model.begin(), model.end(), element,
                                      [](const Keyed& a, const Keyed& b) { return a.key < b.key; }),
                     element);
    }
    for (int32 i = 0; i < 6000; ++i) {
        const Keyed probe{int32(random() % 2600), 0};
        const auto first = std::find(model.begin(), model.end(), probe);
        EXPECT_EQ(array.remove(probe), first != model.end()) << probe.key;
        if (first != model.end()) model.erase(first);
    }
    ASSERT_EQ(array.count(), int32(model.size()));
    for (int32 i = 0; i < array.count(); ++i) {
        ASSERT_EQ(array.at(i).key, model[size_t(i)].key) << i;
        ASSERT_EQ(array.at(i).value, model[size_t(i)].value) << i;
    }
}

}  // namespace
