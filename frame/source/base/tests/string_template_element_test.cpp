// FString as an element of the container templates: copied whole, equal and
// ordered as mode-0 compare answers, so the thread's case flag decides whether
// case matters.
#include "base/cmtarray.h"
#include "base/cmtdictionary.h"
#include "base/cmtorderedarray.h"
#include "base/fstring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sets the calling thread's case flag for a scope.
class CaseRule {
public:
    explicit CaseRule(bool sensitive) : saved(Orvanta::String::isCaseSensitive()) {
        Orvanta::String::setCaseSensitive(sensitive);
    }
    ~CaseRule() { Orvanta::String::setCaseSensitive(saved); }
    CaseRule(const CaseRule&) = delete;
    CaseRule& operator=(const CaseRule&) = delete;

private:
    bool saved;
};

std::vector<std::string> textsOf(CmTContainer<FString>& container) {
    std::vector<std::string> texts;
    for (auto it = container.newIterator(); !it->isDone();) texts.emplace_back(it->next().text());
    return texts;
}

// Null gives a string without buffer, "" one with an empty buffer.
FString made(const char* text) {
    FString string(text);
    if (text && !*text) string.resize(1);  // a block whose text is empty
    return string;
}

struct OrderCase {
    const char* a;
    const char* b;
    bool ignoreCase;
    int order;  // the sign of a <=> b
};

class StringElementOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(StringElementOrder, FollowsModeZeroCompare) {
    const OrderCase& c = GetParam();
    CaseRule rule(!c.ignoreCase);
    const FString a = made(c.a);
    const FString b = made(c.b);
    EXPECT_EQ(a == b, c.order == 0);
    EXPECT_EQ(a != b, c.order != 0);
    EXPECT_EQ(a < b, c.order < 0);
    EXPECT_EQ(a > b, c.order > 0);
    EXPECT_EQ(a >= b, c.order >= 0);
}

INSTANTIATE_TEST_SUITE_P(Table, StringElementOrder,
                         testing::Values(OrderCase{"abc", "abc", false, 0}, OrderCase{"abc", "abd", false, -1},
                                         OrderCase{"b", "a", false, 1}, OrderCase{"ABC", "abc", false, -1},
                                         OrderCase{"ABC", "abc", true, 0}, OrderCase{"abc", "ABD", true, -1},
                                         OrderCase{"", "abc", false, -1}, OrderCase{nullptr, "abc", false, 1},
                                         OrderCase{nullptr, "", false, 0}, OrderCase{nullptr, nullptr, false, 0}));

TEST(StringElementArray, KeepsWholeCopiesOfItsElements) {
    CmTArray<FString> array(0, 2);
    FString added("Bass");
    ASSERT_TRUE(array.add(added));
    for (const char* text : {"Drums", "Keys"}) ASSERT_TRUE(array.add(FString(text)));
    added.assign("changed");

    EXPECT_EQ(textsOf(array), (std::vector<std::string>{"Bass", "Drums", "Keys"}));
    EXPECT_NE(array.at(0).text(), added.text());
}

TEST(StringElementArray, FindsAndRemovesByText) {
    CmTArray<FString> array;
    for (const char* text : {"Bass", "Drums", "Bass"}) array.add(FString(text));
    EXPECT_EQ(&array.find(FString("Drums")), &array.at(1));
    EXPECT_EQ(array.occurrences(FString("Bass")), 2);
    EXPECT_EQ(&array.find(FString("drums")), array.errorElement());
    EXPECT_FALSE(array.contains(FString("drums")));
    {
        CaseRule ignoring(false);
        EXPECT_TRUE(array.contains(FString("drums")));
    }
    ASSERT_TRUE(array.remove(FString("Bass")));
    EXPECT_EQ(textsOf(array), (std::vector<std::string>{"Drums", "Bass"}));
}

TEST(StringElementOrderedArray, KeepsTheElementsSortedByCompare) {
    CmTOrderedArray<FString> array;
    for (const char* text : {"pad", "bass", "lead", "arp"}) ASSERT_TRUE(array.add(FString(text)));
    EXPECT_EQ(textsOf(array), (std::vector<std::string>{"arp", "bass", "lead", "pad"}));
    EXPECT_EQ(array.indexOf(FString("lead")), 2);
    EXPECT_EQ(array.indexOf(FString("Lead")), -1);
}

TEST(StringElementOrderedArray, IgnoringCaseEqualElementsKeepTheirOrder) {
    CaseRule ignoring(false);
    CmTOrderedArray<FString> array;
    for (const char* text : {"b", "A", "B", "a", "c"}) ASSERT_TRUE(array.add(FString(text)));
    EXPECT_EQ(textsOf(array), (std::vector<std::string>{"A", "a", "b", "B", "c"}));
    EXPECT_EQ(array.indexOf(FString("B")), 2);
}

TEST(StringElementDictionary, LooksUpValuesByKeyText) {
    CmTDictionary<FString, int> dictionary;
    dictionary.add({FString("volume"), 1});
    dictionary.add({FString("pan"), 2});

    EXPECT_EQ(dictionary.find({FString("pan"), 0}).value, 2);
    EXPECT_EQ(&dictionary.find({FString("Pan"), 0}), dictionary.errorElement());
    {
        CaseRule ignoring(false);
        EXPECT_EQ(dictionary.find({FString("VOLUME"), 0}).value, 1);
    }
    ASSERT_TRUE(dictionary.removeKey(FString("volume")));
    EXPECT_FALSE(dictionary.contains({FString("volume"), 0}));
    EXPECT_EQ(dictionary.count(), 1);
}

}  // namespace
