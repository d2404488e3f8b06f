#include "audiofiles/aspeakerarrsolocontroller.h"
#include "base/classregistry.h"
#include "services/uvalue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

using S = ASpeakerProperty;
using Controller = ASpeakerArrSoloController;

// The panel side: a click sets a switch and tells the controller, as a
// control does with its value; the modifier keys are the test's.
class TestSoloController : public ASpeakerArrSoloController {
public:
    void click(int32 tag, int32 value, int32 modifierKeys = 0) {
        modifiers = modifierKeys;
        getValueByTag(tag)->applyIntValue(value);
    }
    int32 state(int32 tag) const { return getValueByTag(tag)->getIntValue(); }
    bool enabled(int32 tag) const { return getValueByTag(tag)->isEnabled(); }
    std::vector<int32> speakersOn() const { return speakersOnOf(*this); }

    static std::vector<int32> speakersOnOf(const ASpeakerArrSoloController& controller) {
        std::vector<int32> on;
        for (int32 code = S::kMono; code <= S::kLastNamed; ++code)
            if (controller.getValueByTag(code)->getIntValue()) on.push_back(code);
        return on;
    }

    int32 modifiers = 0;

protected:
    int32 getKeyModifiers() const override { return modifiers; }
    void setKeyModifiers(int32 keys) override { modifiers = keys; }
};

class SpeakerSolo : public ::testing::Test {
protected:
    void SetUp() override {
        arrangement = new ASpeakerArrangement(15);
        controller.setArrangement(arrangement);
    }
    void TearDown() override { arrangement->release(); }

    ASpeakerArrangement* arrangement = nullptr;
    TestSoloController controller;
};

TEST(SpeakerSoloSwitches, TwentyFourSwitchesInOrder) {
    ASSERT_EQ(Controller::switches().size(), 24u);
    EXPECT_STREQ(Controller::switches()[0].name, "solo:cancel");
    EXPECT_EQ(Controller::switches()[3].tag, -1997);
    EXPECT_STREQ(Controller::switchName(S::kLfe), "speaker:subbass");
    EXPECT_STREQ(Controller::switchName(S::kTopRearCenter), "speaker:top:rear:center");
    EXPECT_STREQ(Controller::switchName(S::kLfe2), "speaker:subbass2");
    EXPECT_EQ(Controller::switchName(20), nullptr);
}

TEST(SpeakerSoloSwitches, EverySwitchIsAPlainValueFoundByNameAndTag) {
    auto* controller =
        static_cast<Controller*>(FClassRegistry::instance().createObject("ASpeakerArrSoloController"));
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->isTypeOf("FController"));
    EXPECT_EQ(controller->getArrangement(), nullptr);
    for (const Controller::Switch& entry : Controller::switches()) {
        UValue* value = controller->getValue(entry.name);
        ASSERT_NE(value, nullptr) << entry.name;
        EXPECT_TRUE(value->isExactType("UValue")) << entry.name;
        EXPECT_EQ(value->getTag(), entry.tag) << entry.name;
        EXPECT_EQ(value->getTarget(), controller) << entry.name;
        EXPECT_EQ(controller->getValueByTag(entry.tag), value) << entry.name;
        EXPECT_EQ(value->getIntValue(), 0) << entry.name;
    }
    EXPECT_EQ(controller->getValue("speaker:front"), nullptr);
    EXPECT_EQ(controller->getValueByTag(20), nullptr);

    // Plug-ins reach the same switches through the host-controller face.
    void* face = nullptr;
    ASSERT_EQ(controller->queryInterface(Orvanta::IHostController::iid.toTUID(), &face), kResultOk);
    Orvanta::FUnknown* plugValue = static_cast<Orvanta::IHostController*>(face)->getPlugValue("solo:rear");
    ASSERT_NE(plugValue, nullptr);
    plugValue->release();
    controller->decRef();
    controller->decRef();
}

TEST_F(SpeakerSolo, SwitchesFollowTheArrangement) {
    for (int32 code = S::kMono; code <= S::kLastNamed; ++code)
        EXPECT_EQ(controller.enabled(code), code >= S::kLeft && code <= S::kRightSurround) << code;
    EXPECT_TRUE(controller.enabled(Controller::kFrontTag));
    EXPECT_TRUE(controller.enabled(Controller::kRearTag));
    EXPECT_TRUE(controller.enabled(Controller::kLeftRightTag));
    EXPECT_EQ(controller.state(Controller::kCancelTag), 0);
    EXPECT_EQ(arrangement->getRefCount(), 2);

    // A change of the arrangement reaches the controller at once.
    controller.click(S::kLeftSurround, 1);
    arrangement->setType(1);
    EXPECT_FALSE(controller.enabled(S::kLeftSurround));
    EXPECT_EQ(controller.state(S::kLeftSurround), 0);
    EXPECT_FALSE(controller.enabled(Controller::kFrontTag));
    EXPECT_FALSE(controller.enabled(Controller::kRearTag));
    EXPECT_FALSE(controller.enabled(Controller::kLeftRightTag));

    controller.setArrangement(nullptr);
    EXPECT_EQ(arrangement->getRefCount(), 1);
    EXPECT_EQ(controller.getSoloMask(), 0u);
    EXPECT_EQ(controller.state(Controller::kCancelTag), 0);
}

TEST_F(SpeakerSolo, FrontSolosLeftRightAndCentreAndCancelsWhenPressedAgain) {
    controller.click(Controller::kFrontTag, 1);
    EXPECT_EQ(controller.speakersOn(), (std::vector<int32>{S::kLeft, S::kRight, S::kCenter}));
    EXPECT_EQ(controller.getSoloMask(), 0xEu);
    EXPECT_EQ(controller.state(Controller::kFrontTag), 1);
    EXPECT_EQ(controller.state(Controller::kCancelTag), 1);
    EXPECT_EQ(controller.state(Controller::kRearTag), 0);

    controller.click(Controller::kFrontTag, 0);
    EXPECT_TRUE(controller.speakersOn().empty());
    EXPECT_EQ(controller.getSoloMask(), 0u);
    EXPECT_EQ(controller.state(Controller::kFrontTag), 0);

    // Pressed while the front group is already soloed: cancel as well.
    controller.click(Controller::kFrontTag, 1);
    controller.click(Controller::kFrontTag, 1);
    EXPECT_TRUE(controller.speakersOn().empty());
}

TEST_F(SpeakerSolo, GroupSwitches) {
    controller.click(Controller::kRearTag, 1);
    EXPECT_EQ(controller.speakersOn(), (std::vector<int32>{S::kLeftSurround, S::kRightSurround}));
    EXPECT_EQ(controller.state(Controller::kRearTag), 1);
    EXPECT_EQ(controller.state(Controller::kFrontTag), 0);

    controller.click(Controller::kLeftRightTag, 1);
    EXPECT_EQ(controller.speakersOn(), (std::vector<int32>{S::kLeft, S::kRight}));
    EXPECT_EQ(controller.getSoloMask(), 6u);
    EXPECT_EQ(controller.state(Controller::kLeftRightTag), 1);
    EXPECT_EQ(controller.state(Controller::kRearTag), 0);

    controller.click(Controller::kCancelTag, 1);
    EXPECT_TRUE(controller.speakersOn().empty());
    EXPECT_EQ(controller.state(Controller::kCancelTag), 0);
    EXPECT_EQ(controller.state(Controller::kLeftRightTag), 0);

    // No rear speakers: the rear switch springs back.
    arrangement->setType(6);
    controller.click(Controller::kRearTag, 1);
    EXPECT_EQ(controller.state(Controller::kRearTag), 0);
    EXPECT_TRUE(controller.speakersOn().empty());
}

TEST_F(SpeakerSolo, ModifierClicksOnSpeakers) {
    // Command: every other speaker takes the opposite state.
    controller.click(S::kLeft, 1, Controller::kCommandKey);
    EXPECT_EQ(controller.speakersOn(), (std::vector<int32>{S::kLeft}));
    EXPECT_EQ(controller.modifiers, 0);
    EXPECT_EQ(controller.getSoloMask(), 0x2u);

    // Shift with three or more speakers: the speakers named "speaker:front:..." follow.
    controller.click(Controller::kCancelTag, 1);
    controller.click(S::kRightSurround, 1);
    controller.click(S::kLeft, 1, Controller::kShiftKey);
    EXPECT_EQ(controller.speakersOn(), (std::vector<int32>{S::kLeft, S::kRight, S::kCenter, S::kRightSurround}));
    controller.click(S::kRight, 0, Controller::kShiftKey);
    EXPECT_EQ(controller.speakersOn(), (std::vector<int32>{S::kRightSurround}));

    // Shift and command: the group follows, the others take the opposite state.
    controller.click(S::kLeftSurround, 1, Controller::kShiftKey | Controller::kCommandKey);
    EXPECT_EQ(controller.speakersOn(), (std::vector<int32>{S::kLeftSurround, S::kRightSurround}));
    EXPECT_EQ(controller.state(Controller::kRearTag), 1);

    // Shift on a stereo arrangement is a plain click.
    arrangement->setType(1);
    controller.click(S::kLeft, 1, Controller::kShiftKey);
    EXPECT_EQ(controller.speakersOn(), (std::vector<int32>{S::kLeft}));
    EXPECT_EQ(controller.modifiers, Controller::kShiftKey);
}

TEST_F(SpeakerSolo, DisplayConditions) {
    struct Case {
        int32 type;
        std::vector<const char*> met;
    } cases[] = {
        {15, {"hasFrontLeftRight", "hasFrontCenter", "hasRearLeftRight", "hasLowFreqEffects"}},
        {0, {"hasOnlyOneChannel"}},
        {27, {"hasFrontLeftRight", "hasFrontCenter", "hasRearLeftRight", "hasRearCenter", "hasSideLeftRight",
              "hasLowFreqEffects"}},
        {3, {"hasFrontMidLeftRight"}},
    };
    const char* names[] = {"hasOnlyOneChannel", "hasFrontLeftRight", "hasFrontMidLeftRight", "hasFrontCenter",
                           "hasSideLeftRight",  "hasRearLeftRight",  "hasRearCenter",        "hasLowFreqEffects"};
    for (const Case& c : cases) {
        arrangement->setType(c.type);
        for (const char* name : names) {
            const bool expected = std::find_if(c.met.begin(), c.met.end(), [name](const char* met) {
                                      return std::string_view(met) == name;
                                  }) != c.met.end();
            EXPECT_EQ(controller.checkCondition(name), expected) << c.type << " " << name;
        }
    }
    arrangement->setType(1);
    arrangement->removeType(S::kLeft);
    arrangement->appendSpeaker(S::kMono);
    EXPECT_TRUE(controller.checkCondition("hasFrontLeftRight"));
    EXPECT_FALSE(controller.checkCondition("somethingElse"));
    controller.setArrangement(nullptr);
    EXPECT_FALSE(controller.checkCondition("hasFrontLeftRight"));
}

TEST_F(SpeakerSolo, CloneFollowsTheSameArrangementWithSwitchesOfItsOwn) {
    controller.click(Controller::kFrontTag, 1);
    auto* copy = static_cast<Controller*>(controller.clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getArrangement(), arrangement);
    EXPECT_EQ(arrangement->getRefCount(), 3);
    EXPECT_EQ(copy->getSoloMask(), 0xEu);
    EXPECT_EQ(TestSoloController::speakersOnOf(*copy), (std::vector<int32>{S::kLeft, S::kRight, S::kCenter}));
    EXPECT_EQ(copy->getValueByTag(Controller::kFrontTag)->getIntValue(), 1);
    EXPECT_FALSE(copy->getValueByTag(S::kMono)->isEnabled());
    EXPECT_NE(copy->getValue("solo:cancel"), controller.getValue("solo:cancel"));
    EXPECT_EQ(copy->getValue("solo:cancel")->getTarget(), copy);

    // The copy's switches report to the copy only.
    copy->getValueByTag(Controller::kCancelTag)->applyIntValue(1);
    EXPECT_TRUE(TestSoloController::speakersOnOf(*copy).empty());
    EXPECT_EQ(controller.getSoloMask(), 0xEu);

    // Both follow the arrangement.
    arrangement->setType(1);
    EXPECT_FALSE(copy->getValueByTag(Controller::kFrontTag)->isEnabled());
    EXPECT_FALSE(controller.enabled(Controller::kFrontTag));
    copy->decRef();
    EXPECT_EQ(arrangement->getRefCount(), 2);
}

TEST(SpeakerSoloLifetime, ASwitchKeptByAViewOutlivesTheController) {
    auto* controller = new TestSoloController;
    UValue* kept = controller->getValue("speaker:front:left");
    kept->addRef();
    controller->decRef();
    EXPECT_EQ(kept->getTarget(), nullptr);
    kept->applyIntValue(1);
    EXPECT_EQ(kept->getIntValue(), 1);
    kept->release();
}

TEST(SpeakerSoloWithoutArrangement, SwitchesAreIgnored) {
    TestSoloController controller;
    controller.click(S::kLeft, 1, Controller::kCommandKey);
    EXPECT_EQ(controller.modifiers, Controller::kCommandKey);
    controller.click(Controller::kFrontTag, 1);
    controller.click(Controller::kLeftRightTag, 1);
    controller.handleSwitch(77);
    EXPECT_EQ(controller.getSoloMask(), 0u);
    EXPECT_EQ(controller.state(S::kRight), 0);
}

}  // namespace
