#include "base/fattributes.h"
#include "base/cmowned.h"
#include "preferencetestkit.h"
#include "values/ufloatvalue.h"
#include "values/uintvalue.h"

using namespace preftest;

namespace {

bool isTextKind(int32 kind) { return kind == GPreferenceValue::kText || kind == GPreferenceValue::kPassword; }

// Makes an edit the user could make in the control.
void edit(UValue& value, int32 kind) {
    if (isTextKind(kind))
        value.setStringNotify("edited", true);
    else
        value.applyIntValue(kind == GPreferenceValue::kToggle ? 0 : 7);
}

class EditCycle : public PreferenceTest, public ::testing::WithParamInterface<int32> {};

TEST_P(EditCycle, NothingChangesUntilApplyAndApplyPushesOnce) {
    const int32 kind = GetParam();
    const int32 tag = 1000 + kind;
    program.numbers[tag] = 1;
    program.texts[tag] = "start";
    CmOwned<GPreferenceValue> preference(new GPreferenceValue(kind, "Setting", &callback, tag, nullptr));
    preference->createView(URect(0, 0, 200, 20));
    ASSERT_NE(preference->getEditValue(), nullptr);
    program.calls.clear();

    edit(*preference->getEditValue(), kind);
    EXPECT_EQ(program.pushes(), 0);
    EXPECT_EQ(program.numbers[tag], 1);
    EXPECT_EQ(program.texts[tag], "start");

    preference->apply();
    ASSERT_EQ(program.pushes(), 1);
    if (isTextKind(kind))
        EXPECT_EQ(program.texts[tag], "edited");
    else
        EXPECT_EQ(program.numbers[tag], kind == GPreferenceValue::kToggle ? 0 : 7);
    preference->closeView();
    EXPECT_EQ(preference->getEditValue(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditCycle, ::testing::Values(0, 1, 2, 3, 4, 5, 7));

TEST_F(PreferenceTest, AButtonAppliesAtOnceButBuildingItsViewDoesNot) {
    program.numbers[1011] = 1;
    CmOwned<GPreferenceValue> button(
        new GPreferenceValue(GPreferenceValue::kButton, "Send", &callback, 1011, nullptr));
    button->createView(URect(0, 0, 100, 20));
    EXPECT_EQ(program.pushes(), 0);

    program.numbers[1011] = 0;
    button->getEditValue()->applyIntValue(1);
    EXPECT_EQ(program.pushes(), 1);
    EXPECT_EQ(program.numbers[1011], 1);
    button->apply();
    button->resetToDefault();
    EXPECT_EQ(program.pushes(), 1);
}

TEST_F(PreferenceTest, DefaultsRestoresTheCreationValueNotTheStoredOne) {
    program.numbers[1003] = 5;
    CmOwned<GPreferenceValue> number(new GPreferenceValue(GPreferenceValue::kNumber, "Delay", &callback, 1003, nullptr));
    number->setDefaultsKey(kGroup, "Delay");
    group().setInt("Delay", 9);
    number->loadFromDefaults();
    EXPECT_EQ(program.numbers[1003], 9);

    number->createView(URect(0, 0, 100, 20));
    EXPECT_EQ(number->getEditValue()->getIntValue(), 9);
    number->resetToDefault();
    EXPECT_EQ(number->getEditValue()->getIntValue(), 5);
    EXPECT_EQ(program.numbers[1003], 9);
}

TEST_F(PreferenceTest, LoadingWithACallbackGoesThroughATemporaryValueWithTheLiveTag) {
    program.numbers[1007] = 200;
    CmOwned<GPreferenceValue> number(new GPreferenceValue(GPreferenceValue::kNumber, "Drag", &callback, 1007, nullptr));
    number->setDefaultsKey(kGroup, "Drag Delay");
    group().setInt("Drag Delay", 42);
    program.calls.clear();

    number->loadFromDefaults();
    ASSERT_EQ(program.pushes(), 1);
    const Program::Call& push = program.calls.front();
    EXPECT_EQ(push.direction, GPreferenceValue::kPush);
    EXPECT_NE(push.value, number->getValue());
    EXPECT_EQ(push.tag, 1007);
    EXPECT_EQ(push.number, 42);
    EXPECT_EQ(number->getValue()->getIntValue(), 42);
}

TEST_F(PreferenceTest, ATextPreferenceWithoutValueStartsWithItsName) {
    CmOwned<GPreferenceValue> text(new GPreferenceValue(GPreferenceValue::kText, "Server", nullptr));
    Orvanta::String shown;
    text->getValue()->getString(shown);
    EXPECT_STREQ(shown.text(), "Server");
}

TEST_F(PreferenceTest, LabelWidthsFollowTheKindAndTheLanguage) {
    struct Case {
        int32 kind;
        int32 width80;
        int32 width120;
    };
    const Case cases[] = {{1, 160, 240}, {2, 160, 240}, {3, 80, 120}, {7, 160, 240}};
    for (const int32 labelWidth : {80, 120}) {
        GPreference::setLabelWidth(labelWidth);
        for (const Case& c : cases) {
            requests.clear();
            CmOwned<GPreferenceValue> preference(new GPreferenceValue(c.kind, "Label", nullptr));
            preference->createView(URect(0, 0, 300, 20));
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].labelWidth, labelWidth == 80 ? c.width80 : c.width120) << "kind " << c.kind;
            EXPECT_EQ(requests[0].value, preference->getEditValue());
        }
    }
}

TEST_F(PreferenceTest, StepFlipsTogglesAndWrapsChoicesButNotWhileShown) {
    CmOwned<GPreferenceValue> choice(
        new GPreferenceValue(GPreferenceValue::kChoice, "Mode", new UIntValue(0, 2)));
    choice->getValue()->setIntValue(2);
    EXPECT_EQ(choice->step(), 0);
    EXPECT_EQ(choice->step(), 1);
    CmOwned<GPreferenceValue> toggle(new GPreferenceValue(GPreferenceValue::kToggle, "On", nullptr));
    const int32 before = toggle->getValue()->getIntValue();
    EXPECT_EQ(toggle->step(), before ? 0 : 1);
    toggle->createView(URect(0, 0, 10, 10));
    EXPECT_EQ(toggle->step(), -1);
    CmOwned<GPreferenceValue> number(new GPreferenceValue(GPreferenceValue::kNumber, "N", nullptr));
    EXPECT_EQ(number->step(), -1);
}

// ---- defaults and presets --------------------------------------------------------------

TEST_F(PreferenceTest, SeedingWritesOnlyMissingKeysWithTheClassesType) {
    group().setInt("Kept", 3);
    auto* text = new UStringValue;
    text->setString("hello");
    auto* fraction = new UFloatValue(0, 100);
    fraction->setFloat(2.5f);
    auto* integer = new UIntValue(0, 100);
    integer->setIntValue(12);
    auto* kept = new UIntValue(0, 100);
    kept->setIntValue(50);
    CmOwned<GPreferenceValue> a(new GPreferenceValue(GPreferenceValue::kText, "A", text));
    CmOwned<GPreferenceValue> b(new GPreferenceValue(GPreferenceValue::kNumber, "B", fraction));
    CmOwned<GPreferenceValue> c(new GPreferenceValue(GPreferenceValue::kNumber, "C", integer));
    CmOwned<GPreferenceValue> d(new GPreferenceValue(GPreferenceValue::kNumber, "D", kept));
    a->setDefaultsKey(kGroup, "Text");
    b->setDefaultsKey(kGroup, "Fraction");
    c->setDefaultsKey(kGroup, "Integer");
    d->setDefaultsKey(kGroup, "Kept");

    EXPECT_STREQ(group().getString("Text"), "hello");
    double number = 0;
    ASSERT_TRUE(group().getFloat("Fraction", number));
    EXPECT_DOUBLE_EQ(number, 2.5);
    int32 whole = 0;
    ASSERT_TRUE(group().getInt("Integer", whole));
    EXPECT_EQ(whole, 12);
    ASSERT_TRUE(group().getInt("Kept", whole));
    EXPECT_EQ(whole, 3);
}

TEST_F(PreferenceTest, TheStorageKeyIsTheGroupFollowedByTheKey) {
    GPreference page("Page");
    Orvanta::String key;
    EXPECT_FALSE(page.getStorageKey(key));
    page.setDefaultsKey("GApplication", "Knob Mode");
    ASSERT_TRUE(page.getStorageKey(key));
    EXPECT_STREQ(key.text(), "GApplicationKnob Mode");
    page.setStorageKey("Bare");
    ASSERT_TRUE(page.getStorageKey(key));
    EXPECT_STREQ(key.text(), "Bare");
}

TEST_F(PreferenceTest, APasswordGoesToTheSecretStoreAndNeverToAFile) {
    auto* text = new UStringValue;
    text->setString("hunter2");
    CmOwned<GPreferenceValue> password(new GPreferenceValue(GPreferenceValue::kPassword, "Password", text));
    password->setDefaultsKey(kGroup, "Password");
    EXPECT_EQ(group().getString("Password"), nullptr);

    password->storeToDefaults();
    EXPECT_EQ(group().getString("Password"), nullptr);
    EXPECT_EQ(secrets.kept[MemorySecrets::name(kGroup, "Password")], "hunter2");

    CmOwned<FAttributes> preset(new FAttributes);
    password->storeAttributes(preset.get());
    EXPECT_FALSE(preset->contains("String"));

    password->getValue()->setStringNotify("other", false);
    password->loadFromDefaults();
    Orvanta::String shown;
    password->getValue()->getString(shown);
    EXPECT_STREQ(shown.text(), "hunter2");
}

TEST_F(PreferenceTest, AClearTextPasswordLeftInTheDefaultsIsMovedAndRemoved) {
    CmOwned<GPreferenceValue> password(new GPreferenceValue(GPreferenceValue::kPassword, "Password", nullptr));
    password->setDefaultsKey(kGroup, "Password");
    group().setString("Password", "old secret");

    password->loadFromDefaults();
    Orvanta::String shown;
    password->getValue()->getString(shown);
    EXPECT_STREQ(shown.text(), "old secret");
    EXPECT_EQ(group().getString("Password"), nullptr);
    EXPECT_EQ(secrets.kept[MemorySecrets::name(kGroup, "Password")], "old secret");
}

TEST_F(PreferenceTest, APresetIsRestoredIntoTheEditValueWhileShownElseAtOnce) {
    program.numbers[1020] = 4;
    CmOwned<GPreferenceValue> number(new GPreferenceValue(GPreferenceValue::kNumber, "N", &callback, 1020, nullptr));
    CmOwned<FAttributes> preset(new FAttributes);
    preset->setInt("Value", 8);

    number->createView(URect(0, 0, 10, 10));
    number->restoreAttributes(preset.get());
    EXPECT_EQ(number->getEditValue()->getIntValue(), 8);
    EXPECT_EQ(program.numbers[1020], 4);
    number->closeView();

    number->restoreAttributes(preset.get());
    EXPECT_EQ(program.numbers[1020], 8);
}

TEST_F(PreferenceTest, ABoolPreferenceSetsItsVariable) {
    bool variable = true;
    CmOwned<GPrefBoolValue> toggle(new GPrefBoolValue("Flag", &variable));
    toggle->setDefaultsKey(kGroup, "Flag");
    EXPECT_EQ(group().intValue("Flag"), 1);

    toggle->getValue()->applyIntValue(0);
    EXPECT_FALSE(variable);
    CmOwned<FAttributes> preset(new FAttributes);
    toggle->storeAttributes(preset.get());
    int32 state = -1;
    ASSERT_TRUE(preset->getInt32("State", state));
    EXPECT_EQ(state, 0);

    group().setInt("Flag", 1);
    toggle->loadFromDefaults();
    EXPECT_TRUE(variable);
    EXPECT_EQ(toggle->getValue()->getIntValue(), 1);
}

}  // namespace
