// The three dictionaries: keys decide equality, duplicates are refused,
// lookups answer the stored key and value, and each keeps its own order.
#include "base/cmbtreedictionary.h"
#include "base/cmdictionary.h"
#include "base/cmhashdictionary.h"
#include "containertestvalue.h"
#include "recordarchive.h"
#include "storage/fmemorystream.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Keys and values for one test, released at its end; the dictionaries run in mode 0.
class Values {
public:
    ~Values() {
        for (CmObject* object : held) object->release();
    }
    ContainerTestValue* operator()(int32 number) {
        held.push_back(new ContainerTestValue(number));
        return static_cast<ContainerTestValue*>(held.back());
    }

private:
    std::vector<CmObject*> held;
};

std::vector<int32> keysOf(const CmContainer& dictionary) {
    std::vector<int32> keys;
    std::unique_ptr<CmIterator> walk(dictionary.newIterator());
    while (!walk->isDone()) keys.push_back(numberOf(static_cast<CmAssociation*>(walk->next())->getKey()));
    return keys;
}

template <class Dictionary>
class DictionaryLookup : public testing::Test {};

using Dictionaries = testing::Types<CmDictionary, CmHashDictionary, CmBTreeDictionary>;
TYPED_TEST_SUITE(DictionaryLookup, Dictionaries);

TYPED_TEST(DictionaryLookup, SecondAddOfAnEqualKeyIsRefused) {
    Values value;
    TypeParam dictionary;
    EXPECT_TRUE(dictionary.add(value(1), value(100)));
    EXPECT_FALSE(dictionary.add(value(1), value(200)));
    EXPECT_EQ(dictionary.size(), 1);
    EXPECT_EQ(numberOf(dictionary.lookup(value(1))), 100);
}

TYPED_TEST(DictionaryLookup, LookupsAnswerTheStoredObjects) {
    Values value;
    TypeParam dictionary;
    ContainerTestValue* key = value(7);
    ContainerTestValue* stored = value(70);
    dictionary.add(value(3), value(30));
    dictionary.add(key, stored);
    ContainerTestValue* probe = value(7);
    EXPECT_EQ(dictionary.find(probe), key);
    EXPECT_EQ(dictionary.lookup(probe), stored);
    ASSERT_NE(dictionary.findAssociation(probe), nullptr);
    EXPECT_EQ(dictionary.findAssociation(probe)->getKey(), key);
    EXPECT_TRUE(dictionary.containsEqual(probe));
    EXPECT_EQ(dictionary.occurrences(probe), 1);

    ContainerTestValue* missing = value(8);
    EXPECT_EQ(dictionary.find(missing), nullptr);
    EXPECT_EQ(dictionary.lookup(missing), nullptr);
    EXPECT_FALSE(dictionary.containsEqual(missing));
    EXPECT_EQ(dictionary.occurrences(missing), 0);
    EXPECT_EQ(dictionary.lookup(nullptr), nullptr);
}

TYPED_TEST(DictionaryLookup, ReplaceValueAndRemoveByKey) {
    Values value;
    TypeParam dictionary;
    dictionary.add(value(1), value(10));
    EXPECT_TRUE(dictionary.replaceValue(value(1), value(11)));
    EXPECT_EQ(numberOf(dictionary.lookup(value(1))), 11);
    EXPECT_FALSE(dictionary.replaceValue(value(2), value(20)));
    EXPECT_FALSE(dictionary.remove(value(2)));
    EXPECT_TRUE(dictionary.remove(value(1)));
    EXPECT_TRUE(dictionary.isEmpty());
}

TYPED_TEST(DictionaryLookup, AddTakesOnlyAssociationsWithNewKeys) {
    Values value;
    TypeParam dictionary;
    auto* first = new CmAssociation(value(1), value(10));
    auto* same = new CmAssociation(value(1), value(11));
    EXPECT_TRUE(dictionary.add(first));
    EXPECT_FALSE(dictionary.add(same));
    EXPECT_FALSE(dictionary.add(value(2)));
    EXPECT_FALSE(dictionary.add(static_cast<CmObject*>(nullptr)));
    EXPECT_EQ(dictionary.size(), 1);
    same->release();
    dictionary.removeAll();  // releases first, which it held
}

TYPED_TEST(DictionaryLookup, OwningCopyClonesKeysAndValues) {
    TypeParam dictionary;
    dictionary.setOwnership(CmContainer::kOwned);
    auto* key = new ContainerTestValue(5);
    dictionary.add(key, new ContainerTestValue(50));
    TypeParam copy(dictionary);
    ContainerTestValue probe(5);
    EXPECT_NE(copy.find(&probe), key);
    EXPECT_EQ(numberOf(copy.lookup(&probe)), 50);
}

TEST(DictionaryOrder, EachDictionaryKeepsItsOrder) {
    Values value;
    CmDictionary list;
    CmHashDictionary hashed;
    CmBTreeDictionary sorted;
    for (int32 number : {13, 2, 31, 7, 20}) {
        list.add(value(number), nullptr);
        hashed.add(value(number), nullptr);
        sorted.add(value(number), nullptr);
    }
    EXPECT_EQ(keysOf(list), (std::vector<int32>{13, 2, 31, 7, 20}));
    EXPECT_EQ(keysOf(hashed), (std::vector<int32>{20, 31, 2, 13, 7}));  // buckets of 10
    EXPECT_EQ(keysOf(sorted), (std::vector<int32>{2, 7, 13, 20, 31}));
}

TEST(DictionaryOrder, KeyForValueFindsTheFirstEqualValue) {
    Values value;
    CmDictionary dictionary;
    dictionary.add(value(1), nullptr);
    dictionary.add(value(2), value(9));
    dictionary.add(value(3), value(9));
    EXPECT_EQ(numberOf(dictionary.keyForValue(value(9))), 2);
    EXPECT_EQ(dictionary.keyForValue(value(4)), nullptr);
}

TEST(DictionaryOrder, ClassRecordsMakeTheDefaultForms) {
    struct Expected {
        const ClassRecord* record;
        const char* parent;
    };
    for (const Expected& expected : {Expected{&CmDictionary::classRecord, "CmDLinkedList"},
                                     Expected{&CmHashDictionary::classRecord, "CmHashTable"},
                                     Expected{&CmBTreeDictionary::classRecord, "CmBTree"}}) {
        EXPECT_STREQ(expected.record->getParent()->getName(), expected.parent);
        CmObject* made = expected.record->createInstance();
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->isTypeOf(expected.parent));
        made->release();
    }
    CmHashDictionary hashed;
    EXPECT_EQ(hashed.count(), 10);
    CmBTreeDictionary sorted;
    EXPECT_EQ(sorted.getOrder(), 3);
    CmBTreeDictionary wide(5);
    EXPECT_EQ(wide.getOrder(), 5);
}

TEST(Association, KeyDecidesEqualityOrderAndHash) {
    Values value;
    CmAssociation a(value(4), value(1));
    CmAssociation b(value(4), value(2));
    CmAssociation c(value(9), nullptr);
    EXPECT_TRUE(a.isEqual(&b));
    EXPECT_EQ(a.compare(&b), 0);
    EXPECT_EQ(a.compare(&c), -1);
    EXPECT_EQ(c.compare(&a), 1);
    EXPECT_EQ(a.hash(10), 4u);
    EXPECT_FALSE(a.isEqual(value(4)));
    EXPECT_EQ(a.compare(nullptr), -1);
}

TEST(Association, NullKeyMatchesNothing) {
    Values value;
    CmAssociation keyless;
    CmAssociation other(value(1), nullptr);
    EXPECT_FALSE(keyless.isEqual(&keyless));
    EXPECT_EQ(keyless.compare(&other), -1);
    EXPECT_EQ(keyless.hash(10), keyless.CmObject::hash(10));
}

TEST(Association, CopiesCloneKeyAndValue) {
    Values value;
    CmAssociation original(value(3), nullptr);
    CmAssociation* copy = original.clone();
    EXPECT_NE(copy->getKey(), original.getKey());
    EXPECT_EQ(numberOf(copy->getKey()), 3);
    EXPECT_EQ(copy->getValue(), nullptr);
    copy->getKey()->release();
    copy->release();
}

TEST(Association, RecordIsKeyThenValue) {
    Values value;
    FMemoryStream stream;
    CmAssociation written(value(6), value(60));
    {
        RecordArchive archive(&stream, true);
        ASSERT_TRUE(written.write(&archive));
    }
    stream.rewind();
    CmAssociation read;
    RecordArchive archive(&stream, false);
    ASSERT_TRUE(read.read(&archive));
    EXPECT_EQ(numberOf(read.getKey()), 6);
    EXPECT_EQ(numberOf(read.getValue()), 60);
    // Key and value go with the association that read them.
}

TEST(Association, RecordWithoutValueIsRefused) {
    Values value;
    FMemoryStream stream;
    CmAssociation written(value(6), nullptr);
    {
        RecordArchive archive(&stream, true);
        written.write(&archive);
    }
    stream.rewind();
    CmAssociation read;
    RecordArchive archive(&stream, false);
    EXPECT_FALSE(read.read(&archive));
    EXPECT_EQ(read.getKey(), nullptr);
}

}  // namespace
