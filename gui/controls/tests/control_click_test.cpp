#include "base/cmstring.h"
#include "controls/icontrolclicktarget.h"
#include "controls/ucontrol.h"
#include "testsupport/controlfixture.h"
#include "testsupport/recordingtarget.h"
#include "values/icontroller.h"
#include "values/uintvalue.h"
#include "windows/uwindow.h"

namespace {

constexpr int32 kShift = 1;
constexpr int32 kOption = 2;
constexpr int32 kCommand = 4;

// A target that takes part in clicks.
class ClickTarget : public RecordingTarget, public IControlClickTarget {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(ClickTarget, RecordingTarget)

public:
    tresult queryInterface(const Orvanta::TUID id, void** obj) override {
        if (IControlClickTarget::iid.matches(id)) {
            addRef();
            *obj = static_cast<IControlClickTarget*>(this);
            return kResultOk;
        }
        return CmObject::queryInterface(id, obj);
    }
    CM_DELEGATE_REFCOUNT(CmObject)

    tresult onControlClick(Orvanta::IValue2* value, int32 modifiers) override {
        log.push_back("click " + std::to_string(value->getValue()) + " keys " + std::to_string(modifiers));
        return kResultOk;
    }
};

// A window controller answering "GetToolTip".
class TooltipController : public IController {
public:
    UValue* getValue(const char*) override { return nullptr; }
    int32 receiveMessage(FMessage* message) override {
        if (!message->hasId("GetToolTip")) return 0;
        auto* result = static_cast<CmString*>(message->getCmObject("result"));
        auto* where = static_cast<UPoint*>(message->getCmObject("where"));
        control = message->getCmObject("control");
        result->assign(("tip at " + std::to_string(where->x)).c_str());
        return answer;
    }

    int32 answer = 1;
    CmObject* control = nullptr;
};

}  // namespace

using ControlClickTest = ControlTest;

TEST_F(ControlClickTest, ResetClickNeedsTheLeftButtonAndExactlyTheAssignedKeys) {
    struct Case {
        const char* name;
        int32 buttons, modifiers;
        bool withDefault;
        bool handled;
        int32 result;
    };
    const Case cases[] = {
        {"Ctrl-click resets", 1, kCommand, true, true, 25},
        {"Ctrl+Shift is an ordinary press", 1, kCommand | kShift, true, false, 80},
        {"plain click", 1, 0, true, false, 80},
        {"Alt-click", 1, kOption, true, false, 80},
        {"right button", 4, kCommand, true, false, 80},
        {"left and right buttons", 5, kCommand, true, false, 80},
        {"no default", 1, kCommand, false, false, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingTarget target;
        UValue* value = c.withDefault ? new UIntDefValue(0, 100, 25) : new UIntValue(0, 100);
        value->setIntValue(80);
        value->setTarget(&target, 3, false);
        auto* control = new UControl(URect(0, 0, 20, 20), "c", value);
        pressWith(c.buttons, c.modifiers);
        EXPECT_EQ(control->handleResetClick(), c.handled);
        EXPECT_EQ(value->getIntValue(), c.result);
        EXPECT_EQ(target.count("update 3 25"), c.handled ? 1 : 0);
        control->release();
        value->release();
    }
}

TEST_F(ControlClickTest, ResetClickOnAValueAtItsDefaultIsTakenQuietly) {
    RecordingTarget target;
    auto* value = new UIntDefValue(0, 100, 25);
    value->setIntValue(25);
    value->setTarget(&target, 3, false);
    auto* control = new UControl(URect(0, 0, 20, 20), "c", value);
    pressWith(1, kCommand);
    EXPECT_TRUE(control->handleResetClick());
    EXPECT_TRUE(target.log.empty());
    control->release();
    value->release();
}

TEST_F(ControlClickTest, TheClickIsOfferedOnlyToATargetThatTakesPart) {
    auto* value = new UIntValue(0, 100);
    value->setIntValue(12);
    auto* control = new UControl(URect(0, 0, 20, 20), "c", value);
    control->offerClickToTarget();  // no target: nothing

    RecordingTarget plain;
    value->setTarget(&plain, 1, false);
    control->offerClickToTarget();
    EXPECT_TRUE(plain.log.empty());

    auto* clicks = new ClickTarget;
    value->setTarget(clicks, 1, false);
    pressWith(1, kOption | kShift);
    control->offerClickToTarget();
    EXPECT_EQ(clicks->log, (std::vector<std::string>{"click 12 keys 3"}));
    EXPECT_EQ(clicks->getRefCount(), 1);  // the interface was released
    control->release();
    value->release();
    clicks->release();
}

TEST_F(ControlClickTest, TheWindowsControllerMaySupplyTheTooltip) {
    auto* control = new UControl(URect(10, 10, 50, 30), "c", nullptr);
    control->setTooltip("own tip");
    FString text;
    control->getTooltip(text);
    EXPECT_STREQ(text.text(), "own tip");  // no window

    auto* window = new UDocWindow(URect(0, 40, 300, 300), 0, "w");
    window->addView(control);
    control->getTooltip(text);
    EXPECT_STREQ(text.text(), "own tip");  // a window without controller

    TooltipController tips;
    window->setController(&tips);
    control->getTooltipAt(text, UPoint(7, 3));
    EXPECT_STREQ(text.text(), "tip at 7");
    EXPECT_EQ(tips.control, control);
    for (int32 answer : {0, 2, -1}) {
        tips.answer = answer;
        control->getTooltip(text);
        EXPECT_STREQ(text.text(), "own tip");
    }
    window->setController(nullptr);
    window->close();
}

TEST_F(ControlClickTest, AShortcutPressAppliesTheMaximumThenSetsTheMinimum) {
    RecordingTarget target;
    auto* value = new UIntValue(0, 1);
    value->setTarget(&target, 6, false);
    auto* control = new UControl(URect(0, 0, 20, 20), "c", value);
    control->pressByShortcut();
    EXPECT_EQ(target.log, (std::vector<std::string>{"update 6 1"}));
    EXPECT_EQ(value->getIntValue(), 0);
    control->release();
    value->release();
}
