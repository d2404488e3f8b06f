// ASpeakerArrSoloController: the switch table, the group and modifier rules
// and the display conditions.
#include "audiofiles/aspeakerarrsolocontroller.h"

#include "services/uvalue.h"
#include "values/ucontroller.h"

#include <cstring>
#include <string>

CM_DEFINE_CLASS(ASpeakerArrSoloController)

namespace {

using S = ASpeakerProperty;
using Controller = ASpeakerArrSoloController;

constexpr Controller::Switch kSwitches[] = {
    {"solo:cancel", Controller::kCancelTag},
    {"solo:front", Controller::kFrontTag},
    {"solo:rear", Controller::kRearTag},
    {"solo:LR", Controller::kLeftRightTag},
    {"speaker:mono", S::kMono},
    {"speaker:front:left", S::kLeft},
    {"speaker:front:right", S::kRight},
    {"speaker:front:center", S::kCenter},
    {"speaker:subbass", S::kLfe},
    {"speaker:rear:left", S::kLeftSurround},
    {"speaker:rear:right", S::kRightSurround},
    {"speaker:front:midleft", S::kLeftOfCenter},
    {"speaker:front:midright", S::kRightOfCenter},
    {"speaker:rear:center", S::kCenterSurround},
    {"speaker:side:left", S::kSideLeft},
    {"speaker:side:right", S::kSideRight},
    {"speaker:top:middle", S::kTopMiddle},
    {"speaker:top:front:left", S::kTopFrontLeft},
    {"speaker:top:front:center", S::kTopFrontCenter},
    {"speaker:top:front:right", S::kTopFrontRight},
    {"speaker:top:rear:left", S::kTopRearLeft},
    {"speaker:top:rear:center", S::kTopRearCenter},
    {"speaker:top:rear:right", S::kTopRearRight},
    {"speaker:subbass2", S::kLfe2},
};

constexpr uint32 kLeftRightMask = (1u << S::kLeft) | (1u << S::kRight);

bool isSpeakerTag(int32 tag) { return tag >= S::kMono && tag <= S::kLastNamed; }

}  // namespace

std::span<const Controller::Switch> ASpeakerArrSoloController::switches() { return kSwitches; }

const char* ASpeakerArrSoloController::switchName(int32 tag) {
    for (const Switch& entry : kSwitches)
        if (entry.tag == tag) return entry.name;
    return nullptr;
}

ASpeakerArrSoloController::ASpeakerArrSoloController() { createSwitches(); }

ASpeakerArrSoloController::ASpeakerArrSoloController(const ASpeakerArrSoloController& other)
    : FController(other), soloMask(other.soloMask) {
    // Shared values would keep reporting to the original controller.
    createSwitches();
    for (const Switch& entry : kSwitches) {
        UValue* copy = getValueByTag(entry.tag);
        const UValue* original = other.getValueByTag(entry.tag);
        copy->setIntValue(original->getIntValue());
        copy->setEnabled(original->isEnabled());
    }
    if (other.arrangement) attachArrangement(other.arrangement);
}

// Views may hold a switch longer than the controller lives: its reports
// must not reach a controller that is gone.
ASpeakerArrSoloController::~ASpeakerArrSoloController() {
    detachArrangement();
    for (int32 i = 0; i < values.countValues(); ++i) {
        UValue* value = values.valueAt(i);
        value->setTarget(nullptr, value->getTag(), false);
    }
}

void ASpeakerArrSoloController::createSwitches() {
    for (const Switch& entry : kSwitches) values.addNewValue(this, entry.tag, entry.name);
}

void ASpeakerArrSoloController::setSwitch(int32 tag, int32 value, bool notify) {
    if (UValue* entry = getValueByTag(tag)) entry->setIntValueNotify(value, notify);
}

void ASpeakerArrSoloController::attachArrangement(ASpeakerArrangement* newArrangement) {
    arrangement = newArrangement;
    arrangement->addRef();
    arrangement->addDependent(this);
}

void ASpeakerArrSoloController::detachArrangement() {
    if (!arrangement) return;
    arrangement->removeDependent(this);
    arrangement->release();
    arrangement = nullptr;
}

void ASpeakerArrSoloController::setArrangement(ASpeakerArrangement* newArrangement) {
    if (newArrangement != arrangement) {
        detachArrangement();
        if (newArrangement) {
            attachArrangement(newArrangement);
            refreshSwitches();
        }
    }
    setSwitch(kCancelTag, 1, true);
}

void ASpeakerArrSoloController::update(CmObject* changedObject, int32 message) {
    if (!changedObject) return;
    if (changedObject == arrangement) {
        if (message == ASpeakerArrangement::kChangedMessage) refreshSwitches();
        return;
    }
    if (changedObject->isTypeOf("UValue")) {
        const int32 tag = static_cast<UValue*>(changedObject)->getTag();
        if (getValueByTag(tag)) handleSwitch(tag);
    }
}

// Switches exist only for speakers of exactly their code: mono and left are
// two switches, and generic channels have none.
bool ASpeakerArrSoloController::hasCode(int32 code) const {
    if (!arrangement) return false;
    for (int32 i = 0; i < arrangement->count(); ++i)
        if (arrangement->getSpeaker(i)->type == code) return true;
    return false;
}

uint32 ASpeakerArrSoloController::groupMask(ASpeakerProperty::Group group) const {
    uint32 mask = 0;
    for (int32 code = S::kMono; code <= S::kLastNamed; ++code)
        if (ASpeakerProperty::groupOf(code) == group && hasCode(code)) mask |= 1u << code;
    return mask;
}

void ASpeakerArrSoloController::refreshSwitches() {
    enableSwitch(kRearTag, groupMask(ASpeakerProperty::Group::kRear) != 0);
    enableSwitch(kFrontTag, arrangement->count() > 2);
    enableSwitch(kLeftRightTag, hasCode(S::kCenter) || hasCode(S::kLeftOfCenter));
    setSwitch(kCancelTag, 1, true);
    for (int32 code = S::kMono; code <= S::kLastNamed; ++code) {
        const bool present = hasCode(code);
        if (!present) setSwitch(code, 0, true);
        enableSwitch(code, present);
    }
}

bool ASpeakerArrSoloController::checkCondition(const char* name) {
    if (!arrangement || !name) return false;
    if (std::strcmp(name, "hasOnlyOneChannel") == 0) return arrangement->count() == 1;
    if (std::strcmp(name, "hasFrontLeftRight") == 0)
        return (hasCode(S::kLeft) || hasCode(S::kMono)) && hasCode(S::kRight);
    if (std::strcmp(name, "hasFrontMidLeftRight") == 0) return hasCode(S::kLeftOfCenter);
    if (std::strcmp(name, "hasFrontCenter") == 0) return hasCode(S::kCenter);
    if (std::strcmp(name, "hasSideLeftRight") == 0) return hasCode(S::kSideLeft);
    if (std::strcmp(name, "hasRearLeftRight") == 0) return hasCode(S::kLeftSurround);
    if (std::strcmp(name, "hasRearCenter") == 0) return hasCode(S::kCenterSurround);
    if (std::strcmp(name, "hasLowFreqEffects") == 0) return hasCode(S::kLfe);
    return false;
}

// ---- switches ------------------------------------------------------------------

void ASpeakerArrSoloController::handleSwitch(int32 tag) {
    switch (tag) {
        case kCancelTag:
            cancelSolo();
            return;
        case kLeftRightTag:
            if (!arrangement) return;
            if (getSwitch(kLeftRightTag) != 0 && soloMask != kLeftRightMask)
                soloExactly(kLeftRightMask);
            else
                cancelSolo();
            return;
        case kRearTag:
            handleGroupSwitch(tag, ASpeakerProperty::Group::kRear);
            return;
        case kFrontTag:
            handleGroupSwitch(tag, ASpeakerProperty::Group::kFront);
            return;
        default:
            if (isSpeakerTag(tag)) handleSpeakerSwitch(tag);
    }
}

void ASpeakerArrSoloController::cancelSolo() {
    if (arrangement)
        for (int32 code = S::kMono; code <= S::kLastNamed; ++code)
            if (hasCode(code)) setSwitch(code, 0, true);
    soloMask = 0;
    setSwitch(kCancelTag, 0, false);
}

void ASpeakerArrSoloController::soloExactly(uint32 mask) {
    for (int32 code = S::kMono; code <= S::kLastNamed; ++code)
        if (hasCode(code)) setSwitch(code, (mask >> code) & 1u, true);
}

// An empty rear group resets its switch; an empty front group solos nothing.
void ASpeakerArrSoloController::handleGroupSwitch(int32 tag, ASpeakerProperty::Group group) {
    if (!arrangement) return;
    if (getSwitch(tag) == 0) {
        cancelSolo();
        return;
    }
    const uint32 mask = groupMask(group);
    if (mask == 0 && group == ASpeakerProperty::Group::kRear)
        setSwitch(tag, 0, false);
    else if (mask != soloMask)
        soloExactly(mask);
    else
        cancelSolo();
}

int32 ASpeakerArrSoloController::getKeyModifiers() const {
    return UController::instance ? UController::instance->getKeyModifiers() : 0;
}

void ASpeakerArrSoloController::setKeyModifiers(int32 keys) {
    if (UController::instance) UController::instance->setKeyModifiers(keys);
}

// Command-click: every other speaker takes the opposite state. Shift-click
// with three or more speakers: the speakers whose switch names share the
// clicked one's prefix ("speaker:front") take its state.
void ASpeakerArrSoloController::handleSpeakerSwitch(int32 tag) {
    if (!arrangement) return;
    const int32 modifiers = getKeyModifiers();
    const bool command = (modifiers & kCommandKey) != 0;
    const bool groupMode = (modifiers & kShiftKey) != 0 && arrangement->count() >= 3;
    if (command || groupMode) {
        setKeyModifiers(0);
        const char* name = switchName(tag);
        const std::string prefix(name, std::strrchr(name, ':') - name);
        const int32 state = getSwitch(tag);
        const int32 opposite = state != 0 ? 0 : 1;
        for (int32 code = S::kMono; code <= S::kLastNamed; ++code) {
            if (code == tag || !hasCode(code)) continue;
            const char* other = switchName(code);
            if (groupMode && std::strstr(other, prefix.c_str()))
                setSwitch(code, state, false);
            else if (command)
                setSwitch(code, opposite, false);
        }
    }
    refreshSoloState();
}

void ASpeakerArrSoloController::refreshSoloState() {
    soloMask = 0;
    for (int32 code = S::kMono; code <= S::kLastNamed; ++code)
        if (hasCode(code) && getSwitch(code) != 0) soloMask |= 1u << code;
    const uint32 front = groupMask(ASpeakerProperty::Group::kFront);
    const uint32 rear = groupMask(ASpeakerProperty::Group::kRear);
    setSwitch(kCancelTag, soloMask != 0, false);
    setSwitch(kLeftRightTag, soloMask == kLeftRightMask, false);
    setSwitch(kFrontTag, front != 0 && front == soloMask, false);
    setSwitch(kRearTag, rear != 0 && rear == soloMask, false);
}
