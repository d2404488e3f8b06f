// Carrying identifier-keyed and text-keyed entry lists through an attribute
// list ("Additional Attributes"), and the text keys of identifiers.
#include "attributetestobjects.h"
#include "base/fattributes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using IdList = FAttributeList<FIntIDAttribute, uint32, CmOrderedArray>;
using TextList = FAttributeList<FStringIDAttribute, const char*, CmOrderedArray>;

struct KeyCase {
    uint32 id;
    std::string key;
};

class IdentifierKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(IdentifierKeys, GoThroughTextAndBackUnchanged) {
    EXPECT_EQ(std::string(FAttributes::identifierKey(GetParam().id).text()), GetParam().key);

    IdList source;
    source.setInt(GetParam().id, 99);
    FAttributes carrier;
    carrier.storeAdditionalAttributes(source);
    EXPECT_EQ(carrier.getAttributes(FAttributes::kAdditionalAttributes)->intValue(GetParam().key.c_str()), 99);

    IdList target;
    ASSERT_TRUE(carrier.restoreAdditionalAttributes(target));
    ASSERT_EQ(target.size(), 1);
    EXPECT_EQ(target.at(0)->getKey(), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(
    Identifiers, IdentifierKeys,
    testing::Values(KeyCase{0x64636261, "abcd"}, KeyCase{0x80FFC3A1, "\xA1\xC3\xFF\x80"},
                    KeyCase{0x00000041, "A"}, KeyCase{0x00004241, "AB"}, KeyCase{0, ""},
                    // A zero byte before a non-zero one would cut the key short.
                    KeyCase{0x41424300, "0x41424300"}, KeyCase{0x00410042, "0x00410042"},
                    KeyCase{0xFF00FF00, "0xFF00FF00"}));

TEST(IdentifierKeys, OldKeysReadTheirFirstFourBytesPaddedWithZeros) {
    EXPECT_EQ(FAttributes::identifierFromKey("ab"), 0x6261u);
    EXPECT_EQ(FAttributes::identifierFromKey("abcdef"), 0x64636261u);
    EXPECT_EQ(FAttributes::identifierFromKey(""), 0u);
    EXPECT_EQ(FAttributes::identifierFromKey(nullptr), 0u);
    // Only the exact hexadecimal form is read as digits.
    EXPECT_EQ(FAttributes::identifierFromKey("0x1234567"), 0x32317830u);
    EXPECT_EQ(FAttributes::identifierFromKey("0x1234567g"), 0x32317830u);
}

TEST(AdditionalAttributes, ExportsValuesBorrowingTextsAndObjects) {
    auto* thing = new NumberedThing(3);
    int marker = 0;
    TextList source;
    source.setInt("i", 1);
    source.setFloat("f", 1.5);
    source.setString("s", "text", false);
    source.setObject("o", thing, TextList::kTakeOver);
    source.setPointer("p", &marker);
    source.setInt("hidden", 2, 1);

    FAttributes carrier;
    ASSERT_TRUE(carrier.storeAdditionalAttributes(source, "Extra"));
    const FAttributes* exported = carrier.getAttributes("Extra");
    ASSERT_NE(exported, nullptr);
    EXPECT_EQ(exported->getEntries().size(), 4);
    EXPECT_EQ(exported->intValue("i"), 1);
    EXPECT_EQ(exported->floatValue("f"), 1.5);
    EXPECT_EQ(exported->getString("s"), source.find("s")->getString());
    EXPECT_EQ(exported->getEntries().getObject("o", nullptr), thing);
    EXPECT_EQ(thing->getRefCount(), 1);
    EXPECT_FALSE(exported->contains("p"));
    EXPECT_FALSE(exported->contains("hidden"));
}

TEST(AdditionalAttributes, NothingIsStoredWhenNoEntryQualifies) {
    TextList source;
    source.setInt("hidden", 2, 1);
    FAttributes carrier;
    EXPECT_TRUE(carrier.storeAdditionalAttributes(source));
    EXPECT_FALSE(carrier.contains(FAttributes::kAdditionalAttributes));
    TextList target;
    EXPECT_FALSE(carrier.restoreAdditionalAttributes(target));
}

TEST(AdditionalAttributes, RestoringCopiesTextsAndOwnsObjects) {
    auto* thing = new NumberedThing(8);
    TextList source;
    source.setString("s", "text", false);
    source.setObject("o", thing, TextList::kTakeOver);
    FAttributes carrier;
    carrier.storeAdditionalAttributes(source);

    TextList target;
    ASSERT_TRUE(carrier.restoreAdditionalAttributes(target));
    EXPECT_STREQ(target.find("s")->getString(), "text");
    EXPECT_FALSE(target.find("s")->isBorrowedText());
    EXPECT_EQ(target.getObject("o", nullptr), thing);
    EXPECT_EQ(target.find("o")->holding(), FAttributeValue::kOwned);
    EXPECT_EQ(thing->getRefCount(), 2);
}

TEST(AdditionalAttributes, KeepExistingLeavesTheTargetsValues) {
    TextList source;
    source.setInt("a", 1);
    source.setInt("b", 2);
    FAttributes carrier;
    carrier.storeAdditionalAttributes(source);

    TextList target;
    target.setInt("a", 10);
    ASSERT_TRUE(carrier.restoreAdditionalAttributes(target, nullptr, true));
    EXPECT_EQ(target.find("a")->getInt(), 10);
    EXPECT_EQ(target.find("b")->getInt(), 2);

    ASSERT_TRUE(carrier.restoreAdditionalAttributes(target, nullptr, false));
    EXPECT_EQ(target.find("a")->getInt(), 1);
}

}  // namespace
