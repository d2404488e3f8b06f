// File types: which descriptions name the same format, and how the texts and
// type codes are kept.
#include "files/ffiletype.h"

#include <gtest/gtest.h>

namespace {

struct MatchCase {
    const char* what;
    FFileType a;
    FFileType b;
    bool expected;
};

FFileType typed(const char* dos, const char* unix, const char* mime, const char* mime2, uint32 code = 0) {
    FFileType type(nullptr, nullptr, dos, unix, mime, mime2);
    type.setMacType(code);
    return type;
}

const MatchCase kMatchCases[] = {
    {"same DOS type, other code", typed("mov", nullptr, nullptr, nullptr, 1), typed("mov", nullptr, nullptr, nullptr, 2),
     true},
    {"DOS types differ in case", typed("WAV", nullptr, nullptr, nullptr), typed("wav", nullptr, nullptr, nullptr), true},
    {"same type code", typed("a", nullptr, nullptr, nullptr, 7), typed("b", nullptr, nullptr, nullptr, 7), true},
    {"both codes 0", typed(nullptr, nullptr, nullptr, nullptr), typed(nullptr, nullptr, nullptr, nullptr), false},
    {"same Unix type", typed(nullptr, "aif", nullptr, nullptr), typed("x", "aif", nullptr, nullptr), true},
    {"same MIME type", typed(nullptr, nullptr, "audio/wav", nullptr), typed(nullptr, nullptr, "audio/wav", nullptr),
     true},
    {"same second MIME type", typed(nullptr, nullptr, "a/1", "audio/x-wav"),
     typed(nullptr, nullptr, "a/2", "audio/x-wav"), true},
    {"MIME against the other's second", typed(nullptr, nullptr, "audio/wav", nullptr),
     typed(nullptr, nullptr, "a/2", "audio/wav"), true},
    {"second MIME against the other's MIME", typed(nullptr, nullptr, "a/1", "audio/wav"),
     typed(nullptr, nullptr, "audio/wav", nullptr), true},
    {"DOS against the other's Unix type", typed("aif", nullptr, nullptr, nullptr), typed(nullptr, "aif", nullptr, nullptr),
     false},
    {"nothing in common", typed("wav", "wav", "audio/wav", "audio/x-wav", 1), typed("aif", "aif", "audio/aiff", nullptr, 2),
     false},
};

TEST(FileTypeMatch, AnyOneSharedNameIsEnough) {
    for (const MatchCase& c : kMatchCases) {
        EXPECT_EQ(c.a.matches(c.b), c.expected) << c.what;
        EXPECT_EQ(c.b.matches(c.a), c.expected) << c.what << " (reversed)";
    }
}

TEST(FileTypeMatch, NamesDoNotCount) {
    FFileType a("Same", nullptr, nullptr, nullptr, nullptr, nullptr);
    FFileType b("Same", nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(a.matches(b));
}

TEST(FileTypeMatch, EqualityNeedsAFileType) {
    FFileType wave("Wave File", "WAVE", "wav", nullptr, nullptr, nullptr);
    FFileType other("Other", nullptr, "wav", nullptr, nullptr, nullptr);
    CmObject plain;
    EXPECT_TRUE(wave.isEqual(&other));
    EXPECT_FALSE(wave.isEqual(&plain));
    EXPECT_FALSE(wave.isEqual(nullptr));
}

TEST(FileTypeMatch, TypeTextsAreLowerCasedAndTheNameIsKept) {
    FFileType type("Wave File", "WAVE", "WAV", "Wav", "Audio/WAV", "Audio/X-Wav");
    EXPECT_EQ(type.getMacType(), 0x57415645u);
    EXPECT_STREQ(type.getDosType().text(), "wav");
    EXPECT_STREQ(type.getUnixType().text(), "wav");
    EXPECT_STREQ(type.getMimeType().text(), "audio/wav");
    EXPECT_STREQ(type.getMimeType2().text(), "audio/x-wav");
    EXPECT_STREQ(type.getName().text(), "Wave File");

    type.setDosType("AIF");
    type.setUnixType("AIFF");
    type.setMimeTypes("Audio/AIFF", nullptr);
    EXPECT_STREQ(type.getDosType().text(), "aif");
    EXPECT_STREQ(type.getUnixType().text(), "aiff");
    EXPECT_STREQ(type.getMimeType().text(), "audio/aiff");
    EXPECT_TRUE(type.getMimeType2().isEmpty());
}

struct CodeCase {
    const char* text;
    uint32 code;
};

TEST(FileTypeMatch, TypeCodesPutTheFirstCharacterHighest) {
    const CodeCase cases[] = {{"BNDL", 0x424E444Cu}, {"WAV", 0x57415600u}, {"", 0u}, {nullptr, 0u}, {"TEXTX", 0x54455854u}};
    for (const CodeCase& c : cases) EXPECT_EQ(FFileType::codeFromText(c.text), c.code) << (c.text ? c.text : "null");
    EXPECT_EQ(FFileType(0x44415441u).getMacType(), 0x44415441u);
}

TEST(FileTypeMatch, DefinedByATypeNotBySecondMimeOrName) {
    EXPECT_FALSE(FFileType().isDefined());
    EXPECT_FALSE(typed(nullptr, nullptr, nullptr, "audio/x-wav").isDefined());
    EXPECT_FALSE(FFileType("Named", nullptr, nullptr, nullptr, nullptr, nullptr).isDefined());
    EXPECT_TRUE(typed("wav", nullptr, nullptr, nullptr).isDefined());
    EXPECT_TRUE(typed(nullptr, "wav", nullptr, nullptr).isDefined());
    EXPECT_TRUE(typed(nullptr, nullptr, "audio/wav", nullptr).isDefined());
    EXPECT_TRUE(FFileType(1).isDefined());
}

TEST(FileTypeMatch, CopiesAndClearing) {
    FFileType type("Wave File", "WAVE", "wav", "wav", "audio/wav", "audio/x-wav");
    FFileType copy(type);
    EXPECT_TRUE(copy.matches(type));
    EXPECT_STREQ(copy.getMimeType2().text(), "audio/x-wav");
    EXPECT_EQ(copy.getRefCount(), 1);

    FFileType* clone = type.clone();
    EXPECT_STREQ(clone->getName().text(), "Wave File");
    EXPECT_TRUE(clone->isTypeOf("FFileType"));
    EXPECT_TRUE(clone->isTypeOf("CmObject"));
    clone->release();

    copy.clear();
    EXPECT_EQ(copy.getMacType(), 0u);
    EXPECT_FALSE(copy.isDefined());
    EXPECT_TRUE(copy.getName().isEmpty());
    EXPECT_TRUE(copy.getMimeType2().isEmpty());

    copy = type;
    EXPECT_STREQ(copy.getName().text(), "Wave File");
}

}  // namespace
