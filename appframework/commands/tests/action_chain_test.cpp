// Actions: their fields, copies and attributes, the sub-action tree, and the
// receiver chain an action travels when it is performed.
#include "actiontestkit.h"
#include "base/cmlinkedlist.h"
#include "base/cmstring.h"
#include "commands/gcommandmanager.h"
#include "controls/uswitch.h"
#include "values/tests/controllerfixture.h"
#include "windows/udesktop.h"
#include "windows/uwindow.h"

#include <string>
// The controller resolves the standard fonts at its start.
#include "platform/testkit/fontlibrarysuppressions.h"

namespace {

using Journal = std::vector<std::string>;

// Writes its name and the message into the journal and answers as told.
struct Answerer {
    Journal& journal;
    std::string name;
    int32 answer;

    int32 answerTo(FMessage* message) {
        journal.push_back(name + ":" + message->getMessageId());
        return answer;
    }
};

class ChainWindow : public UWindow {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(ChainWindow, UWindow)

public:
    ChainWindow(Journal& journal, const char* name, int32 answer) : answerer{journal, name, answer} {}
    int32 receiveMessage(FMessage* message) override { return answerer.answerTo(message); }

    Answerer answerer;
};

class ChainReceiver : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(ChainReceiver, CmObject)

public:
    ChainReceiver(Journal& journal, const char* name, int32 answer) : answerer{journal, name, answer} {}
    int32 receiveMessage(FMessage* message) override { return answerer.answerTo(message); }

    Answerer answerer;
};

class ChainTest : public ControllerTest {
protected:
    ChainTest() {
        for (ChainReceiver* receiver : {&first, &second}) GCommandManager::instance().addProcessor(receiver);
    }
    ~ChainTest() override {
        for (ChainReceiver* receiver : {&first, &second}) GCommandManager::instance().removeProcessor(receiver);
        FMessenger::instance()->setSuspended(false);
        application->release();
    }

    void openWindow(int32 plane, const char* name, int32 answer) {
        auto* window = new ChainWindow(journal, name, answer);
        controller.getDesktop()->getPlane(plane)->addView(window);
    }

    Journal journal;
    ChainReceiver first{journal, "first", 0};
    ChainReceiver second{journal, "second", 0};
    CountingApplication* application = new CountingApplication;
};

TEST_F(ChainTest, TheChainEndsAtTheFirstAnswer) {
    constexpr int32 none = -9;  // no window in the plane
    struct Case {
        const char* what;
        int32 planes[UDesktop::kPlaneCount];  // the answer of each plane's front window
        int32 firstAnswer;
        int32 applicationAnswer;
        int32 result;
        Journal asked;
    };
    const Case cases[] = {
        {"a modal window alone decides", {none, 0, 1, none, 1}, 1, 1, 0, {"p1:Interpret"}},
        {"panels and documents decline",
         {none, none, 0, none, 0},
         0,
         1,
         1,
         {"p2:Interpret", "p4:Interpret", "first:Interpret", "second:Interpret", "app"}},
        {"a document window refuses", {none, none, 0, none, -1}, 1, 1, -1, {"p2:Interpret", "p4:Interpret"}},
        {"pop-up and full-screen windows are not asked", {1, none, none, 1, none}, 1, 1, 1, {"first:Interpret"}},
        {"nobody knows it", {none, none, none, none, none}, 0, 0, 0, {"first:Interpret", "second:Interpret", "app"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        application->chainCalls.clear();
        for (int32 plane = 0; plane < UDesktop::kPlaneCount; ++plane)
            if (c.planes[plane] != none) openWindow(plane, ("p" + std::to_string(plane)).c_str(), c.planes[plane]);
        first.answerer.answer = c.firstAnswer;
        application->chainAnswer = c.applicationAnswer;
        CmOwned<GAction> action(new GAction("Transport", "Start"));
        EXPECT_EQ(action->perform(), c.result);
        if (!application->chainCalls.empty()) journal.push_back("app");
        EXPECT_EQ(journal, c.asked);
        for (int32 plane = 0; plane < UDesktop::kPlaneCount; ++plane)
            while (UWindow* window = controller.getDesktop()->getFrontWindow(plane)) window->close();
    }
}

TEST_F(ChainTest, ASuspendedMessengerRefusesPerformingButNotAsking) {
    first.answerer.answer = 1;
    FMessenger::instance()->setSuspended(true);
    CmOwned<GAction> action(new GAction("Edit", "Undo"));
    EXPECT_EQ(action->perform(), -1);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(action->canPerform());
    EXPECT_EQ(journal, Journal{"first:CanInterpret"});
    first.answerer.answer = -1;
    EXPECT_FALSE(action->canPerform());
}

TEST(Action, CopiesAndClones) {
    ExecutorLog log;
    CmOwned<GAction> action(new GAction("Edit", "Nudge"));
    action->setTitle("Nudge Right");
    action->setAttribute("Steps", 3);
    action->setFloatAttribute("Amount", 0.5);
    action->setStringAttribute("Unit", "bars");
    CmOwned<LoggingExecutor> executor(new LoggingExecutor(log, "x"));
    action->setHandler(executor.get());
    action->setUndoable(1);
    action->addSubAction(new GAction("Edit", "Inner"));

    CmOwned<GAction> copy(action->copy());
    CmOwned<GAction> clone(action->clone());
    for (GAction* made : {copy.get(), clone.get()}) {
        EXPECT_STREQ(made->getCategory().text(), "Edit");
        EXPECT_STREQ(made->getName().text(), "Nudge");
        EXPECT_STREQ(made->getTitle().text(), "Nudge Right");
        EXPECT_EQ(made->getIntAttribute("Steps"), 3);
        EXPECT_EQ(made->getFloatAttribute("Amount"), 0.5);
        EXPECT_STREQ(made->getStringAttribute("Unit"), "bars");
    }
    EXPECT_EQ(copy->getHandler(), nullptr);
    EXPECT_FALSE(copy->isUndoable());
    EXPECT_EQ(copy->countSubActions(true), 0);
    EXPECT_EQ(clone->getHandler(), executor.get());
    EXPECT_TRUE(clone->isUndoable());
    ASSERT_EQ(clone->countSubActions(false), 1);
    EXPECT_NE(clone->getSubActions().at(0), action->getSubActions().at(0)) << "sub-actions are cloned";
}

TEST(Action, Attributes) {
    CmOwned<GAction> action(new GAction);
    EXPECT_EQ(action->getIntAttribute("missing"), 0);
    EXPECT_EQ(action->getFloatAttribute("missing"), 0.0);
    EXPECT_STREQ(action->getStringAttribute("missing"), "");
    EXPECT_FALSE(action->removeAttribute("missing"));

    static const char borrowed[] = "kept";
    action->setStringReference("Ref", borrowed);
    EXPECT_EQ(action->getStringAttribute("Ref"), borrowed);

    CmOwned<CmString> object(new CmString("obj"));
    action->setObject("Plain", object.get(), false);
    object->addRef();
    action->setObject("Held", object.get(), true);
    EXPECT_EQ(object->getRefCount(), 2);
    object->addRef();
    action->setObject("Held", object.get(), true);
    EXPECT_EQ(object->getRefCount(), 2) << "handing over the object already held";
    EXPECT_EQ(action->getObject("Held"), object.get());
    EXPECT_EQ(action->getPointerAttribute("Plain"), object.get());
    EXPECT_EQ(action->getPointerAttribute("Ref"), nullptr);
    EXPECT_TRUE(action->removeAttribute("Held"));
    EXPECT_EQ(object->getRefCount(), 1);
    action->clearAttributes();
    EXPECT_EQ(action->getObject("Plain"), nullptr);
}

TEST(Action, TheSubActionTree) {
    ExecutorLog log;
    CmOwned<LoggingExecutor> handler(new LoggingExecutor(log, "h"));
    CmOwned<GAction> root(new GAction("Edit", "root"));
    auto* left = new GAction("Edit", "left");
    auto* deep = new GAction("Edit", "deep");
    deep->setHandler(handler.get());
    left->addSubAction(deep);
    root->addSubAction(left);
    root->addSubAction(new GAction("Edit", "right"));

    EXPECT_EQ(root->countSubActions(false), 2);
    EXPECT_EQ(root->countSubActions(true), 3);
    NameFilter wantDeep("deep"), wantRight("right");
    EXPECT_EQ(root->findSubAction(wantDeep), deep);
    EXPECT_STREQ(root->findSubAction(wantRight)->getName().text(), "right");
    CmLinkedList all;
    root->collectSubActions(all);
    std::string order;
    for (GAction* action : cmElementsOf<GAction>(all)) order += action->getName().text() + std::string(" ");
    EXPECT_EQ(order, "left deep right ");
    EXPECT_TRUE(root->hasHandler(handler.get()));
    EXPECT_FALSE(root->hasHandler(nullptr));
    EXPECT_TRUE(root->hasAnyHandler());

    EXPECT_TRUE(root->removeSubAction(deep));
    EXPECT_EQ(root->countSubActions(true), 1) << "left lost its only handler and went too";
    EXPECT_FALSE(root->hasAnyHandler());
}

}  // namespace

TEST_F(ChainTest, ASwitchPerformsItsNamedActionThroughTheChainOnEveryChange) {
    CmOwned<USwitch> button(new USwitch(URect(0, 0, 20, 20), nullptr, USwitchBase::kAction));
    button->setAction("Transport", "Start");
    for (int round = 0; round < 2; ++round) {
        journal.clear();
        button->update(button->getValue(), UValue::kChanged);
        EXPECT_EQ(journal, (Journal{"first:Interpret", "second:Interpret"}));
    }
}
