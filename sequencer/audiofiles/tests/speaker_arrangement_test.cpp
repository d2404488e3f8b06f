#include "audiofiles/aspeakerarrangement.h"

#include "base/orvantastring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using S = ASpeakerProperty;

std::vector<int32> codesOf(const ASpeakerArrangement& arrangement) {
    std::vector<int32> codes;
    for (int32 i = 0; i < arrangement.count(); ++i) codes.push_back(arrangement.getSpeaker(i)->type);
    return codes;
}

ASpeakerArrangement appended(std::initializer_list<int32> codes) {
    ASpeakerArrangement arrangement;
    for (int32 code : codes) arrangement.appendSpeaker(code);
    return arrangement;
}

// Counts the change reports of an object it depends on.
class ChangeCounter : public CmObject {
public:
    explicit ChangeCounter(CmObject& watched) : watched(watched) { watched.addDependent(this); }
    ~ChangeCounter() override { watched.removeDependent(this); }
    void update(CmObject* changedObject, int32 message) override {
        if (changedObject == &watched && message == 1) ++changes;
    }
    CmObject& watched;
    int32 changes = 0;
};

TEST(SpeakerArrangement, EveryBuiltTypeIsRecognisedAgain) {
    for (int32 type = 0; type <= 28; ++type) {
        const ASpeakerArrangement arrangement(type);
        EXPECT_EQ(arrangement.getType(), type);
        EXPECT_STREQ(arrangement.getName(), ASpeakerArrangement::getArrangementName(type, false));
    }
    for (int32 type : {29, 30, 31, 32, -1}) EXPECT_EQ(ASpeakerArrangement(type).count(), 0) << type;

    EXPECT_EQ(codesOf(ASpeakerArrangement(15)), (std::vector<int32>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(codesOf(ASpeakerArrangement(0)), (std::vector<int32>{S::kMono}));
    EXPECT_STREQ(ASpeakerArrangement::getArrangementName(15, true), "L R C Lfe Ls Rs");
    EXPECT_STREQ(ASpeakerArrangement::getArrangementName(31, false), "Cube");
    EXPECT_EQ(ASpeakerArrangement::getArrangementName(29, false), nullptr);
    EXPECT_EQ(ASpeakerArrangement::getArrangementName(32, true), nullptr);
}

TEST(SpeakerArrangement, TypeOfListsBuiltInAnyOrder) {
    struct Case {
        std::vector<int32> codes;
        int32 type;
    } cases[] = {
        {{6, 5, 4, 3, 2, 1}, 15},
        {{S::kLeft, S::kRight, S::kLeftSurround, S::kRightSurround, S::kTopFrontLeft, S::kTopFrontRight,
          S::kTopRearLeft, S::kTopRearRight},
         31},  // eight speakers with Tfl, without Lfe or Sl
        {{S::kCenter, S::kLfe}, 5},
        {{S::kCenter, S::kRight}, 6},  // two speakers matching no pair: as for three
        {{S::kRight, S::kTopMiddle}, 7},
        {std::vector<int32>(14, S::kTopMiddle), 30},
        {std::vector<int32>(10, S::kLeft), -1},
        {{}, -1},
        {{-3}, 0},
    };
    for (const Case& c : cases) {
        ASpeakerArrangement arrangement;
        for (int32 code : c.codes) arrangement.appendSpeaker(code);
        EXPECT_EQ(arrangement.getType(), c.type) << ::testing::PrintToString(c.codes);
    }
    EXPECT_EQ(ASpeakerArrangement().getName(), nullptr);
}

TEST(SpeakerArrangement, AddKeepsOrderAndRefusesEqualSpeakers) {
    ASpeakerArrangement arrangement;
    ChangeCounter counter(arrangement);
    for (int32 code : {S::kRightSurround, S::kLeft, S::kCenter, S::kMono, S::kUndefined, -2})
        arrangement.addSpeaker(code);
    // Mono is left; U2 counts as right; the undefined code sorts first.
    EXPECT_EQ(codesOf(arrangement), (std::vector<int32>{S::kUndefined, S::kLeft, -2, S::kCenter, S::kRightSurround}));
    EXPECT_EQ(counter.changes, 6);
    EXPECT_EQ(arrangement.indexOfType(S::kMono), 1);
    EXPECT_EQ(arrangement.indexOfType(S::kRight), 2);
    EXPECT_EQ(arrangement.indexOfType(S::kLfe), -1);
    const S mono(S::kMono);
    EXPECT_TRUE(arrangement.containsSpeaker(&mono));
    EXPECT_FALSE(arrangement.containsSpeaker(nullptr));
    EXPECT_EQ(arrangement.getSpeaker(5), nullptr);
    EXPECT_EQ(arrangement.getSpeaker(-1), nullptr);
}

TEST(SpeakerArrangement, EditsAnnounceAsTheyShould) {
    ASpeakerArrangement arrangement(11);  // L R Ls Rs
    ChangeCounter counter(arrangement);
    EXPECT_EQ(arrangement.removeType(S::kRight), 1);
    EXPECT_EQ(arrangement.removeType(S::kRight), -1);
    EXPECT_EQ(counter.changes, 0);
    EXPECT_FALSE(arrangement.moveType(S::kLeft, 0));
    EXPECT_FALSE(arrangement.moveType(S::kLfe, 1));
    EXPECT_FALSE(arrangement.moveType(S::kLeft, 3));
    EXPECT_EQ(counter.changes, 0);
    EXPECT_TRUE(arrangement.moveType(S::kLeft, 2));
    EXPECT_EQ(codesOf(arrangement), (std::vector<int32>{S::kLeftSurround, S::kRightSurround, S::kLeft}));
    EXPECT_TRUE(arrangement.insertSpeaker(0, S::kCenter));
    EXPECT_FALSE(arrangement.insertSpeaker(9, S::kCenter));
    EXPECT_TRUE(arrangement.removeSpeakerAt(3));
    EXPECT_FALSE(arrangement.removeSpeakerAt(3));
    EXPECT_EQ(counter.changes, 3);
    arrangement.appendSpeaker(S::kLeft);
    arrangement.sort();
    EXPECT_EQ(codesOf(arrangement), (std::vector<int32>{S::kLeft, S::kCenter, S::kLeftSurround, S::kRightSurround}));
    arrangement.removeAll();
    EXPECT_EQ(arrangement.count(), 0);
    EXPECT_EQ(counter.changes, 6);
}

TEST(SpeakerArrangement, GenericChannelsAndUniqueness) {
    ASpeakerArrangement arrangement;
    arrangement.setGenericChannels(3);
    EXPECT_EQ(codesOf(arrangement), (std::vector<int32>{-1, -2, -3}));
    EXPECT_EQ(arrangement.getChannelMask(), 0x7u);
    arrangement.setGenericChannels(0);
    EXPECT_EQ(arrangement.count(), 0);

    struct Case {
        std::vector<int32> codes;
        std::vector<int32> unique;
    } cases[] = {
        {{1, 1, 2}, {1, -2, -3}},  // the second L becomes U2, which then equals R
        {{0, 1}, {0, -2}},
        {{1, 2, 3}, {1, 2, 3}},
        {{-1, -1}, {-1, -2}},
        {{S::kUndefined, S::kUndefined}, {S::kUndefined, 0}},
    };
    for (const Case& c : cases) {
        ASpeakerArrangement list;
        for (int32 code : c.codes) list.appendSpeaker(code);
        EXPECT_EQ(list.makeUnique(), c.codes != c.unique);
        EXPECT_EQ(codesOf(list), c.unique);
    }

    struct Next {
        std::vector<int32> codes;
        int32 next;
    } nexts[] = {{{}, 0}, {{S::kUndefined}, 0}, {{S::kMono}, 2}, {{3, -5, 2}, -6}, {{19, 4}, 20}};
    for (const Next& n : nexts) {
        ASpeakerArrangement list;
        for (int32 code : n.codes) list.appendSpeaker(code);
        EXPECT_EQ(list.nextFreeType(), n.next);
    }
}

TEST(SpeakerArrangement, ChannelMasksBothWays) {
    struct Case {
        uint32 mask;
        std::vector<int32> codes;
        uint32 maskBack;
    } cases[] = {
        {0x3F, {1, 2, 3, 4, 5, 6}, 0x3F},
        {0x80000, {S::kMono}, 0x1},
        {0x80001, {S::kLeft}, 0x1},  // mono joins only without a left speaker
        {0x80004, {S::kMono, S::kCenter}, 0x5},
        {0x40000 | 0x800, {S::kTopMiddle, S::kLfe2}, 0x40800},
        {0, {}, 0},
        {0x80000000, {}, 0},
    };
    for (const Case& c : cases) {
        ASpeakerArrangement arrangement;
        arrangement.setFromChannelMask(c.mask);
        EXPECT_EQ(codesOf(arrangement), c.codes) << std::hex << c.mask;
        EXPECT_EQ(arrangement.getChannelMask(), c.maskBack) << std::hex << c.mask;
    }
    EXPECT_EQ(appended({S::kUndefined, 25}).getChannelMask(), S::kReservedMaskBits);
}

TEST(SpeakerArrangement, EqualityAssignmentAndSetOperations) {
    const ASpeakerArrangement surround(15);
    const ASpeakerArrangement reversed = appended({6, 5, 4, 3, 2, 1});
    EXPECT_TRUE(surround.isEqual(&reversed));
    EXPECT_FALSE(surround.notEqual(reversed));
    EXPECT_TRUE(ASpeakerArrangement(1).notEqual(appended({S::kMono, S::kRight, S::kRight})));

    ASpeakerArrangement target(1);
    ChangeCounter counter(target);
    target.assign(surround);
    EXPECT_EQ(target.getType(), 15);
    target.assign(reversed);  // equal: the codes stay, the change is told
    EXPECT_EQ(codesOf(target), (std::vector<int32>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(counter.changes, 2);

    ASpeakerArrangement result;
    result.setUnion(ASpeakerArrangement(11), ASpeakerArrangement(6));
    EXPECT_EQ(codesOf(result), (std::vector<int32>{1, 2, 3, 5, 6}));
    ASpeakerArrangement::setDifference(surround, ASpeakerArrangement(11), result);
    EXPECT_EQ(codesOf(result), (std::vector<int32>{3, 4}));
    ASpeakerArrangement::setIntersection(surround, ASpeakerArrangement(16), result);
    EXPECT_EQ(codesOf(result), (std::vector<int32>{1, 2, 3, 5, 6}));
    // The result may be one of the operands.
    ASpeakerArrangement::setIntersection(result, ASpeakerArrangement(11), result);
    EXPECT_EQ(codesOf(result), (std::vector<int32>{1, 2, 5, 6}));
    result.setUnion(result, ASpeakerArrangement(5));
    EXPECT_EQ(result.getType(), 15);
}

// A menu that records what it is given.
struct RecordingMenu {
    void appendItem(const char* title, int32 tag, CmObject*, void*, uint32) { items.emplace_back(title, tag); }
    std::vector<std::pair<std::string, int32>> items;
};

TEST(SpeakerArrangement, TypeMenuOffersWhatFitsTheMaximum) {
    RecordingMenu plain;
    ASpeakerArrangement::fillTypeMenu(plain, nullptr);
    EXPECT_EQ(plain.items, (std::vector<std::pair<std::string, int32>>{{"Mono", 0}, {"Stereo", 1}}));

    RecordingMenu surround;
    const ASpeakerArrangement maximum(15);
    ASpeakerArrangement::fillTypeMenu(surround, &maximum);
    std::vector<int32> tags;
    for (const auto& item : surround.items) tags.push_back(item.second);
    EXPECT_EQ(tags, (std::vector<int32>{1, 2, 5, 6, 8, 11, 13, 14}));
    EXPECT_EQ(surround.items.front().first, "Stereo");
}

TEST(SpeakerProperty, NamesMasksAndElevations) {
    struct Case {
        int32 code;
        const char* persistent;
        const char* display;
        const char* longName;
        const char* shortName;
        uint32 mask;
        int32 elevation;
        bool rear;
    } cases[] = {
        {0, "mono", "Mono", "Mono", "M", 0x1, 0, false},
        {4, "lfe", "Lfe", "Lfe", "Lfe", 0x8, 0, false},
        {9, "center surround", "Center Surround", "Center Surround", "S", 0x100, 0, true},
        {12, "top middle", "Top Middle", "Top Middle", "Tm", 0x800, 90, false},
        {17, "top rear center", "Top Rear Center", "Top Rear Center", "Trc", 0x10000, 45, true},
        {19, "lfe2", "Lfe2", "Lfe2", "Lfe2", 0x40000, 45, false},
        {25, nullptr, nullptr, "XXX", "XXX", 0x7FFC0000, 45, false},
        {S::kUndefined, "undefined", "Undefined", "XXX", "XXX", 0x7FFC0000, 45, false},
        {-3, nullptr, nullptr, "U3", "U3", 0x4, 0, false},
        {-2147483647 - 1, nullptr, nullptr, "U2147483648", "U2147483648", 0x7FFC0000, 0, false},
    };
    for (const Case& c : cases) {
        const S speaker(c.code);
        EXPECT_STREQ(speaker.getName(), c.persistent) << c.code;
        EXPECT_STREQ(speaker.getDisplayName(), c.display) << c.code;
        Orvanta::String name;
        speaker.getLongName(name);
        EXPECT_STREQ(name.text(), c.longName) << c.code;
        speaker.getShortName(name);
        EXPECT_STREQ(name.text(), c.shortName) << c.code;
        EXPECT_EQ(speaker.getChannelMaskBit(), c.mask) << c.code;
        EXPECT_EQ(speaker.getElevation(), c.elevation) << c.code;
        EXPECT_EQ(speaker.isRear(), c.rear) << c.code;
    }

    S speaker;
    EXPECT_TRUE(speaker.setByName("Left Surround"));
    EXPECT_EQ(speaker.type, S::kLeftSurround);
    EXPECT_TRUE(speaker.setByName("UNDEFINED"));
    EXPECT_EQ(speaker.type, S::kUndefined);
    EXPECT_FALSE(speaker.setByName("left-surround"));
    EXPECT_FALSE(speaker.setByName(nullptr));
    EXPECT_EQ(speaker.type, S::kUndefined);
}

TEST(SpeakerProperty, ComparesByNormalisedCode) {
    const S mono(S::kMono), left(S::kLeft), generic(-1), right(S::kRight), undefined(S::kUndefined);
    EXPECT_TRUE(mono.isEqual(&left));
    EXPECT_TRUE(generic.isEqual(&left));
    EXPECT_FALSE(left.isEqual(&right));
    EXPECT_EQ(mono.compare(&left), 0);
    EXPECT_LT(left.compare(&right), 0);
    EXPECT_LT(undefined.compare(&mono), 0);
    EXPECT_GT(right.compare(&undefined), 0);
    const ASpeakerArrangement notASpeaker;
    EXPECT_EQ(left.compare(&notASpeaker), 0);
    EXPECT_FALSE(left.isEqual(&notASpeaker));
}

}  // namespace
