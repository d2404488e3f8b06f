// How a value reports its changes to dependants: queued and merged per pass
// by default, at once on request, not at all while switched off or held, and
// its destruction always at once.
#include "services/tests/valuelistener.h"
#include "services/uvalue.h"

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

struct ObservedValue : testing::Test {
    ObservedValue() { value->addDependent(&listener); }
    ~ObservedValue() override {
        if (value) value->release();
    }

    ValueListener listener;
    UValue* value = new UValue;
};

TEST_F(ObservedValue, ChangesWaitForThePassAndMerge) {
    value->setIntValue(1);
    value->setIntValue(0);
    value->setIntValue(1);
    EXPECT_TRUE(listener.log.empty());
    runMainLoopPass();
    EXPECT_EQ(listener.log, Log{"update 1"});
    EXPECT_EQ(listener.lastSource, value);
    runMainLoopPass();
    EXPECT_EQ(listener.log.size(), 1u);
}

TEST_F(ObservedValue, ImmediateReportsArriveInsideTheCall) {
    value->setImmediateNotify(true);
    value->setIntValue(5);
    EXPECT_EQ(listener.log, Log{"update 1"});
    EXPECT_EQ(value->getIntValue(), 1);
    value->setIntValue(7);  // still on: no change, no report
    EXPECT_EQ(listener.log.size(), 1u);
    runMainLoopPass();
    EXPECT_EQ(listener.log.size(), 1u);
}

TEST_F(ObservedValue, ChangesWhileReportsAreOffAreNeverReplayed) {
    value->setNotifyEnabled(false);
    value->setIntValue(1);
    value->setEnabled(false);
    value->setNotifyEnabled(true);
    runMainLoopPass();
    EXPECT_TRUE(listener.log.empty());
    EXPECT_EQ(value->getIntValue(), 1);
    EXPECT_FALSE(value->isEnabled());
}

TEST_F(ObservedValue, DestructionIsToldAtOnceWhateverTheBits) {
    value->setNotifyEnabled(false);
    value->release();
    value = nullptr;
    EXPECT_EQ(listener.log, Log{"update 2"});
}

TEST_F(ObservedValue, TheTargetDoesNotHearOfSetOperations) {
    ValueListener target;
    value->setTarget(&target, 0, false);
    value->setImmediateNotify(true);
    value->setIntValue(1);
    value->setIntValueNotify(0, false);
    EXPECT_TRUE(target.log.empty());
    EXPECT_EQ(listener.log, (Log{"update 1", "update 1"}));
    value->applyIntValue(1);
    EXPECT_EQ(target.log, Log{"update 1"});
    EXPECT_EQ(target.lastSource, value);
    value->setIntValueNotify(0, true);
    EXPECT_EQ(target.log.size(), 2u);
}

TEST_F(ObservedValue, TextForAnotherValueChangesNothingVisible) {
    ValueListener target;
    value->setTarget(&target, 0, false);
    value->setImmediateNotify(true);
    Orvanta::String text;
    value->getStringForValue(1, text);
    EXPECT_STREQ(text.text(), "On");
    value->getStringForNormalized(1.0f, text);
    EXPECT_STREQ(text.text(), "On");
    EXPECT_EQ(value->getIntValue(), 0);
    EXPECT_TRUE(listener.log.empty());
    EXPECT_TRUE(target.log.empty());
    value->setIntValue(1);
    EXPECT_EQ(listener.log.size(), 1u);  // reports are on again
}

TEST(ValueReports, AddingADependantLiftsTheHold) {
    struct HeldValue : UValue {
        HeldValue() { flags |= kReportsHeld; }
    };
    ValueListener listener;
    auto* value = new HeldValue;
    value->setImmediateNotify(true);
    value->setIntValue(1);
    value->addDependent(&listener);
    EXPECT_EQ(value->getFlags() & UValue::kReportsHeld, 0u);
    value->setIntValue(0);
    EXPECT_EQ(listener.log.size(), 1u);
    value->release();
}

}  // namespace
