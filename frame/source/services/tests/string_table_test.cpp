// String tables: identifiers to texts and back, first entry wins, translated
// tables show and find the translated texts, and tables fill list values.
#include "services/cmstringtable.h"
#include "services/ftranslatedstringtable.h"
#include "services/tests/recordingvalue.h"
#include "services/utranslator.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Two entries share identifier 1; identifier 3 has no text.
class Colours : public CmStringTable {
public:
    Colours() {
        add(1, "red");
        add(2, "green");
        add(1, "crimson");
        add(3, nullptr);
    }
};

TEST(StringTable, LooksUpTheFirstEntryBothWays) {
    const Colours table;
    EXPECT_EQ(table.count(), 4);
    EXPECT_STREQ(table.getString(1), "red");
    EXPECT_STREQ(table.getString(2), "green");
    EXPECT_STREQ(table.getString(3), "");
    EXPECT_EQ(table.getId("crimson"), 1);
    EXPECT_EQ(table.getId("green"), 2);
    int32 id = 0;
    EXPECT_TRUE(table.findId("red", id));
    EXPECT_EQ(id, 1);
}

TEST(StringTable, MissingEntriesLeaveOutputsAlone) {
    const Colours table;
    EXPECT_EQ(table.getString(9), nullptr);
    Orvanta::String out("unchanged");
    EXPECT_FALSE(table.getString(9, out));
    EXPECT_STREQ(out.text(), "unchanged");
    EXPECT_TRUE(table.getString(2, out));
    EXPECT_STREQ(out.text(), "green");
    EXPECT_EQ(table.getId("Red"), -1);
    EXPECT_EQ(table.getId(nullptr), -1);
    int32 id = 42;
    EXPECT_FALSE(table.findId("blue", id));
    EXPECT_EQ(id, 42);
    EXPECT_EQ(table.stringAt(4), nullptr);
    EXPECT_EQ(table.idAt(-1), -1);
}

TEST(StringTable, FillsListValues) {
    const Colours table;
    RecordingListValue list;
    list.entries = {"old"};
    table.fillList(list);
    EXPECT_EQ(list.entries, (std::vector<std::string>{"red", "green", "crimson", ""}));

    const std::array<int32, 4> ids = {2, 7, 1, 2};
    table.fillListWithIds(list, ids);
    EXPECT_EQ(list.entries, (std::vector<std::string>{"green", "red", "green"}));

    table.fillListWithIds(list, {});
    EXPECT_TRUE(list.entries.empty());
}

TranslatedText equalsText{"equals"};
TranslatedText containsText{"contains (untranslated)"};
const std::array<FTranslatedString, 3> operators = {
    FTranslatedString{10, &equalsText},
    FTranslatedString{11, &containsText},
    FTranslatedString{12, nullptr},
};

TEST(TranslatedStringTable, ShowsAndFindsTranslatedTexts) {
    UTranslator::instance().addTranslation("equals", UTranslator::kBuiltInLanguage, "is equal to");
    const FTranslatedStringTable table(operators);
    EXPECT_EQ(table.count(), 3);
    EXPECT_STREQ(table.getString(10), "is equal to");
    EXPECT_EQ(table.getId("is equal to"), 10);
    EXPECT_EQ(table.getId("equals"), -1);
    EXPECT_EQ(table.getId("contains (untranslated)"), 11);
    EXPECT_EQ(table.stringAt(2), nullptr);
    EXPECT_EQ(table.stringAt(3), nullptr);
    EXPECT_EQ(table.idAt(3), -1);
}

}  // namespace
