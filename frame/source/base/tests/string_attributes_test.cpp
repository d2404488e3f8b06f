// The attribute form of a string object: its text under "s", borrowed from
// the object when stored and copied when restored.
#include "base/cmstring.h"
#include "base/fattributes.h"

#include <gtest/gtest.h>

namespace {

TEST(StringAttributes, StoresTheTextUnderSWithoutCopyingIt) {
    CmString string("Lead Vocal");
    FAttributes attributes;
    ASSERT_TRUE(string.storeAttributes(&attributes));

    ASSERT_EQ(attributes.getEntries().size(), 1);
    const FStringIDAttribute* entry = attributes.getEntries().find("s");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isBorrowedText());
    EXPECT_EQ(entry->getString(), string.text());
}

struct TextCase {
    const char* stored;  // null: a string without buffer
    const char* restored;
};

class StringAttributesRoundTrip : public testing::TestWithParam<TextCase> {};

TEST_P(StringAttributesRoundTrip, RestoresACopyOfTheText) {
    CmString restored("old text");
    {
        CmString source(GetParam().stored);
        FAttributes attributes;
        ASSERT_TRUE(source.storeAttributes(&attributes));
        ASSERT_TRUE(restored.restoreAttributes(&attributes));
    }
    // Read after the source is gone: the text must be the restored string's own.
    EXPECT_STREQ(restored.text(), GetParam().restored);
}

INSTANTIATE_TEST_SUITE_P(Table, StringAttributesRoundTrip,
                         testing::Values(TextCase{"abc", "abc"}, TextCase{nullptr, ""},
                                         TextCase{"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"}));

TEST(StringAttributes, AListMadeSelfContainedOutlivesTheString) {
    FAttributes attributes;
    {
        CmString source("kept");
        ASSERT_TRUE(source.storeAttributes(&attributes));
        ASSERT_TRUE(attributes.copyBorrowedData());
    }
    CmString restored;
    ASSERT_TRUE(restored.restoreAttributes(&attributes));
    EXPECT_STREQ(restored.text(), "kept");
}

TEST(StringAttributes, TheIdIsNotStored) {
    CmStringWithId source("named", 42);
    FAttributes attributes;
    ASSERT_TRUE(source.storeAttributes(&attributes));
    EXPECT_EQ(attributes.getEntries().size(), 1);

    CmStringWithId restored("other", 7);
    ASSERT_TRUE(restored.restoreAttributes(&attributes));
    EXPECT_STREQ(restored.text(), "named");
    EXPECT_EQ(restored.id, 7);
}

TEST(StringAttributes, RestoringWithoutATextFailsAndKeepsTheString) {
    FAttributes attributes;
    CmString string("unchanged");
    EXPECT_FALSE(string.restoreAttributes(&attributes));
    attributes.setInt("s", 5);
    EXPECT_FALSE(string.restoreAttributes(&attributes));
    EXPECT_FALSE(string.restoreAttributes(nullptr));
    EXPECT_STREQ(string.text(), "unchanged");
}

TEST(StringAttributes, AStringObjectUnderSGivesItsText) {
    FAttributes attributes;
    attributes.setObject("s", new CmString("from object"), true);
    CmString restored;
    ASSERT_TRUE(restored.restoreAttributes(&attributes));
    EXPECT_STREQ(restored.text(), "from object");
}

TEST(StringAttributes, StoringInNoListFails) {
    CmString string("abc");
    EXPECT_FALSE(string.storeAttributes(nullptr));
}

}  // namespace
