// Attribute lists long enough to find their keys through the key index: the
// entries keep the order of first setting, a key is never stored twice, and
// whatever changes the shared array (another list, the array itself) is seen
// by the next lookup.
#include "base/fattributelist.h"
#include "base/fattributes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> keysOf(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("Event " + std::to_string(i * 7919 % 100003));
    return keys;
}

TEST(LongAttributeList, TwentyThousandKeysKeepTheOrderOfFirstSetting) {
    const std::vector<std::string> keys = keysOf(20000);
    FAttributes attributes;
    for (size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(attributes.setInt(keys[i].c_str(), int64(i)));
    for (size_t i = 0; i < keys.size(); i += 3) ASSERT_TRUE(attributes.setString(keys[i].c_str(), "changed"));

    const FAttributes::EntryList& entries = attributes.getEntries();
    ASSERT_EQ(entries.size(), 20000);
    for (size_t i = 0; i < keys.size(); ++i) {
        ASSERT_STREQ(entries.at(int32(i))->getKey(), keys[i].c_str());
        ASSERT_EQ(entries.indexOf(keys[i].c_str()), int32(i));
    }
    EXPECT_EQ(attributes.intValue(keys[1].c_str()), 1);
    EXPECT_STREQ(attributes.getString(keys[3].c_str()), "changed");
    EXPECT_FALSE(attributes.contains("Event -1"));
}

TEST(LongAttributeList, RemovalsAndListsSharingTheArrayAreSeen) {
    const std::vector<std::string> keys = keysOf(1000);
    auto* first = new FAttributes;
    auto* second = new FAttributes;
    for (size_t i = 0; i < keys.size(); ++i) first->setInt(keys[i].c_str(), int64(i));
    ASSERT_TRUE(first->storeAttributes(second));
    EXPECT_EQ(second->intValue(keys[500].c_str()), 500);

    ASSERT_TRUE(first->remove(keys[10].c_str()));
    EXPECT_FALSE(second->contains(keys[10].c_str()));
    EXPECT_EQ(second->getEntries().indexOf(keys[11].c_str()), 10);

    second->setInt("added by the second", 1);
    second->setInt(keys[20].c_str(), -20);
    EXPECT_EQ(first->intValue("added by the second"), 1);
    EXPECT_EQ(first->intValue(keys[20].c_str()), -20);
    EXPECT_EQ(first->getEntries().size(), 1000);

    first->clear();
    EXPECT_FALSE(second->contains(keys[0].c_str()));
    second->setInt(keys[0].c_str(), 0);
    EXPECT_EQ(first->getEntries().indexOf(keys[0].c_str()), 0);
    first->release();
    second->release();
}

TEST(LongAttributeList, ChangesMadeOnTheArrayItselfAreSeen) {
    FAttributeList<FStringIDAttribute, const char*, CmArray> list;
    const std::vector<std::string> keys = keysOf(100);
    for (const std::string& key : keys) list.setInt(key.c_str(), 1);
    ASSERT_EQ(list.indexOf(keys[0].c_str()), 0);
    CmArray* array = list.getContainer();
    ASSERT_TRUE(array->swap(0, 99));
    EXPECT_EQ(list.indexOf(keys[0].c_str()), 99);
    EXPECT_EQ(list.indexOf(keys[99].c_str()), 0);
    // A second entry with a key already present: the first position answers.
    auto* twin = new FStringIDAttribute(keys[5].c_str(), 0);
    ASSERT_TRUE(array->add(twin));
    EXPECT_EQ(list.indexOf(keys[5].c_str()), 5);
    ASSERT_TRUE(array->removeAt(5));
    EXPECT_EQ(list.indexOf(keys[5].c_str()), 99);
}

TEST(LongAttributeList, AnEmptyKeyAndANullKeyAreOneKey) {
    FAttributeList<FStringIDAttribute, const char*, CmArray> list;
    for (const std::string& key : keysOf(40)) list.setInt(key.c_str(), 1);
    list.setInt("", 7);
    EXPECT_EQ(list.indexOf(nullptr), 40);
    list.setInt(nullptr, 8);
    EXPECT_EQ(list.size(), 41);
}

TEST(LongAttributeList, IdentifierKeysInInsertionOrder) {
    FAttributeList<FIntIDAttribute, uint32, CmArray> list;
    for (uint32 i = 0; i < 5000; ++i) list.setInt(i * 2654435761u, int64(i));
    for (uint32 i = 0; i < 5000; i += 7) list.setInt(i * 2654435761u, -1);
    ASSERT_EQ(list.size(), 5000);
    for (uint32 i = 0; i < 5000; i += 11) EXPECT_EQ(list.indexOf(i * 2654435761u), int32(i));
    EXPECT_EQ(list.indexOf(3u), -1);
}

}  // namespace
