// Controllers built out of others: the first-wins multi-controller and the
// forwarding delegating controller.
#include "services/uvalue.h"
#include "values/tests/scriptedcontroller.h"
#include "values/udelegatingcontroller.h"
#include "values/umulticontroller.h"
#include "values/uview.h"

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

struct Views : testing::Test {
    ~Views() override {
        view->release();
        other->release();
    }
    UView* view = new UView;
    UView* other = new UView;
};

using MultiController = Views;

TEST_F(MultiController, WithoutMembersKnowsNothing) {
    auto* multi = new UMultiController;
    EXPECT_EQ(multi->getValue("volume"), nullptr);
    EXPECT_FALSE(multi->checkCondition("canPlay"));
    EXPECT_EQ(multi->getController("inspector"), nullptr);
    EXPECT_EQ(multi->createView(nullptr, nullptr), nullptr);
    EXPECT_EQ(multi->receiveMessage(nullptr), 0);
    EXPECT_EQ(multi->getObject(), nullptr);
    EXPECT_EQ(multi->viewCreated(view, nullptr), view);
    multi->onTemplateCreated(view, nullptr);
    multi->release();
}

TEST_F(MultiController, TheFirstMemberThatKnowsWins) {
    UValue firstVolume, secondVolume, pan;
    ScriptedController first("first"), second("second");
    first.values["volume"] = &firstVolume;
    second.values["volume"] = &secondVolume;
    second.values["pan"] = &pan;
    second.conditions["canPlay"] = true;
    second.controllers["inspector"] = &first;
    second.messageAnswer = 7;
    second.madeView = other;
    auto* multi = new UMultiController(&first);
    multi->addController(&second);
    multi->addController(nullptr);
    EXPECT_EQ(multi->getValue("volume"), &firstVolume);
    EXPECT_EQ(multi->getValue("pan"), &pan);
    EXPECT_EQ(multi->getValue("gain"), nullptr);
    EXPECT_TRUE(multi->checkCondition("canPlay"));
    EXPECT_FALSE(multi->checkCondition("largeDisplay"));
    EXPECT_EQ(multi->getController("inspector"), &first);
    EXPECT_EQ(multi->receiveMessage(nullptr), 7);
    EXPECT_EQ(multi->createView(nullptr, nullptr), other);
    multi->removeController(&first);
    EXPECT_EQ(multi->getValue("volume"), &secondVolume);
    multi->removeController(&first);  // absent: nothing
    multi->release();
}

TEST_F(MultiController, ViewCreatedTakesTheFirstDifferentAnswer) {
    struct Case {
        const char* name;
        bool firstReplaces;
        UView* firstAnswer;
        bool secondReplaces;
        UView* expected;
        Log asked;
    };
    const Case cases[] = {
        {"NobodyChangesIt", false, nullptr, false, view, {"a.viewCreated", "b.viewCreated"}},
        {"NullFromTheFirstDropsIt", true, nullptr, true, nullptr, {"a.viewCreated"}},
        {"TheSecondReplacesIt", false, nullptr, true, other, {"a.viewCreated", "b.viewCreated"}},
    };
    for (const Case& c : cases) {
        Log log;
        ScriptedController a("a", &log), b("b", &log);
        a.replaceViews = c.firstReplaces;
        a.replacement = c.firstAnswer;
        b.replaceViews = c.secondReplaces;
        b.replacement = other;
        auto* multi = new UMultiController(&a);
        multi->addController(&b);
        EXPECT_EQ(multi->viewCreated(view, nullptr), c.expected) << c.name;
        EXPECT_EQ(log, c.asked) << c.name;
        log.clear();
        multi->onTemplateCreated(view, nullptr);
        EXPECT_EQ(log, (Log{"a.onTemplateCreated", "b.onTemplateCreated"})) << c.name;
        multi->release();
    }
}

TEST(MultiControllerMembers, RetainedWhileInTheListWhenAsked) {
    ScriptedController a("a"), b("b");
    auto* retaining = new UMultiController(&a, true);
    retaining->addController(&b);
    EXPECT_EQ(a.retains, 1);
    EXPECT_EQ(b.retains, 1);
    retaining->removeController(&a);
    EXPECT_EQ(a.retains, 0);
    retaining->retain();
    retaining->release();
    EXPECT_EQ(b.retains, 1);  // still alive: one reference left
    retaining->release();
    EXPECT_EQ(b.retains, 0);

    auto* borrowing = new UMultiController(&a, false);
    EXPECT_EQ(a.retains, 0);
    borrowing->removeController(&a);
    EXPECT_EQ(a.retains, 0);
    borrowing->release();
}

TEST(MultiControllerMembers, AMemberAppendedDuringAWalkIsAsked) {
    UValue late;
    ScriptedController appended("appended");
    appended.values["late"] = &late;
    auto* multi = new UMultiController;
    struct Appender : ScriptedController {
        using ScriptedController::ScriptedController;
        UValue* getValue(const char*) override {
            multi->addController(next);
            return nullptr;
        }
        UMultiController* multi = nullptr;
        IController* next = nullptr;
    } appender("appender");
    appender.multi = multi;
    appender.next = &appended;
    multi->addController(&appender);
    EXPECT_EQ(multi->getValue("late"), &late);
    multi->release();
}

using DelegatingController = Views;

TEST_F(DelegatingController, ForwardsEverythingToItsTarget) {
    Log log;
    UValue value;
    ScriptedController target("target", &log);
    target.values["volume"] = &value;
    target.conditions["canPlay"] = true;
    target.controllers["inspector"] = &target;
    target.messageAnswer = 3;
    target.madeView = other;
    target.replaceViews = true;
    target.replacement = other;
    UDelegatingController delegating(&target);
    delegating.retain();
    EXPECT_EQ(target.retains, 1);
    delegating.release();
    EXPECT_EQ(target.retains, 0);
    EXPECT_EQ(delegating.getValue("volume"), &value);
    EXPECT_TRUE(delegating.checkCondition("canPlay"));
    EXPECT_EQ(delegating.getController("inspector"), &target);
    EXPECT_EQ(delegating.receiveMessage(nullptr), 3);
    EXPECT_EQ(delegating.createView(nullptr, nullptr), other);
    EXPECT_EQ(delegating.viewCreated(view, nullptr), other);
    delegating.onTemplateCreated(view, nullptr);
    EXPECT_EQ(log.back(), "target.onTemplateCreated");
}

TEST_F(DelegatingController, WithoutTargetAnswersTheDefaults) {
    ScriptedController later("later");
    UDelegatingController delegating;
    delegating.retain();
    delegating.release();
    EXPECT_EQ(delegating.getObject(), nullptr);
    EXPECT_EQ(delegating.getValue("volume"), nullptr);
    EXPECT_FALSE(delegating.checkCondition("canPlay"));
    EXPECT_EQ(delegating.getController("inspector"), nullptr);
    EXPECT_EQ(delegating.receiveMessage(nullptr), 0);
    EXPECT_EQ(delegating.createView(nullptr, nullptr), nullptr);
    EXPECT_EQ(delegating.viewCreated(view, nullptr), view);
    delegating.onTemplateCreated(view, nullptr);
    delegating.setTarget(&later);
    EXPECT_EQ(later.retains, 0);
    EXPECT_EQ(delegating.getTarget(), &later);
}

}  // namespace
