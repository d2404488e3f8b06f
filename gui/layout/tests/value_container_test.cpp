// The value container of dialogs: values registered by name and tag, found
// again, and carried through defaults groups and attribute lists.
#include "base/fattributes.h"
#include "layout/uvaluecontainer.h"
#include "layout/uvalueproxy.h"
#include "services/fdefaults.h"
#include "services/fdependencies.h"
#include "values/uintvalue.h"
#include "values/ustringvalue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Target : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(Target, CmObject)

public:
    void update(CmObject* from, int32) override { heard.push_back(static_cast<UValue*>(from)); }
    std::vector<UValue*> heard;
};

// Three values: "count" (tag 1), "ratio" (tag 2), "label" (tag 3).
class ValueContainerTest : public testing::Test {
protected:
    ValueContainerTest() {
        container.addIntValue(0, 100, &target, 1, "count");
        container.addFloatValue(0.0f, 10.0f, &target, 2, "ratio");
        container.addStringValue(&target, 3, "label");
    }

    Target target;
    UValueContainer container;
};

TEST_F(ValueContainerTest, FindsTheFirstValueByNameOrTag) {
    UValue* second = container.addIntValue(0, 5, nullptr, 1, "count");
    UValue* unnamed = container.addNewValue(nullptr, 9, "");
    EXPECT_EQ(container.getValueByName("count"), container.valueAt(0));
    EXPECT_EQ(container.getValueByTag(1), container.valueAt(0));
    EXPECT_EQ(container.getValueByName("Count"), nullptr);
    EXPECT_EQ(container.getValueByName(""), nullptr);
    EXPECT_EQ(container.getValueByName(nullptr), nullptr);
    EXPECT_EQ(container.getValue("label"), container.valueAt(2));
    EXPECT_EQ(container.indexOfValue(second), 3);
    EXPECT_EQ(container.nameAt(4), nullptr);
    EXPECT_STREQ(container.nameOfValue(unnamed), "");
    EXPECT_STREQ(container.nameOfTag(3), "label");
    EXPECT_EQ(container.nameOfTag(77), nullptr);
    EXPECT_EQ(container.valueAt(5), nullptr);
    EXPECT_EQ(container.getValueByTag(9)->getTarget(), nullptr);
    EXPECT_EQ(container.valueAt(0)->getTarget(), &target);
}

TEST_F(ValueContainerTest, TypedAccessTellsTheTargetOnlyForApplies) {
    container.setIntValueByTag(1, 40);
    EXPECT_TRUE(target.heard.empty());
    EXPECT_EQ(container.getIntValueByName("count"), 40);
    container.applyIntValueByName("count", 41);
    container.reapplyByTag(1);
    EXPECT_EQ(target.heard.size(), 2u);
    EXPECT_EQ(container.getIntValueByTag(1), 41);

    // Float access only reaches float values.
    EXPECT_FLOAT_EQ(container.getFloatByTag(1), -1.0f);
    EXPECT_FLOAT_EQ(container.getFloatByName("count"), 0.0f);
    container.setFloatByName("ratio", 2.5f);
    EXPECT_FLOAT_EQ(container.getFloatByTag(2), 2.5f);
    EXPECT_FLOAT_EQ(container.getFloatByTag(99), -1.0f);

    container.setTextByTag(3, "Bass");
    container.setTextByTag(1, "ignored");
    Orvanta::String text;
    container.getStringByName("label", text);
    EXPECT_STREQ(text.text(), "Bass");
    EXPECT_EQ(container.getProxyByTag(1), nullptr);
    container.addProxyValue(nullptr, 4, "proxy");
    EXPECT_NE(container.getProxyByTag(4), nullptr);

    container.setAllEnabled(false);
    EXPECT_FALSE(container.valueAt(2)->isEnabled());
    EXPECT_EQ(container.getIntValueByName("missing"), 0);
}

TEST_F(ValueContainerTest, StoresAndRestoresThroughADefaultsGroup) {
    container.setIntValueByTag(1, 12);
    container.setFloatByTag(2, 0.5f);
    container.setTextByTag(3, "Lead");
    FDefaults group("Dialog", 0);
    EXPECT_TRUE(container.storeAll(&group));
    EXPECT_EQ(group.intValue("count"), 12);
    EXPECT_STREQ(group.getString("label"), "Lead");

    container.setIntValueByTag(1, 0);
    container.setTextByTag(3, "");
    EXPECT_TRUE(container.restoreAll(&group));
    EXPECT_EQ(container.getIntValueByTag(1), 12);
    EXPECT_FLOAT_EQ(container.getFloatByTag(2), 0.5f);
    EXPECT_EQ(target.heard.size(), 3u);  // restoring tells the target

    EXPECT_FALSE(container.restoreAll(nullptr));
    EXPECT_FALSE(container.storeAll(nullptr));
    EXPECT_TRUE(container.storeValueByName("count", &group, "other"));
    EXPECT_EQ(group.intValue("other"), 12);
    EXPECT_FALSE(container.storeValueByName("missing", &group));
    EXPECT_FALSE(container.restoreValueByName("count", &group, ""));
    EXPECT_TRUE(container.restoreValueByName("count", &group));
}

TEST_F(ValueContainerTest, RestoreAllStopsAtAMissingKeyWhileAttributesSkipIt) {
    FDefaults group("Dialog", 0);
    group.setInt("count", 7);
    group.setString("label", "Pad");
    EXPECT_FALSE(container.restoreAll(&group));
    EXPECT_EQ(container.getIntValueByTag(1), 7);
    Orvanta::String text;
    container.getStringByTag(3, text);
    EXPECT_STREQ(text.text(), "");

    FAttributes attributes;
    attributes.setInt("count", 9);
    attributes.setString("label", "Pad");
    EXPECT_TRUE(container.restoreFromAttributes(&attributes));
    EXPECT_EQ(container.getIntValueByTag(1), 9);
    container.getStringByTag(3, text);
    EXPECT_STREQ(text.text(), "Pad");
}

TEST_F(ValueContainerTest, StoresToAttributesByKind) {
    container.setIntValueByTag(1, 0);
    container.setFloatByTag(2, 1.5f);
    container.setTextByTag(3, "Keys");
    FAttributes attributes;
    EXPECT_TRUE(container.storeToAttributes(&attributes));
    EXPECT_EQ(attributes.intValue("count"), 0);
    EXPECT_DOUBLE_EQ(attributes.floatValue("ratio"), 1.5);
    EXPECT_STREQ(attributes.getString("label"), "Keys");
}

TEST_F(ValueContainerTest, CopiesShareTheValues) {
    const int32 before = container.valueAt(0)->getRefCount();
    {
        UValueContainer copy(container);
        EXPECT_EQ(copy.getValueByName("ratio"), container.getValueByName("ratio"));
        EXPECT_EQ(container.valueAt(0)->getRefCount(), before + 1);
    }
    EXPECT_EQ(container.valueAt(0)->getRefCount(), before);
}

TEST(ValueContainer, CommandValuesHaveNoTargetWithoutTheCommandLayer) {
    UValueContainer container;
    UValue* value = container.addCommandValue("Transport", "Start", "start");
    EXPECT_EQ(value->getTarget(), nullptr);
    EXPECT_EQ(value->getTag(), 0);
}

}  // namespace
