// Value proxies: controls bound to a proxy follow exchanges of its target
// value, hear the target value's reports, and survive its destruction; every
// reference taken is given back.
#include "base/classregistry.h"
#include "layout/uvalueproxy.h"
#include "services/fdependencies.h"
#include "values/tests/controllerfixture.h"
#include "values/uintvalue.h"
#include "values/ustringvalue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// A control or a target object: counts what it hears.
class Listener : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(Listener, CmObject)

public:
    ~Listener() override { FDependencies::instance()->removeDependent(nullptr, this); }
    void update(CmObject* from, int32 code) override {
        codes.push_back(code);
        last = from;
    }

    std::vector<int32> codes;
    CmObject* last = nullptr;
};

void flushDeferred() { FDependencies::instance()->processDeferredChanges(nullptr); }

TEST(ValueProxy, WithoutATargetValueAnswersItsOwnState) {
    UValueProxy proxy;
    EXPECT_EQ(proxy.getTag(), -1);
    EXPECT_EQ(proxy.getIntValue(), 0);
    EXPECT_EQ(proxy.getMax(), 1);
    EXPECT_EQ(proxy.getNormalized(), 0.0f);
    EXPECT_FALSE(proxy.isEnabled());
    EXPECT_TRUE(proxy.getFlagBit15());
    EXPECT_EQ(proxy.limitValue(5), 0);
    Orvanta::String text("kept");
    proxy.getString(text);
    EXPECT_STREQ(text.text(), "kept");
    proxy.applyIntValue(1);  // nothing to act on
    EXPECT_EQ(proxy.resolveTarget(), nullptr);
}

TEST(ValueProxy, ForwardsToTheTargetValueAndTakesOverItsLink) {
    Listener owner;
    auto* level = new UIntValue(0, 100);
    level->setTarget(&owner, 7, false);
    UValueProxy proxy(level);
    EXPECT_EQ(proxy.getTag(), 7);
    EXPECT_EQ(proxy.getTarget(), &owner);

    proxy.setIntValue(250);
    EXPECT_EQ(level->getIntValue(), 100);
    EXPECT_EQ(proxy.getIntValue(), 100);
    EXPECT_TRUE(owner.codes.empty());  // set, not applied
    proxy.applyIntValue(40);
    EXPECT_EQ(level->getIntValue(), 40);
    EXPECT_EQ(owner.codes, std::vector<int32>{UValue::kChanged});
    EXPECT_EQ(owner.last, level);
    EXPECT_FLOAT_EQ(proxy.getNormalized(), 0.4f);
    level->release();
}

TEST(ValueProxy, AppliedEditsReachTheProxysTargetWhenTheValueHasNone) {
    Listener owner;
    auto* level = new UIntValue(0, 10);
    UValueProxy proxy(level);
    proxy.UValue::setTarget(&owner, 3, false);
    proxy.applyIntValue(4);
    EXPECT_EQ(owner.codes, std::vector<int32>{UValue::kChanged});
    EXPECT_EQ(owner.last, &proxy);
    level->release();
}

TEST(ValueProxy, AttachingTheSameValueTwiceReportsOnceAndReferencesBalance) {
    Listener control;
    auto* level = new UIntValue(0, 10);
    const int32 start = level->getRefCount();
    {
        UValueProxy proxy;
        proxy.addDependent(&control);
        proxy.setTargetValue(level);
        proxy.setTargetValue(level);
        EXPECT_EQ(control.codes, std::vector<int32>{UValue::kChanged});
        EXPECT_EQ(level->getRefCount(), start + 1);
        proxy.setTargetValue(nullptr);
        EXPECT_EQ(control.codes.size(), 2u);
        proxy.setTargetValue(nullptr);
        EXPECT_EQ(control.codes.size(), 2u);
        proxy.setTargetValue(level);
        proxy.removeDependent(&control);
    }
    EXPECT_EQ(level->getRefCount(), start);
    level->release();
}

TEST(ValueProxy, PassesTheTargetValuesReportsOnAndFollowsItsLink) {
    Listener control, owner;
    auto* level = new UIntValue(0, 10);
    level->setImmediateNotify(true);
    UValueProxy proxy(level);
    proxy.addDependent(&control);
    level->setTarget(&owner, 9, false);
    level->setIntValue(5);
    EXPECT_EQ(control.codes, std::vector<int32>{UValue::kChanged});
    EXPECT_EQ(proxy.getTag(), 9);
    EXPECT_EQ(proxy.getTarget(), &owner);
    proxy.removeDependent(&control);
    level->release();
}

TEST(ValueProxy, SurvivesTheDestructionOfItsTargetValue) {
    Listener control;
    UValueProxy proxy;
    {
        UIntValue member(0, 10);  // a value embedded in a controller that goes away
        proxy.setTargetValue(&member);
        proxy.addDependent(&control);
    }
    EXPECT_EQ(proxy.getTargetValue(), nullptr);
    EXPECT_EQ(control.codes, std::vector<int32>{UValue::kChanged});
    EXPECT_EQ(proxy.getIntValue(), 0);
    EXPECT_EQ(proxy.getTarget(), nullptr);
    proxy.removeDependent(&control);
}

TEST(ValueProxy, ResolvesChainsAndPropagatesTagsButAliasesKeepTheirOwn) {
    auto* inner = new UIntValue(0, 10);
    auto* middle = new UValueProxy(inner);
    UValueProxy outer(middle);
    EXPECT_EQ(outer.getTargetValue(), middle);
    EXPECT_EQ(outer.resolveTarget(), inner);

    outer.setTag(12);
    EXPECT_EQ(middle->getTag(), 12);
    EXPECT_EQ(inner->getTag(), 12);

    UAliasValue alias(inner);
    EXPECT_EQ(alias.getTag(), -1);  // not taken over
    alias.setTag(30);
    EXPECT_EQ(inner->getTag(), 12);
    EXPECT_TRUE(alias.isTypeOf("UValueProxy"));
    EXPECT_TRUE(alias.isExactType("UAliasValue"));

    Listener owner;
    alias.linkTarget(&owner, 4);
    EXPECT_EQ(inner->getTarget(), &owner);
    EXPECT_EQ(alias.getTarget(), nullptr);
    outer.linkTarget(&owner, 5);
    EXPECT_EQ(outer.getTarget(), &owner);
    EXPECT_EQ(middle->getTag(), 5);
    EXPECT_EQ(inner->getTag(), 4);  // linking reaches one level only
    middle->release();
    inner->release();
}

TEST(ValueProxy, ClassRecordsCreateProxiesByName) {
    for (const char* name : {"UValueProxy", "UAliasValue"}) {
        CmObject* made = FClassRegistry::instance().createObject(name);
        ASSERT_NE(made, nullptr) << name;
        EXPECT_TRUE(made->isExactType(name));
        EXPECT_TRUE(made->isTypeOf("UValue"));
        made->release();
    }
}

TEST(ValueSelector, PicksItsTargetValueByTheSelectorsInteger) {
    UValueSelector selector;
    selector.getSelectorValue()->setIntValue(1);
    flushDeferred();
    EXPECT_EQ(selector.getTargetValue(), nullptr);  // empty list

    auto* first = new UStringValue;
    auto* second = new UIntValue(0, 5);
    selector.addValue(first);
    selector.addValue(second);
    first->release();
    second->release();
    EXPECT_EQ(selector.getSelectorValue()->getMax(), 1);
    selector.getSelectorValue()->setIntValue(0);
    flushDeferred();
    EXPECT_EQ(selector.getTargetValue(), first);
    selector.getSelectorValue()->setIntValue(1);
    flushDeferred();
    EXPECT_EQ(selector.getTargetValue(), second);

    UValueSelector* copy = selector.clone();
    EXPECT_EQ(copy->getTargetValue(), second);
    EXPECT_EQ(copy->getSelectorValue(), selector.getSelectorValue());
    copy->release();
}

// A worker attaches the proxy; the control hears of it in the next step of
// the main loop, on the main thread.
TEST_F(ControllerTest, AProxyAttachedOnAWorkerReportsInTheNextMainStep) {
    Listener control;
    auto* level = new UIntValue(0, 10);
    auto* proxy = new UValueProxy;
    proxy->addDependent(&control);
    std::thread worker([&] { proxy->setTargetValue(level); });
    worker.join();
    EXPECT_TRUE(control.codes.empty());
    controller.processEvents();
    EXPECT_EQ(control.codes, std::vector<int32>{UValue::kChanged});
    proxy->removeDependent(&control);
    proxy->release();
    level->release();
}

}  // namespace
