// The attribute-list interfaces over a sorted entry list: keyed values, byte
// blocks, objects, copying into another list; and the order of sorted lists.
#include "attributetestobjects.h"
#include "base/fattributelistimp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Releases an interface list when the test ends.
struct ListImp {
    ~ListImp() { list->release(); }
    Orvanta::IAttributeList2* operator->() const { return list; }
    FAttributeListImp* list = new FAttributeListImp;
};

TEST(AttributeListInterface, StoresFindsAndRemovesValues) {
    ListImp list;
    EXPECT_TRUE(list->isEmpty());
    list->setInt("i", 3);
    list->setString("s", "text");
    EXPECT_FALSE(list->isEmpty());
    EXPECT_TRUE(list->hasKey("i"));
    EXPECT_STREQ(list->getString("s"), "text");
    EXPECT_EQ(list->getString("missing"), nullptr);
    int64 out = 9;
    EXPECT_FALSE(list->getInt("missing", out));
    EXPECT_EQ(out, 9);
    EXPECT_TRUE(list->remove("i"));
    EXPECT_FALSE(list->remove("i"));
    EXPECT_FALSE(list->hasKey("i"));
}

TEST(AttributeListInterface, KeepsCopiesOfByteBlocks) {
    ListImp list;
    unsigned char bytes[] = {1, 2, 3, 4};
    EXPECT_FALSE(list->setBinary("b", bytes, 0));
    EXPECT_FALSE(list->setBinary("b", nullptr, 4));
    EXPECT_FALSE(list->setBinary(nullptr, bytes, 4));
    ASSERT_TRUE(list->setBinary("b", bytes, 4));
    bytes[0] = 9;

    const void* data = nullptr;
    uint32 size = 0;
    ASSERT_TRUE(list->getBinary("b", data, size));
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(static_cast<const unsigned char*>(data)[0], 1);
    EXPECT_EQ(list->getBinaryData("b", 4), data);
    EXPECT_EQ(list->getBinaryData("b", 5), nullptr);
    list->setInt("i", 1);
    EXPECT_FALSE(list->getBinary("i", data, size));
}

TEST(AttributeListInterface, HostObjectsArePointedAtForeignOnesHeld) {
    ListImp list;
    auto* thing = new NumberedThing;
    auto* plug = new PlugThing;
    list->setUnknown("host", thing);
    list->setUnknown("plug", plug->unknown());
    EXPECT_EQ(thing->getRefCount(), 1);
    EXPECT_EQ(plug->references, 2);
    EXPECT_EQ(list->getObject("host"), thing);
    EXPECT_TRUE(list->getObject("plug")->isTypeOf("CmDelegatingUnknown"));

    list->setUnknown("plug", nullptr);
    EXPECT_FALSE(list->hasKey("plug"));
    EXPECT_EQ(plug->references, 1);
    list->remove("host");
    thing->release();
    plug->release();
}

TEST(AttributeListInterface, CopyToHandsOverValuesInKeyOrder) {
    ListImp source;
    source->setString("c", "three");
    source->setInt("a", 1);
    source->setFloat("b", 2.5);
    ASSERT_TRUE(source->setBinary("d", "x", 1));

    ListImp target;
    EXPECT_EQ(source->copyTo(target.list), 4);
    EXPECT_EQ(target->getInt("a"), 1);
    EXPECT_EQ(target->getFloat("b"), 2.5);
    EXPECT_STREQ(target->getString("c"), "three");
    EXPECT_FALSE(target->hasKey("d"));
    EXPECT_EQ(ListImp()->copyTo(target.list), 0);
}

TEST(AttributeListInterface, PresentsAListItDoesNotOwn) {
    FAttributeListImp::List entries;
    auto* face = new FAttributeListImp(&entries);
    face->setInt("x", 1);
    face->release();
    ASSERT_NE(entries.find("x"), nullptr);
    EXPECT_EQ(entries.find("x")->getInt(), 1);
}

TEST(SortedAttributeList, OrdersTextKeysByteWise) {
    FAttributeListImp::List entries;
    for (const char* key : {"b", "a", "c", "B", ""}) entries.setInt(key, 0);
    std::vector<std::string> keys;
    for (int32 i = 0; i < entries.size(); ++i) keys.emplace_back(entries.at(i)->getKey());
    // The empty key is a string without text, which compares above every text.
    EXPECT_EQ(keys, (std::vector<std::string>{"B", "a", "b", "c", ""}));
    EXPECT_EQ(entries.indexOf(nullptr), 4);
    EXPECT_EQ(entries.indexOf("bb"), -1);
}

TEST(SortedAttributeList, OrdersIdentifiersAsUnsignedNumbers) {
    FAttributeList<FIntIDAttribute, uint32, CmOrderedArray> entries;
    entries.setInt(0xFFFFFFFF, 1);
    entries.setInt(1, 2);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0)->getKey(), 1u);
    EXPECT_EQ(entries.at(1)->getKey(), 0xFFFFFFFFu);
    EXPECT_EQ(entries.find(0xFFFFFFFF)->getInt(), 1);
}

TEST(SortedAttributeList, ACopyLeavesOutMark128) {
    FAttributeListImp::List entries;
    entries.setInt("kept", 1);
    entries.setInt("private", 2, 2);
    const FAttributeListImp::List copy(entries);
    EXPECT_EQ(copy.size(), 1);
    EXPECT_NE(copy.find("kept"), entries.find("kept"));
    EXPECT_EQ(copy.find("private"), nullptr);
}

}  // namespace
