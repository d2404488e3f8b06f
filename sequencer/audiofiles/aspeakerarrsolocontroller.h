// ASpeakerArrSoloController, the controller behind a speaker-solo panel: one
// switch per speaker code (tags 0 to 19) and four group switches (cancel,
// front, rear, left-right). It follows its arrangement as a dependant, keeps
// the mask of soloed speakers and answers the panel's display conditions.
//
// The switches and the modifier keys of the current event belong to the GUI:
// a derived class reaches them through the five operations below, and passes
// every switch that reports a change to handleSwitch. Views ask the
// controller for the display conditions through checkCondition.
//
// Used on the main thread.
#pragma once

#include "audiofiles/aspeakerarrangement.h"
#include "values/fcontroller.h"

#include <span>

class ASpeakerArrSoloController : public FController {
    CM_DECLARE_ABSTRACT_CLASS(ASpeakerArrSoloController, FController)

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
    // The 24 switches in the order a panel creates them.
    static std::span<const Switch> switches();
    // Null for a tag without a switch.
    static const char* switchName(int32 tag);

    ASpeakerArrSoloController() = default;
    ASpeakerArrSoloController(const ASpeakerArrSoloController&) = delete;
    ASpeakerArrSoloController& operator=(const ASpeakerArrSoloController&) = delete;
    ~ASpeakerArrSoloController() override;

    // Shows another arrangement (or none), following its changes; every new
    // arrangement starts with nothing soloed.
    void setArrangement(ASpeakerArrangement* newArrangement);
    ASpeakerArrangement* getArrangement() const { return arrangement; }
    // Bit (1 << code) for every speaker whose switch is on.
    uint32 getSoloMask() const { return soloMask; }
    // The panel's display conditions by name ("hasLowFreqEffects" ...); false
    // without an arrangement and for unknown names.
    bool checkCondition(const char* name) override;

    // A switch reported a new state; tags without a switch are ignored.
    void handleSwitch(int32 tag);
    // A change (message 1) of the arrangement refreshes the switches.
    void update(CmObject* changedObject, int32 message) override;

protected:
    // The state of the switch with the tag.
    virtual int32 getSwitch(int32 tag) const = 0;
    // With notify the switch reports to this controller (handleSwitch).
    virtual void setSwitch(int32 tag, int32 value, bool notify) = 0;
    virtual void enableSwitch(int32 tag, bool enabled) = 0;
    // The modifier keys of the current event, and clearing them.
    virtual int32 getKeyModifiers() const = 0;
    virtual void setKeyModifiers(int32 modifiers) = 0;

private:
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
    void detachArrangement();

    ASpeakerArrangement* arrangement = nullptr;
    uint32 soloMask = 0;
};
