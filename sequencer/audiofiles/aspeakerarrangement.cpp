// ASpeakerArrangement: the arrangement type table, type recognition, list
// edits, set operations, masks and persistence.
#include "audiofiles/aspeakerarrangement.h"

#include "base/fattributes.h"
#include "services/translatedtext.h"
#include "storage/farchive.h"
#include "storage/fstream.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

CM_DEFINE_CLASS(ASpeakerArrangement)

namespace {

using S = ASpeakerProperty;

struct ArrangementRow {
    TranslatedText displayName;
    TranslatedText shortName;
    std::vector<int32> speakers;
};

ArrangementRow arrangementRows[] = {
    {{"Mono"}, {"M"}, {S::kMono}},
    {{"Stereo"}, {"L R"}, {S::kLeft, S::kRight}},
    {{"Stereo (Ls Rs)"}, {"Ls Rs"}, {S::kLeftSurround, S::kRightSurround}},
    {{"Stereo (Lc Rc)"}, {"Lc Rc"}, {S::kLeftOfCenter, S::kRightOfCenter}},
    {{"Stereo (Sl Sr)"}, {"Sl Sr"}, {S::kSideLeft, S::kSideRight}},
    {{"Stereo (C Lfe)"}, {"C Lfe"}, {S::kCenter, S::kLfe}},
    {{"LRC"}, {"L R C"}, {S::kLeft, S::kRight, S::kCenter}},
    {{"LRS"}, {"L R S"}, {S::kLeft, S::kRight, S::kCenterSurround}},
    {{"LRC+Lfe"}, {"L R C Lfe"}, {S::kLeft, S::kRight, S::kCenter, S::kLfe}},
    {{"LRS+Lfe"}, {"L R Lfe S"}, {S::kLeft, S::kRight, S::kLfe, S::kCenterSurround}},
    {{"LRCS"}, {"L R C S"}, {S::kLeft, S::kRight, S::kCenter, S::kCenterSurround}},
    {{"Quadro"}, {"L R Ls Rs"}, {S::kLeft, S::kRight, S::kLeftSurround, S::kRightSurround}},
    {{"LRCS+Lfe"}, {"L R C Lfe S"}, {S::kLeft, S::kRight, S::kCenter, S::kLfe, S::kCenterSurround}},
    {{"Quadro+Lfe"}, {"L R Lfe Ls Rs"}, {S::kLeft, S::kRight, S::kLfe, S::kLeftSurround, S::kRightSurround}},
    {{"5.0"}, {"L R C Ls Rs"}, {S::kLeft, S::kRight, S::kCenter, S::kLeftSurround, S::kRightSurround}},
    {{"5.1"},
     {"L R C Lfe Ls Rs"},
     {S::kLeft, S::kRight, S::kCenter, S::kLfe, S::kLeftSurround, S::kRightSurround}},
    {{"6.0 Cine"},
     {"L R C Ls Rs Cs"},
     {S::kLeft, S::kRight, S::kCenter, S::kLeftSurround, S::kRightSurround, S::kCenterSurround}},
    {{"6.0 Music"},
     {"L R Ls Rs Sl Sr"},
     {S::kLeft, S::kRight, S::kLeftSurround, S::kRightSurround, S::kSideLeft, S::kSideRight}},
    {{"6.1 Cine"},
     {"L R C Lfe Ls Rs Cs"},
     {S::kLeft, S::kRight, S::kCenter, S::kLfe, S::kLeftSurround, S::kRightSurround, S::kCenterSurround}},
    {{"6.1 Music"},
     {"L R Lfe Ls Rs Sl Sr"},
     {S::kLeft, S::kRight, S::kLfe, S::kLeftSurround, S::kRightSurround, S::kSideLeft, S::kSideRight}},
    {{"7.0 Cine"},
     {"L R C Ls Rs Lc Rc"},
     {S::kLeft, S::kRight, S::kCenter, S::kLeftSurround, S::kRightSurround, S::kLeftOfCenter, S::kRightOfCenter}},
    {{"7.0 Music"},
     {"L R C Ls Rs Sl Sr"},
     {S::kLeft, S::kRight, S::kCenter, S::kLeftSurround, S::kRightSurround, S::kSideLeft, S::kSideRight}},
    {{"7.1 Cine"},
     {"L R C Lfe Ls Rs Lc Rc"},
     {S::kLeft, S::kRight, S::kCenter, S::kLfe, S::kLeftSurround, S::kRightSurround, S::kLeftOfCenter,
      S::kRightOfCenter}},
    {{"7.1 Music"},
     {"L R C Lfe Ls Rs Sl Sr"},
     {S::kLeft, S::kRight, S::kCenter, S::kLfe, S::kLeftSurround, S::kRightSurround, S::kSideLeft, S::kSideRight}},
    {{"8.0 Cine"},
     {"L R C Ls Rs Lc Rc Cs"},
     {S::kLeft, S::kRight, S::kCenter, S::kLeftSurround, S::kRightSurround, S::kLeftOfCenter, S::kRightOfCenter,
      S::kCenterSurround}},
    {{"8.0 Music"},
     {"L R C Ls Rs Cs Sl Sr"},
     {S::kLeft, S::kRight, S::kCenter, S::kLeftSurround, S::kRightSurround, S::kCenterSurround, S::kSideLeft,
      S::kSideRight}},
    {{"8.1 Cine"},
     {"L R C Lfe Ls Rs Lc Rc Cs"},
     {S::kLeft, S::kRight, S::kCenter, S::kLfe, S::kLeftSurround, S::kRightSurround, S::kLeftOfCenter,
      S::kRightOfCenter, S::kCenterSurround}},
    {{"8.1 Music"},
     {"L R C Lfe Ls Rs Cs Sl Sr"},
     {S::kLeft, S::kRight, S::kCenter, S::kLfe, S::kLeftSurround, S::kRightSurround, S::kCenterSurround,
      S::kSideLeft, S::kSideRight}},
    {{"10.2"},
     {"L R C Lfe Ls Rs Tfl Tfc Tfr Trl Trr Lfe2"},
     {S::kLeft, S::kRight, S::kCenter, S::kLfe, S::kLeftSurround, S::kRightSurround, S::kTopFrontLeft,
      S::kTopFrontCenter, S::kTopFrontRight, S::kTopRearLeft, S::kTopRearRight, S::kLfe2}},
    {{nullptr}, {nullptr}, {}},  // 29: no arrangement
    {{"12.2"}, {"L R C Lfe Ls Rs Lc Rc Tfl Tfc Tfr Trl Trr Lfe2"}, {}},
    {{"Cube"}, {"L R Ls Rs Tfl Tfr Trl Trr"}, {}},
};

constexpr int32 kLastType = int32(std::size(arrangementRows)) - 1;

// Mutable: the texts translate themselves on first use.
ArrangementRow* arrangementRow(int32 type) {
    return type >= 0 && type <= kLastType ? &arrangementRows[type] : nullptr;
}

const ASpeakerArrangement* asArrangement(const CmObject* object) {
    return object && object->isTypeOf(ASpeakerArrangement::kClassName)
               ? static_cast<const ASpeakerArrangement*>(object)
               : nullptr;
}

int32 clampToInt32(int64 value) {
    return int32(std::clamp<int64>(value, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
}

}  // namespace

ASpeakerArrangement::ASpeakerArrangement() { speakers.setOwnership(CmContainer::kOwned); }

ASpeakerArrangement::ASpeakerArrangement(int32 arrangementType) : ASpeakerArrangement() { setType(arrangementType); }

ASpeakerArrangement::ASpeakerArrangement(const ASpeakerArrangement& other) : ASpeakerArrangement() {
    for (int32 i = 0; i < other.count(); ++i) appendUnannounced(other.speakerAt(i)->type);
}

// ---- queries -------------------------------------------------------------------

ASpeakerProperty* ASpeakerArrangement::getSpeaker(int32 index) const {
    return index >= 0 && index < count() ? speakerAt(index) : nullptr;
}

int32 ASpeakerArrangement::indexOfType(int32 code) const {
    const int64 wanted = ASpeakerProperty::normalise(code);
    for (int32 i = 0; i < count(); ++i)
        if (ASpeakerProperty::normalise(speakerAt(i)->type) == wanted) return i;
    return -1;
}

bool ASpeakerArrangement::containsSpeaker(const ASpeakerProperty* speaker) const {
    return speaker && indexOfType(speaker->type) >= 0;
}

int32 ASpeakerArrangement::getType() const {
    const bool lfe = hasType(S::kLfe);
    const bool centre = hasType(S::kCenter);
    const bool side = hasType(S::kSideLeft);
    switch (count()) {
        case 0:
            return kNoType;
        case 1:
            return kMono;
        case 2:
            if (hasType(S::kLeft)) return kStereo;
            if (hasType(S::kLeftSurround)) return 2;
            if (hasType(S::kLeftOfCenter)) return 3;
            if (side) return 4;
            if (lfe) return 5;
            return centre ? 6 : 7;
        case 3:
            return centre ? 6 : 7;
        case 4:
            if (lfe) return centre ? 8 : 9;
            return centre ? 10 : 11;
        case 5:
            if (!lfe) return 14;
            return centre ? 12 : 13;
        case 6:
            if (lfe) return 15;
            return side ? 17 : 16;
        case 7:
            if (!lfe) return side ? 21 : 20;
            return side ? 19 : 18;
        case 8:
            if (lfe) return side ? 23 : 22;
            if (side) return 25;
            return hasType(S::kTopFrontLeft) ? kCube : 24;
        case 9:
            return side ? 27 : 26;
        case 12:
            return k102;
        case 14:
            return 30;
        default:
            return kNoType;
    }
}

const char* ASpeakerArrangement::getName() const { return getArrangementName(getType(), false); }

const char* ASpeakerArrangement::getArrangementName(int32 arrangementType, bool shortName) {
    ArrangementRow* row = arrangementRow(arrangementType);
    if (!row || !row->displayName.text) return nullptr;
    return TranslatedText::get(shortName ? row->shortName : row->displayName);
}

int32 ASpeakerArrangement::nextFreeType() const {
    int32 highest = S::kUndefined;
    for (int32 i = 0; i < count(); ++i) {
        const int32 code = speakerAt(i)->type;
        if (ASpeakerProperty::orderKey(code) > ASpeakerProperty::orderKey(highest)) highest = code;
    }
    if (highest == S::kUndefined) return 0;
    if (highest == S::kMono) return 2;
    return clampToInt32(highest < 0 ? int64(highest) - 1 : int64(highest) + 1);
}

bool ASpeakerArrangement::isEqual(const CmObject* other) const {
    const ASpeakerArrangement* that = asArrangement(other);
    if (!that || that->count() != count()) return false;
    for (int32 i = 0; i < count(); ++i)
        if (!that->containsSpeaker(speakerAt(i))) return false;
    return true;
}

uint32 ASpeakerArrangement::getChannelMask() const {
    uint32 mask = 0;
    for (int32 i = 0; i < count(); ++i) mask |= speakerAt(i)->getChannelMaskBit();
    return mask;
}

bool ASpeakerArrangement::isMenuType(int32 arrangementType, const ASpeakerArrangement* maximum) {
    if (!maximum) return arrangementType == kMono || arrangementType == kStereo;
    if (arrangementType < kStereo || arrangementType > k102) return false;
    const ASpeakerArrangement candidate(arrangementType);
    ASpeakerArrangement common;
    setIntersection(candidate, *maximum, common);
    return common.isEqual(&candidate) && candidate.count() >= 2 && candidate.count() < maximum->count();
}

// ---- edits ---------------------------------------------------------------------

void ASpeakerArrangement::appendUnannounced(int32 code) { speakers.add(new ASpeakerProperty(code)); }

void ASpeakerArrangement::insertSorted(int32 code) {
    if (indexOfType(code) >= 0) return;
    const int64 key = ASpeakerProperty::orderKey(code);
    int32 index = 0;
    while (index < count() && ASpeakerProperty::orderKey(speakerAt(index)->type) <= key) ++index;
    speakers.insertAt(index, new ASpeakerProperty(code));
}

void ASpeakerArrangement::addSpeaker(int32 code) {
    insertSorted(code);
    announce();
}

void ASpeakerArrangement::appendSpeaker(int32 code) {
    appendUnannounced(code);
    announce();
}

bool ASpeakerArrangement::insertSpeaker(int32 index, int32 code) {
    if (index < 0 || index > count()) return false;
    speakers.insertAt(index, new ASpeakerProperty(code));
    announce();
    return true;
}

bool ASpeakerArrangement::removeSpeakerAt(int32 index) {
    if (!speakers.removeAt(index)) return false;
    announce();
    return true;
}

int32 ASpeakerArrangement::removeType(int32 code) {
    const int32 index = indexOfType(code);
    if (index >= 0) speakers.removeAt(index);
    return index;
}

bool ASpeakerArrangement::moveType(int32 code, int32 index) {
    const int32 from = indexOfType(code);
    if (from < 0 || index < 0 || index >= count() || index == from) return false;
    ASpeakerProperty* speaker = speakerAt(from);
    speaker->incRef();
    speakers.removeAt(from);
    speakers.insertAt(index, speaker);
    announce();
    return true;
}

void ASpeakerArrangement::removeAll() {
    speakers.removeAll();
    announce();
}

void ASpeakerArrangement::sort() {
    if (count() >= 2) speakers.sort();
    announce();
}

void ASpeakerArrangement::setType(int32 arrangementType) {
    speakers.removeAll();
    const ArrangementRow* row = arrangementRow(arrangementType);
    if (!row) return;
    for (int32 code : row->speakers) addSpeaker(code);
}

void ASpeakerArrangement::setGenericChannels(int32 channels) {
    speakers.removeAll();
    announce();
    if (channels < 1) return;
    appendUnannounced(-1);
    // Each next generic channel is one below the last.
    for (int32 i = 1; i < channels; ++i) appendUnannounced(-1 - i);
    announce();
}

bool ASpeakerArrangement::makeUnique() {
    ASpeakerArrangement unique;
    bool replaced = false;
    for (int32 i = 0; i < count(); ++i) {
        const int32 code = speakerAt(i)->type;
        if (unique.hasType(code)) {
            const int64 generic = -std::llabs(int64(unique.nextFreeType()));
            unique.appendUnannounced(clampToInt32(generic));
            replaced = true;
        } else {
            unique.appendUnannounced(code);
        }
    }
    if (!replaced) return false;
    takeCodes(unique);
    announce();
    return true;
}

void ASpeakerArrangement::takeCodes(const ASpeakerArrangement& other) {
    if (&other == this) return;
    speakers.removeAll();
    for (int32 i = 0; i < other.count(); ++i) appendUnannounced(other.speakerAt(i)->type);
}

void ASpeakerArrangement::assign(const ASpeakerArrangement& other) {
    if (!isEqual(&other)) takeCodes(other);
    announce();
}

void ASpeakerArrangement::setUnion(const ASpeakerArrangement& a, const ASpeakerArrangement& b) {
    const ASpeakerArrangement first(a);
    const ASpeakerArrangement second(b);
    speakers.removeAll();
    for (const ASpeakerArrangement* part : {&first, &second})
        for (int32 i = 0; i < part->count(); ++i) addSpeaker(part->speakerAt(i)->type);
}

void ASpeakerArrangement::setDifference(const ASpeakerArrangement& a, const ASpeakerArrangement& b,
                                        ASpeakerArrangement& out) {
    out.addFiltered(a, b, false);
}

void ASpeakerArrangement::setIntersection(const ASpeakerArrangement& a, const ASpeakerArrangement& b,
                                          ASpeakerArrangement& out) {
    out.addFiltered(a, b, true);
}

// This becomes the speakers of a that b has (or lacks); a and b may be this.
void ASpeakerArrangement::addFiltered(const ASpeakerArrangement& a, const ASpeakerArrangement& b, bool inB) {
    const ASpeakerArrangement source(a);
    const ASpeakerArrangement filter(b);
    speakers.removeAll();
    for (int32 i = 0; i < source.count(); ++i) {
        ASpeakerProperty* speaker = source.speakerAt(i);
        if (filter.containsSpeaker(speaker) == inB) addSpeaker(speaker->type);
    }
}

void ASpeakerArrangement::setFromChannelMask(uint32 mask) {
    speakers.removeAll();
    if (mask == ASpeakerProperty::kMonoMaskBit) {
        insertSorted(S::kMono);
    } else {
        for (uint32 bit = 1; bit <= ASpeakerProperty::kMonoMaskBit; bit <<= 1)
            if (mask & bit) insertSorted(ASpeakerProperty::codeOfMaskBit(bit));
    }
    announce();
}

// ---- persistence ---------------------------------------------------------------

bool ASpeakerArrangement::storeAttributes(FAttributes* attributes) const {
    if (!attributes) return false;
    for (int32 i = 0; i < count(); ++i)
        if (!attributes->queueInt(kTypeKey, speakerAt(i)->type)) return false;
    return true;
}

bool ASpeakerArrangement::restoreAttributes(FAttributes* attributes) {
    if (!attributes) return false;
    speakers.removeAll();
    int32 code = 0;
    while (attributes->unqueueInt32(kTypeKey, code)) appendUnannounced(code);
    applyStereoRule();
    return true;
}

bool ASpeakerArrangement::write(FArchive* archive) const {
    if (!archive) return false;
    FStream* stream = archive->getStream();
    bool written = stream->writeInt32(count());
    for (int32 i = 0; written && i < count(); ++i) written = stream->writeInt32(speakerAt(i)->type);
    return written && archive->getResult() == FArchive::kResultGood;
}

// The count comes from outside: it must fit the bytes left and the bound, or
// the list stays as it was.
bool ASpeakerArrangement::read(FArchive* archive) {
    if (!archive) return false;
    FStream* stream = archive->getStream();
    int32 stored = 0;
    if (!stream->readInt32(stored) || stored < 0 || stored > kMaxStoredSpeakers) return false;
    const int64 left = stream->bytesLeft();
    if (left >= 0 && int64(stored) * 4 > left) return false;
    int32 codes[kMaxStoredSpeakers];
    for (int32 i = 0; i < stored; ++i)
        if (!stream->readInt32(codes[i])) return false;
    speakers.removeAll();
    for (int32 i = 0; i < stored; ++i) appendUnannounced(codes[i]);
    applyStereoRule();
    return archive->getResult() == FArchive::kResultGood;
}

// Restored layouts of more than two speakers come back as stereo.
void ASpeakerArrangement::applyStereoRule() {
    if (count() > 2) setType(kStereo);
}
