// Text, list and recent-list values: selection through edits of the list,
// typed selection, the stored forms and the interface for plug-ins.
#include "base/fattributes.h"
#include "values/tests/valueprobes.h"
#include "values/ustringlistvalue.h"
#include "values/ustringvalue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> entriesOf(const UStringListValue& list) {
    std::vector<std::string> out;
    for (int32 i = 0; i < list.getStringCount(); ++i) out.emplace_back(list.getStringAt(i));
    return out;
}

std::string shown(const UValue& value) {
    Orvanta::String out;
    value.getString(out);
    return out.text();
}

const char* const kAB[] = {"a", "b", nullptr};

TEST(StringValues, TypedTextAlwaysReachesTheTarget) {
    UStringValue value(nullptr);
    TargetCounter target;
    value.setTarget(&target, 0, false);
    ReportCounter counter(&value);
    EXPECT_EQ(shown(value), "");
    EXPECT_EQ(value.getIntValue(), 0);
    value.setFromString("abc");
    value.setFromString("abc");
    EXPECT_EQ(value.getIntValue(), 1);
    EXPECT_EQ(counter.reports, 1);
    EXPECT_EQ(target.told, 2);
    UStringValue other("xyz");
    UStringListValue notText(kAB);
    value.applyValueOf(&notText);
    EXPECT_EQ(shown(value), "abc");
    value.applyValueOf(&other);
    EXPECT_EQ(shown(value), "xyz");

    FAttributes stored;
    value.storeAttributes(&stored);
    {
        UStringValue gone("temporary");
        gone.storeAttributes(&stored);  // a copy: the text outlives its value
    }
    UStringValue restored;
    EXPECT_TRUE(restored.restoreAttributes(&stored));
    EXPECT_EQ(shown(restored), "temporary");
}

TEST(ListValues, TheSelectionFollowsEditsOfTheList) {
    struct Case {
        const char* name;
        void (*edit)(UStringListValue&);
        std::vector<std::string> entries;
        int32 selected, minimum, maximum;
        const char* shown;
    };
    const Case cases[] = {
        {"built from a, b", [](UStringListValue&) {}, {"a", "b"}, 0, 0, 1, "a"},
        {"prepending keeps the selected entry", [](UStringListValue& l) { l.setIntValue(1), l.prependString("z"); },
         {"z", "a", "b"}, 2, 0, 2, "b"},
        {"inserting at 0 keeps the index", [](UStringListValue& l) { l.setIntValue(1), l.insertStringAt(0, "z"); },
         {"z", "a", "b"}, 1, 0, 2, "a"},
        {"removing all", [](UStringListValue& l) { l.removeAll(); }, {}, -1, -1, -1, ""},
        {"removing the selected last entry", [](UStringListValue& l) { l.setIntValue(1), l.removeStringAt(1); },
         {"a"}, 0, 0, 0, "a"},
        {"typed text selects an entry", [](UStringListValue& l) { l.setFromString("b"); }, {"a", "b"}, 1, 0, 1, "b"},
        {"unknown text changes nothing", [](UStringListValue& l) { l.setFromString("c"); }, {"a", "b"}, 0, 0, 1, "a"},
        {"sorted insertion", [](UStringListValue& l) { l.setStringAt(1, "c"), l.insertSorted("b"); },
         {"a", "b", "c"}, 0, 0, 2, "a"},
    };
    for (const Case& c : cases) {
        UStringListValue list(kAB);
        c.edit(list);
        EXPECT_EQ(entriesOf(list), c.entries) << c.name;
        EXPECT_EQ(list.getIntValue(), c.selected) << c.name;
        EXPECT_EQ(list.getMin(), c.minimum) << c.name;
        EXPECT_EQ(list.getMax(), c.maximum) << c.name;
        EXPECT_EQ(shown(list), c.shown) << c.name;
        EXPECT_EQ(list.getKind(), 3) << c.name;
    }
    UStringListValue empty;
    EXPECT_EQ(empty.getIntValue(), -1);
    empty.appendString("only");
    EXPECT_EQ(empty.getIntValue(), 0);
    EXPECT_FALSE(empty.setStringAt(5, "x"));
    EXPECT_EQ(empty.getStringAt(5), nullptr);
}

TEST(ListValues, RecentListsKeepTheNewestFirstWithinTheLimit) {
    URecentStringListValue recent(3);
    for (const char* text : {"a", "b", "c"}) recent.appendString(text);
    EXPECT_EQ(entriesOf(recent), (std::vector<std::string>{"c", "b", "a"}));
    recent.appendString("d");
    EXPECT_EQ(entriesOf(recent), (std::vector<std::string>{"d", "c", "b"}));
    recent.appendString("b");
    EXPECT_EQ(entriesOf(recent), (std::vector<std::string>{"b", "d", "c"}));
    recent.setLimit(1);
    EXPECT_EQ(entriesOf(recent), (std::vector<std::string>{"b"}));

    FAttributes stored;
    recent.storeAttributes(&stored);
    URecentStringListValue restored;
    restored.restoreAttributes(&stored);
    EXPECT_EQ(entriesOf(restored), (std::vector<std::string>{"b"}));
    EXPECT_EQ(restored.getLimit(), 1);
}

TEST(ListValues, PlugInsSeeTheListThroughItsInterface) {
    UStringListValue list(kAB);
    void* face = nullptr;
    ASSERT_EQ(list.queryInterface(Orvanta::IStringList::iid.toTUID(), &face), kResultOk);
    auto* strings = static_cast<Orvanta::IStringList*>(face);
    char buffer[2];
    EXPECT_TRUE(strings->getStringAt(1, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "b");
    EXPECT_TRUE(strings->hasEntry("a"));
    EXPECT_TRUE(strings->removeEntry(0));
    EXPECT_EQ(strings->getStringCount(), 1);
    EXPECT_TRUE(strings->clearList());
    EXPECT_EQ(list.getMax(), -1);
    strings->release();
}

}  // namespace
