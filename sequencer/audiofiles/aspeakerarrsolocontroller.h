// ASpeakerArrSoloController, the controller behind a speaker-solo panel: one
// switch per speaker code (tags 0 to 19) and four group switches (cancel,
// front, rear, left-right). It follows its arrangement as a dependant, keeps
// the mask of soloed speakers and answers the panel's display conditions.
//
// The switches are plain values of its own, found by name or tag; each
// reports a user change back to the controller, which handles it by tag.
// Views ask it for the display conditions through checkCondition.
//
// Used on the main thread.
#pragma once

#include "audiofiles/aspeakerarrangement.h"
#include "layout/uvaluecontainer.h"
#include "values/fcontroller.h"

#include <span>

class ASpeakerArrSoloController : public FController {
    CM_DECLARE_CLASS(ASpeakerArrSoloController, FController)

public:
    static constexpr int32 kCancelTag = -2000;
    static constexpr int32 kFrontTag = -1999;
    static constexpr int32 kRearTag = -1998;
    static constexpr int32 kLeftRightTag = -1997;
    // Modifier bits of the current event.
    static constexpr int32 kShiftKey = 1;
    static constexpr int32 kCommandKey = 4;

    struct Switch {
        const char* name;
        int32 tag;
    };
    // The 24 switches in the order the controller creates them.
    static std::span<const Switch> switches();
    // Null for a tag without a switch.
    static const char* switchName(int32 tag);

    // No arrangement, nothing soloed, every switch off.
    ASpeakerArrSoloController();
    // The same arrangement (followed by the copy as well), the same mask and
    // switches of its own in the same states, reporting to the copy.
    ASpeakerArrSoloController(const ASpeakerArrSoloController& other);
    ASpeakerArrSoloController& operator=(const ASpeakerArrSoloController&) = delete;
    ~ASpeakerArrSoloController() override;

    // Shows another arrangement (or none), following its changes; every new
    // arrangement starts with nothing soloed.
    void setArrangement(ASpeakerArrangement* newArrangement);
    ASpeakerArrangement* getArrangement() const { return arrangement; }
    // Bit (1 << code) for every speaker whose switch is on.
    uint32 getSoloMask() const { return soloMask; }

    // The switches, borrowed; null for other names and tags.
    UValue* getValue(const char* name) override { return values.getValueByName(name); }
    UValue* getValueByTag(int32 tag) const { return values.getValueByTag(tag); }
    // The panel's display conditions by name ("hasLowFreqEffects" ...); false
    // without an arrangement and for unknown names.
    bool checkCondition(const char* name) override;

    // A switch has a new state; tags without a switch are ignored.
    void handleSwitch(int32 tag);
    // A change (message 1) of the arrangement refreshes the switches; a
    // switch reporting a user change is handled by its tag.
    void update(CmObject* changedObject, int32 message) override;

protected:
    // The modifier keys of the current event, and clearing them: the event
    // controller's; without one no key is down.
    virtual int32 getKeyModifiers() const;
    virtual void setKeyModifiers(int32 keys);

private:
    void createSwitches();
    int32 getSwitch(int32 tag) const { return values.getIntValueByTag(tag); }
    // With notify the switch reports to this controller.
    void setSwitch(int32 tag, int32 value, bool notify);
    void enableSwitch(int32 tag, bool enabled) { values.setEnabledByTag(tag, enabled); }

    bool hasCode(int32 code) const;
    // Bits of the arrangement's speakers of a group.
    uint32 groupMask(ASpeakerProperty::Group group) const;
    void refreshSwitches();
    void cancelSolo();
    // Switches on exactly the speakers of the mask, with notification.
    void soloExactly(uint32 mask);
    void handleGroupSwitch(int32 tag, ASpeakerProperty::Group group);
    void handleSpeakerSwitch(int32 tag);
    void refreshSoloState();
    void attachArrangement(ASpeakerArrangement* newArrangement);
    void detachArrangement();

    ASpeakerArrangement* arrangement = nullptr;
    UValueContainer values;
    uint32 soloMask = 0;
};
