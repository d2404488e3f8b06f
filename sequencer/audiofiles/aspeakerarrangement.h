// ASpeakerArrangement, the channel layout of every audio stream, file, bus and
// channel: an ordered list of speakers (ASpeakerProperty), with the fixed
// arrangement types 0 to 31 recognised from the list, conversions to and from
// WAVE channel masks, set operations and both persistence forms. Every change
// it announces reaches its dependants as changed(1), at once.
//
// Used on the main thread.
#pragma once

#include "audiofiles/aspeakerproperty.h"
#include "base/cmarray.h"

class ASpeakerArrangement : public CmObject {
    CM_DECLARE_CLASS(ASpeakerArrangement, CmObject)

public:
    static constexpr int32 kNoType = -1;
    static constexpr int32 kMono = 0;
    static constexpr int32 kStereo = 1;
    static constexpr int32 k51 = 15;
    static constexpr int32 k102 = 28;  // the last type setType builds
    static constexpr int32 kCube = 31;
    static constexpr int32 kChangedMessage = 1;
    static constexpr const char* kTypeKey = "Type";
    // The most speakers the binary form is read with.
    static constexpr int32 kMaxStoredSpeakers = 64;

    ASpeakerArrangement();
    explicit ASpeakerArrangement(int32 arrangementType);
    ASpeakerArrangement(const ASpeakerArrangement& other);
    ASpeakerArrangement& operator=(const ASpeakerArrangement&) = delete;

    int32 count() const { return speakers.size(); }
    // Null outside 0 to count - 1.
    ASpeakerProperty* getSpeaker(int32 index) const;
    // The first speaker with the same normalised code; -1 when none.
    int32 indexOfType(int32 code) const;
    bool containsSpeaker(const ASpeakerProperty* speaker) const;
    bool hasType(int32 code) const { return indexOfType(code) >= 0; }

    // At its sorted place unless an equal speaker is there; announces always.
    void addSpeaker(int32 code);
    void appendSpeaker(int32 code);
    // False for an index outside 0 to count.
    bool insertSpeaker(int32 index, int32 code);
    bool removeSpeakerAt(int32 index);
    // Removes without announcing; answers the index removed, -1 when none.
    int32 removeType(int32 code);
    // Announces only when the speaker moved.
    bool moveType(int32 code, int32 index);
    void removeAll();
    void sort();

    // Empties the list (unannounced) and adds the speakers of the type;
    // types 29 to 31 and unknown ones leave it empty.
    void setType(int32 arrangementType);
    // The arrangement type the list matches; kNoType when none.
    int32 getType() const;
    // [main-thread] The display name of getType; null for kNoType.
    const char* getName() const;
    // count generic channels U1, U2, ... (none for a count below 1).
    void setGenericChannels(int32 count);
    // The code after the highest speaker: 0 for an empty list or an undefined
    // highest speaker, 2 after mono, code - 1 after a generic channel.
    int32 nextFreeType() const;
    // Replaces speakers equal to an earlier one by generic channels; true
    // when anything changed.
    bool makeUnique();

    // Same count, and every speaker of this one in the other.
    bool isEqual(const CmObject* other) const override;
    bool notEqual(const ASpeakerArrangement& other) const { return !isEqual(&other); }
    // Takes the other's codes unless the two are equal; announces always.
    void assign(const ASpeakerArrangement& other);
    // This becomes the speakers of a and b, each added at its sorted place.
    void setUnion(const ASpeakerArrangement& a, const ASpeakerArrangement& b);
    // out becomes the speakers of a that b lacks / that b has.
    static void setDifference(const ASpeakerArrangement& a, const ASpeakerArrangement& b, ASpeakerArrangement& out);
    static void setIntersection(const ASpeakerArrangement& a, const ASpeakerArrangement& b, ASpeakerArrangement& out);

    uint32 getChannelMask() const;
    void setFromChannelMask(uint32 mask);

    // [main-thread] Appends to menu an item (display name, type as tag) for
    // each arrangement type isMenuType offers. Menu is the GUI's menu class:
    // appendItem(title, tag, target, icon, flags).
    template <typename Menu>
    static void fillTypeMenu(Menu& menu, const ASpeakerArrangement* maximum) {
        for (int32 type = kMono; type <= k102; ++type)
            if (isMenuType(type, maximum)) menu.appendItem(getArrangementName(type, false), type, nullptr, nullptr, 0);
    }
    // Without a maximum: mono and stereo. With one: the types 1 to 28 whose
    // speakers the maximum has, with at least two speakers and fewer than it.
    static bool isMenuType(int32 arrangementType, const ASpeakerArrangement* maximum);
    // [main-thread] The translated display or short name of a type; null for
    // 29 and codes outside 0 to 31.
    static const char* getArrangementName(int32 arrangementType, bool shortName);

    // Attribute form: the codes queued under "Type". Binary form: the count,
    // then the codes, as signed 32-bit integers. After either restore a list
    // of more than two speakers becomes the stereo arrangement.
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;
    bool write(FArchive* archive) const override;
    bool read(FArchive* archive) override;

private:
    ASpeakerProperty* speakerAt(int32 index) const { return static_cast<ASpeakerProperty*>(speakers.at(index)); }
    void announce() { changed(kChangedMessage); }
    void appendUnannounced(int32 code);
    void insertSorted(int32 code);
    // The other's codes, unannounced.
    void takeCodes(const ASpeakerArrangement& other);
    void addFiltered(const ASpeakerArrangement& a, const ASpeakerArrangement& b, bool inB);
    void applyStereoRule();

    CmArray speakers{0, 10};
};
