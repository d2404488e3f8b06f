// ASpeakerProperty: the speaker vocabulary table and the name, mask, group and
// ordering rules read from it.
#include "audiofiles/aspeakerproperty.h"

#include "base/orvantastring.h"
#include "services/translatedtext.h"
#include "storage/farchive.h"
#include "storage/fstream.h"

#include <cstdlib>
#include <strings.h>

CM_DEFINE_CLASS(ASpeakerProperty)

namespace {

struct SpeakerRow {
    const char* persistentName;
    TranslatedText displayName;
    TranslatedText shortName;
    bool translateShortName;
    uint32 maskBit;
    ASpeakerProperty::Group group;
};

using Group = ASpeakerProperty::Group;

SpeakerRow speakerRows[] = {
    {"mono", {"Mono"}, {"M"}, false, 0x1, Group::kFront},
    {"left", {"Left"}, {"L"}, false, 0x1, Group::kFront},
    {"right", {"Right"}, {"R"}, false, 0x2, Group::kFront},
    {"center", {"Center"}, {"C"}, false, 0x4, Group::kFront},
    {"lfe", {"Lfe"}, {"Lfe"}, true, 0x8, Group::kNone},
    {"left surround", {"Left Surround"}, {"Ls"}, true, 0x10, Group::kRear},
    {"right surround", {"Right Surround"}, {"Rs"}, true, 0x20, Group::kRear},
    {"left of center", {"Left of Center"}, {"Lc"}, true, 0x40, Group::kFront},
    {"right of center", {"Right of Center"}, {"Rc"}, true, 0x80, Group::kFront},
    {"center surround", {"Center Surround"}, {"S"}, true, 0x100, Group::kRear},
    {"side left", {"Side Left"}, {"Sl"}, true, 0x200, Group::kNone},
    {"side right", {"Side Right"}, {"Sr"}, true, 0x400, Group::kNone},
    {"top middle", {"Top Middle"}, {"Tm"}, true, 0x800, Group::kNone},
    {"top front left", {"Top Front Left"}, {"Tfl"}, true, 0x1000, Group::kFront},
    {"top front center", {"Top Front Center"}, {"Tfc"}, true, 0x2000, Group::kFront},
    {"top front right", {"Top Front Right"}, {"Tfr"}, true, 0x4000, Group::kFront},
    {"top rear left", {"Top Rear Left"}, {"Trl"}, true, 0x8000, Group::kRear},
    {"top rear center", {"Top Rear Center"}, {"Trc"}, true, 0x10000, Group::kRear},
    {"top rear right", {"Top Rear Right"}, {"Trr"}, true, 0x20000, Group::kRear},
    {"lfe2", {"Lfe2"}, {"Lfe2"}, true, 0x40000, Group::kNone},
};

const char* const kUndefinedName = "undefined";
TranslatedText undefinedDisplayName{"Undefined"};

SpeakerRow* rowOf(int64 code) {
    return code >= 0 && code <= ASpeakerProperty::kLastNamed ? &speakerRows[code] : nullptr;
}

const ASpeakerProperty* asSpeaker(const CmObject* object) {
    return object && object->isTypeOf(ASpeakerProperty::kClassName) ? static_cast<const ASpeakerProperty*>(object)
                                                                      : nullptr;
}

// "XXX" for codes without a row, "U<n>" for generic channels; false when the
// code has a row and the caller names it.
bool nameWithoutRow(int32 code, Orvanta::String& out) {
    if (code < 0) {
        out.printf("U%lld", -static_cast<long long>(code));
        return true;
    }
    if (rowOf(code)) return false;
    out.assign("XXX");
    return true;
}

}  // namespace

const char* ASpeakerProperty::getName() const {
    if (type == kUndefined) return kUndefinedName;
    const SpeakerRow* row = rowOf(type);
    return row ? row->persistentName : nullptr;
}

bool ASpeakerProperty::setByName(const char* text) {
    if (!text) return false;
    for (int32 code = 0; code <= kLastNamed; ++code) {
        if (strcasecmp(text, speakerRows[code].persistentName) == 0) {
            type = code;
            return true;
        }
    }
    if (strcasecmp(text, kUndefinedName) != 0) return false;
    type = kUndefined;
    return true;
}

const char* ASpeakerProperty::getDisplayName() const {
    if (type == kUndefined) return TranslatedText::get(undefinedDisplayName);
    SpeakerRow* row = rowOf(type);
    return row ? TranslatedText::get(row->displayName) : nullptr;
}

void ASpeakerProperty::getLongName(Orvanta::String& out) const {
    if (!nameWithoutRow(type, out)) out.assign(TranslatedText::get(rowOf(type)->displayName));
}

void ASpeakerProperty::getShortName(Orvanta::String& out) const {
    if (nameWithoutRow(type, out)) return;
    SpeakerRow* row = rowOf(type);
    out.assign(row->translateShortName ? TranslatedText::get(row->shortName) : row->shortName.text);
}

int32 ASpeakerProperty::getElevation() const {
    if (type == kTopMiddle) return 90;
    return type >= kTopFrontLeft ? 45 : 0;
}

bool ASpeakerProperty::isEqual(const CmObject* other) const {
    const ASpeakerProperty* speaker = asSpeaker(other);
    return speaker && normalise(speaker->type) == normalise(type);
}

int32 ASpeakerProperty::compare(const CmObject* other) const {
    const ASpeakerProperty* speaker = asSpeaker(other);
    if (!speaker) return 0;
    const int64 mine = orderKey(type);
    const int64 theirs = orderKey(speaker->type);
    return mine < theirs ? -1 : mine > theirs ? 1 : 0;
}

bool ASpeakerProperty::read(FArchive* archive) {
    int32 code = 0;
    if (!archive || !archive->getStream()->readInt32(code)) return false;
    type = code;
    return true;
}

bool ASpeakerProperty::write(FArchive* archive) const { return archive && archive->getStream()->writeInt32(type); }

int64 ASpeakerProperty::normalise(int32 code) {
    const int64 magnitude = std::llabs(int64(code));
    return magnitude == kMono ? kLeft : magnitude;
}

int64 ASpeakerProperty::orderKey(int32 code) { return code == kUndefined ? -1 : normalise(code); }

uint32 ASpeakerProperty::channelMaskBit(int32 code) {
    const SpeakerRow* row = rowOf(std::llabs(int64(code)));
    return row ? row->maskBit : kReservedMaskBits;
}

ASpeakerProperty::Group ASpeakerProperty::groupOf(int32 code) {
    const SpeakerRow* row = rowOf(code);
    return row ? row->group : Group::kNone;
}

int32 ASpeakerProperty::codeOfMaskBit(uint32 bit) {
    if (bit == kMonoMaskBit) return kMono;
    for (int32 code = kLeft; code <= kLastNamed; ++code)
        if (speakerRows[code].maskBit == bit) return code;
    return kUndefined;
}
