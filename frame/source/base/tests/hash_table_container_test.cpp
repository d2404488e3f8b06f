// CmHashTable: buckets by the elements' own hash, chains in insertion order,
// duplicates, removal by equality and by identity, bucket counts, iteration in
// both directions, and the archive record.
#include "base/cmhashtable.h"
#include "base/cmlinkedlist.h"
#include "containertestvalue.h"
#include "recordarchive.h"
#include "storage/fmemorystream.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

std::vector<int32> numbersOf(const CmHashTable& table) {
    std::vector<int32> numbers;
    std::unique_ptr<CmIterator> walk(table.newIterator());
    while (!walk->isDone()) numbers.push_back(numberOf(walk->next()));
    return numbers;
}

std::vector<int32> numbersBackwards(const CmHashTable& table) {
    std::vector<int32> numbers;
    std::unique_ptr<CmIterator> walk(table.newIterator());
    for (walk->last(); !walk->isDone();) numbers.insert(numbers.begin(), numberOf(walk->previous()));
    return numbers;
}

// Values whose hash is their number, so the bucket is number % bucket count.
class Values {
public:
    ContainerTestValue* operator()(int32 number) {
        held.push_back(std::make_unique<ContainerTestValue>(number));
        return held.back().get();
    }

private:
    std::vector<std::unique_ptr<ContainerTestValue>> held;
};

TEST(HashTableContainer, ObjectsOneHundredSixtyBytesApartShareABucketInOrder) {
    std::array<CmObject, 11> objects;
    CmObject& first = objects[0];
    CmObject& second = objects[10];
    ASSERT_EQ(reinterpret_cast<char*>(&second) - reinterpret_cast<char*>(&first), 160);
    ASSERT_EQ(first.hash(10), second.hash(10));

    CmHashTable table(10);
    table.add(&objects[5]);
    table.add(&second);
    table.add(&first);
    std::unique_ptr<CmIterator> walk(table.newIterator());
    while (!walk->isDone() && walk->current() != &second) walk->next();
    walk->next();
    EXPECT_EQ(walk->current(), &first);  // later in the same chain
}

TEST(HashTableContainer, IterationFollowsBucketsThenInsertion) {
    Values value;
    CmHashTable table(10);
    for (int32 number : {21, 2, 1, 11, 39}) table.add(value(number));
    EXPECT_EQ(numbersOf(table), (std::vector<int32>{21, 1, 11, 2, 39}));
    EXPECT_EQ(numbersBackwards(table), numbersOf(table));
    EXPECT_EQ(numberOf(table.at(3)), 2);
    EXPECT_EQ(table.at(5), nullptr);
    EXPECT_EQ(table.at(-1), nullptr);
}

TEST(HashTableContainer, EmptiedBucketIsSkipped) {
    Values value;
    CmHashTable table(10);
    ContainerTestValue* chain[] = {value(1), value(11), value(21)};
    for (ContainerTestValue* element : chain) table.add(element);
    table.add(value(2));
    EXPECT_TRUE(table.remove(chain[1]));
    EXPECT_EQ(numbersOf(table), (std::vector<int32>{1, 21, 2}));
    EXPECT_TRUE(table.remove(chain[0]));
    EXPECT_TRUE(table.remove(chain[2]));
    EXPECT_EQ(numbersOf(table), std::vector<int32>{2});
    EXPECT_EQ(numbersBackwards(table), std::vector<int32>{2});
    EXPECT_FALSE(table.remove(chain[0]));
}

TEST(HashTableContainer, PointedAtDuplicatesAreKeptAndRemovedOneByOne) {
    CmObject object;
    CmHashTable table(10);
    EXPECT_TRUE(table.add(&object));
    EXPECT_TRUE(table.add(&object));
    EXPECT_EQ(table.size(), 2);
    EXPECT_EQ(table.occurrences(&object), 2);
    EXPECT_TRUE(table.remove(&object));
    EXPECT_EQ(table.size(), 1);
    EXPECT_TRUE(table.contains(&object));
    EXPECT_EQ(object.getRefCount(), 1);
}

TEST(HashTableContainer, FindAsksTheStoredElementsForEquality) {
    Values value;
    CmHashTable table(7);
    ContainerTestValue* stored = value(12);
    table.add(stored);
    ContainerTestValue* probe = value(12);
    EXPECT_EQ(table.find(probe), stored);
    EXPECT_TRUE(table.containsEqual(probe));
    EXPECT_FALSE(table.contains(probe));
    EXPECT_TRUE(table.contains(stored));
    EXPECT_EQ(table.find(value(5)), nullptr);
    EXPECT_EQ(table.find(nullptr), nullptr);
    EXPECT_FALSE(table.add(nullptr));
    EXPECT_EQ(table.occurrences(nullptr), 0);
}

TEST(HashTableContainer, CountIsBucketsAndSizeIsElements) {
    Values value;
    CmHashTable table(50);
    for (int32 number : {1, 2, 3}) table.add(value(number));
    EXPECT_EQ(table.count(), 50);
    EXPECT_EQ(table.size(), 3);
    EXPECT_FALSE(table.isEmpty());
}

// A table always has a bucket, whatever it was made from.
TEST(HashTableContainer, BucketCountsBelowOneBecomeOne) {
    Values value;
    CmLinkedList empty;
    CmHashTable zero(0);
    CmHashTable negative(-4);
    CmHashTable fromEmpty(static_cast<const CmContainer&>(empty));
    for (CmHashTable* table : {&zero, &negative, &fromEmpty}) {
        EXPECT_EQ(table->count(), 1);
        ContainerTestValue* element = value(7);
        EXPECT_TRUE(table->add(element));
        EXPECT_EQ(table->find(value(7)), element);
        EXPECT_TRUE(table->remove(element));
        EXPECT_TRUE(table->isEmpty());
    }
}

TEST(HashTableContainer, MadeFromAContainerHasABucketPerElement) {
    Values value;
    CmLinkedList list;
    for (int32 number : {4, 5, 6}) list.add(value(number));
    CmHashTable table(static_cast<const CmContainer&>(list));
    EXPECT_EQ(table.count(), 3);
    EXPECT_EQ(table.size(), 3);
    EXPECT_EQ(numbersOf(table), (std::vector<int32>{6, 4, 5}));
}

TEST(HashTableContainer, CopiesTakeBucketCountModeAndElements) {
    Values value;
    CmHashTable table(4);
    for (int32 number : {1, 2, 3}) table.add(value(number));
    CmHashTable copy(table);
    EXPECT_EQ(copy.count(), 4);
    EXPECT_EQ(numbersOf(copy), numbersOf(table));

    CmHashTable assigned(9);
    assigned.add(value(8));
    assigned = table;
    EXPECT_EQ(assigned.count(), 4);
    EXPECT_EQ(numbersOf(assigned), numbersOf(table));
}

TEST(HashTableContainer, RehashMovesEveryElement) {
    Values value;
    CmHashTable table(1);
    for (int32 number : {3, 1, 2}) table.add(value(number));
    table.rehash(3);
    EXPECT_EQ(table.count(), 3);
    EXPECT_EQ(numbersOf(table), (std::vector<int32>{3, 1, 2}));
    table.rehash(0);
    EXPECT_EQ(table.count(), 1);
    EXPECT_EQ(table.size(), 3);
}

TEST(HashTableContainer, RemovalsByIdentitySearchEveryBucket) {
    int32 destroyed = 0;
    CmHashTable table(5);
    table.setOwnership(CmContainer::kOwned);
    for (int32 number : {1, 2, 3}) table.add(new ContainerTestValue(number, 0, &destroyed));
    std::unique_ptr<CmIterator> walk(table.newIterator());
    walk->next();
    EXPECT_TRUE(table.removeCurrent(walk.get()));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(table.size(), 2);
    EXPECT_TRUE(table.removeAt(1));
    EXPECT_EQ(numbersOf(table), std::vector<int32>{1});
    EXPECT_FALSE(table.removeAt(1));
    EXPECT_FALSE(table.removeCurrent(nullptr));
}

// Elements beyond the bucket count are still reached by index.
TEST(HashTableContainer, AtReachesEveryElement) {
    Values value;
    CmHashTable table(2);
    for (int32 number : {0, 1, 2, 3, 4}) table.add(value(number));
    EXPECT_EQ(numberOf(table.at(4)), 3);
    EXPECT_TRUE(table.removeAt(4));
    EXPECT_EQ(table.size(), 4);
}

// The record is the generic one: mode, count, elements. Reading must take all
// of it, so that whatever follows in the stream is read correctly.
TEST(HashTableContainer, ReadTakesTheWholeRecord) {
    constexpr int32 kAfter = 0x5EC0FFEE;
    FMemoryStream stream;
    {
        CmHashTable table(3);
        table.setOwnership(CmContainer::kOwned);
        for (int32 number : {10, 11, 12, 13, 14}) table.add(new ContainerTestValue(number));
        RecordArchive archive(&stream, true);
        ASSERT_TRUE(table.write(&archive));
        ASSERT_TRUE(stream.writeInt32(kAfter));
    }
    stream.rewind();
    auto* read = new CmHashTable(3);
    {
        RecordArchive archive(&stream, false);
        ASSERT_TRUE(read->read(&archive));
    }
    int32 after = 0;
    EXPECT_TRUE(stream.readInt32(after));
    EXPECT_EQ(after, kAfter);
    EXPECT_EQ(read->getOwnership(), CmContainer::kOwned);
    EXPECT_EQ(read->size(), 5);
    EXPECT_EQ(read->count(), 5);  // grown to one bucket per element
    for (int32 number : {10, 11, 12, 13, 14}) {
        ContainerTestValue probe(number);
        EXPECT_TRUE(read->containsEqual(&probe)) << number;
    }
    read->release();
}

}  // namespace
