#include "base/fmessage.h"
#include "controls/ukeycode.h"
#include "controls/uoptionmenu.h"
#include "controls/uswitch.h"
#include "drawing/tests/recordingdevice.h"
#include "drawing/uscheme.h"
#include "layout/umenuvalue.h"
#include "testsupport/recordingtarget.h"
#include "values/uintvalue.h"
#include "windows/umenu.h"
#include "windows/uplatformmenu.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using M = UOptionMenu;
using Log = std::vector<std::string>;

// Stands in for the platform's menus: writes down each menu shown (titles,
// "*" before the checked one) and chooses the entry at a set index (-1:
// cancels).
class ScriptedMenus {
public:
    ScriptedMenus() : previous(UPlatformMenu::setFactory([this](UMenu*) { return new ScriptedMenu(*this); })) {}
    ~ScriptedMenus() { UPlatformMenu::setFactory(previous); }

    int32 choose = -1;
    Log menus;

private:
    class ScriptedMenu : public UPlatformMenu {
    public:
        explicit ScriptedMenu(ScriptedMenus& script) : script(script) {}
        bool addPlatformItem(UMenuItem*, int32, UMenu*) override { return true; }
        bool removePlatformItem(UMenuItem*, int32) override { return true; }
        bool updateItem(UMenuItem*, int32) override { return true; }
        int16 getId() const override { return 1; }
        UMenuItem* popupMenu(UMenu* menu, const UPoint&) override {
            std::string shown;
            for (int32 i = 0; i < menu->countItems(); ++i) {
                const UMenuItem* item = menu->getItem(i);
                shown += std::string(shown.empty() ? "" : " ") + (item->isChecked() ? "*" : "") + item->getTitle();
            }
            script.menus.push_back(shown);
            return menu->getItem(script.choose);
        }

    private:
        ScriptedMenus& script;
    };
    UPlatformMenu::Factory previous;
};

// An integer value whose edit brackets its target hears of.
class BracketedValue : public UIntValue {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(BracketedValue, UIntValue)

public:
    BracketedValue(int32 min, int32 max, RecordingTarget& target) : UIntValue(min, max), log(target.log) {
        setTarget(&target, 0, false);
    }
    void beginEdit() override { log.push_back("BeginEdit"); }
    void endEdit() override { log.push_back("EndEdit"); }

private:
    Log& log;
};

UMenu* taggedMenu(std::initializer_list<std::pair<const char*, int32>> entries) {
    UMenu* menu = new UMenu("Choices");
    for (const auto& [title, tag] : entries) menu->appendItem(title, tag, nullptr, nullptr, 0);
    return menu;
}

class OptionMenu : public testing::Test {
protected:
    OptionMenu() { UScheme::defaultScheme = &look; }
    ~OptionMenu() override { UScheme::defaultScheme = nullptr; }

    UScheme look;
    ScriptedMenus menus;
    RecordingTarget target;
};

}  // namespace

TEST_F(OptionMenu, BuiltMenuOverTheValueRange) {
    struct Case {
        const char* name;
        int32 style, choose;
        Log menus, log;
        int32 result;
    };
    const Log shown = {"3 *4 5 6 7"};
    const Case cases[] = {
        {"the third entry", 0, 2, shown, {"BeginEdit", "update 0 5", "EndEdit"}, 5},
        {"the current entry applies nothing", 0, 1, shown, {}, 4},
        {"cancelled: no brackets", 0, -1, shown, {}, 4},
        {"command menu marks none and applies the current", M::kCommandMenu, 1, {"3 4 5 6 7"},
         {"BeginEdit", "update 0 4", "EndEdit"}, 4},
        {"popupselect falls back to the built menu", M::kPopupSelect, 4, shown,
         {"BeginEdit", "update 0 7", "EndEdit"}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BracketedValue* value = new BracketedValue(3, 7, target);
        value->setIntValue(4);
        M* control = new M(URect(0, 0, 80, 20), c.style, value, "", -1);
        target.log.clear();
        menus.menus.clear();
        menus.choose = c.choose;
        EXPECT_TRUE(control->onMouseDown(UPoint(0, 0)));
        EXPECT_EQ(menus.menus, c.menus);
        EXPECT_EQ(target.log, c.log);
        EXPECT_EQ(value->getIntValue(), c.result);
        control->release();
        value->release();
    }
}

TEST_F(OptionMenu, MenuValueInTagModeMarksAndAppliesTags) {
    M* control = new M(URect(0, 0, 80, 20), 0, taggedMenu({{"ten", 10}, {"twenty", 20}, {"thirty", 30}}), "", -1, true);
    control->getValue()->setIntValue(20);
    control->setTarget(&target, 0);
    FString text;
    control->getText(text);
    EXPECT_STREQ(text.text(), "twenty");
    menus.choose = 0;
    control->onMouseDown(UPoint(0, 0));
    EXPECT_EQ(menus.menus, Log{"ten *twenty thirty"});
    EXPECT_EQ(control->getIntValue(), 10);
    EXPECT_EQ(target.log, Log{"update 0 10"});
    // The check mark is gone once the menu closed.
    EXPECT_FALSE(control->getMenu()->getItem(1)->isChecked());
    control->getMenu()->release();
    control->release();
}

TEST_F(OptionMenu, HugeRangesOpenNoMenu) {
    UIntValue* value = new UIntValue(0, INT_MAX);
    M* control = new M(URect(0, 0, 80, 20), 0, value, "", -1);
    EXPECT_TRUE(control->onMouseDown(UPoint(0, 0)));
    EXPECT_TRUE(menus.menus.empty());
    EXPECT_EQ(UOptionMenu::buildMenu(value, nullptr, false, false), nullptr);
    EXPECT_LT(UOptionMenu::popupForValue(UPoint(0, 0), value, false, false), 0);
    control->release();
    value->release();
}

TEST_F(OptionMenu, KeysStepThroughTheChoices) {
    struct Case {
        const char* name;
        int32 style, start;
        uint8 key, modifiers;
        bool handled;
        int32 result;
    };
    const Case cases[] = {
        {"End", 0, 1, UKeyCode::kEnd, 0, true, 3},
        {"Home", 0, 2, UKeyCode::kHome, 0, true, 0},
        {"Up at the first entry", 0, 0, UKeyCode::kUpArrow, 0, true, 0},
        {"Down", 0, 1, UKeyCode::kDownArrow, 0, true, 2},
        {"keypad plus at the last", 0, 3, UKeyCode::kPadPlus, 0, true, 3},
        {"Shift+Down", 0, 1, UKeyCode::kDownArrow, UKeyCode::kShift, false, 1},
        {"Tab", 0, 1, UKeyCode::kTab, 0, false, 1},
        {"command menu", M::kCommandMenu, 1, UKeyCode::kDownArrow, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIntValue* value = new UIntValue(0, 3);
        value->setIntValue(c.start);
        M* control = new M(URect(0, 0, 80, 20), c.style, value, "", -1);
        EXPECT_EQ(control->onKeyDown(UKeyCode(0, c.key, c.modifiers)), c.handled);
        EXPECT_EQ(value->getIntValue(), c.result);
        control->release();
        value->release();
    }
}

TEST_F(OptionMenu, WheelSkipsSeparatorsAndIgnoresCommandMenus) {
    UMenu* menu = taggedMenu({{"one", 0}, {"~-~", 0}, {"two", 0}});
    for (int32 style : {0, M::kCommandMenu}) {
        M* control = new M(URect(0, 0, 80, 20), style, menu, "", -1, false);
        FMessage wheel("Wheel");
        wheel.putInt("Distance", -1);
        EXPECT_EQ(control->receiveMessage(&wheel), 1);
        EXPECT_EQ(control->getIntValue(), style ? 0 : 2);
        FMessage sideways("Wheel");
        sideways.putInt("Distance", 1);
        sideways.putInt("Axis", 2);
        EXPECT_EQ(control->receiveMessage(&sideways), 1);
        EXPECT_EQ(control->getIntValue(), style ? 0 : 2);
        control->release();
    }
    menu->release();
}

TEST_F(OptionMenu, LooksOfTheField) {
    auto texts = [](UView* view) {
        RecordingDevice device;
        view->setDrawDevice(&device);
        view->draw(URect(0, 0, 1000, 1000));
        view->setDrawDevice(nullptr);
        Log drawn;
        for (const std::string& call : device.calls)
            if (call.rfind("drawStringInRect", 0) == 0) drawn.push_back(call.substr(0, call.find(' ', 17)));
        return std::make_pair(drawn, device.calls.size());
    };
    UIntValue* value = new UIntValue(3, 7);
    M* hideFirst = new M(URect(0, 0, 80, 20), M::kHideFirst, value, "", -1);
    EXPECT_TRUE(texts(hideFirst).first.empty());
    value->setIntValue(5);
    EXPECT_EQ(texts(hideFirst).first, Log{"drawStringInRect 5"});
    hideFirst->release();

    M* invisible = new M(URect(0, 0, 80, 20), M::kInvisible, value, "", -1);
    EXPECT_EQ(texts(invisible).second, 0u);
    EXPECT_EQ(invisible->getClientRect(), URect(0, 0, 80, 20));
    menus.choose = 0;
    invisible->onMouseDown(UPoint(0, 0));
    EXPECT_EQ(value->getIntValue(), 3);
    invisible->release();

    M* command = new M(URect(0, 0, 80, 20), M::kCommandMenu, taggedMenu({{"a", 1}}), "Tools", -1, false);
    FString text;
    command->getText(text);
    EXPECT_STREQ(text.text(), "Choices");
    command->getMenu()->release();
    command->release();
    value->release();

    // The arrow area takes 12 pixels, 7 with "led".
    UIntValue* plainValue = new UIntValue(0, 1);
    M* plain = new M(URect(0, 0, 80, 20), M::kSizeDisplay, plainValue, "", -1);
    EXPECT_EQ(plain->getClientRect().right, 68);
    plain->release();
    plainValue->release();
}

TEST_F(OptionMenu, DrawArrowPointsEachWay) {
    RecordingDevice device;
    UOptionMenu::drawArrow(device, URect(0, 0, 12, 20), UOptionMenu::kDown);
    EXPECT_EQ(device.calls, (Log{"moveTo 3 9", "lineTo 8 9", "moveTo 4 10", "lineTo 7 10", "moveTo 5 11",
                                 "lineTo 6 11"}));
}

TEST_F(OptionMenu, MenuSwitchesPopUpTheValueMenu) {
    UIntValue* value = new UIntValue(0, 2);
    value->setTarget(&target, 0, false);
    USwitch* menuSwitch = new USwitch(URect(0, 0, 20, 20), value, nullptr, USwitchBase::kMenu);
    menus.choose = 2;
    EXPECT_TRUE(menuSwitch->onMouseDown(UPoint(1, 1)));
    EXPECT_EQ(menus.menus, Log{"*0 1 2"});
    EXPECT_EQ(value->getIntValue(), 2);
    menuSwitch->release();

    // A command menu marks nothing and goes back to 0 without telling the target.
    USwitch* commandSwitch = new USwitch(URect(0, 0, 20, 20), value, nullptr, USwitchBase::kCommandMenu);
    target.log.clear();
    menus.choose = 1;
    commandSwitch->onMouseDown(UPoint(1, 1));
    EXPECT_EQ(menus.menus.back(), "0 1 2");
    EXPECT_EQ(target.log, Log{"update 0 1"});
    EXPECT_EQ(value->getIntValue(), 0);
    commandSwitch->release();
    value->release();
}
