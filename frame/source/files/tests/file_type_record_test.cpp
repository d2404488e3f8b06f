// File types in their exchange record and in their binary form.
#include "base/fattributes.h"
#include "files/ffiletype.h"
#include "storage/fmemorystream.h"
#include "storage/tests/streamonlyarchive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string contents(const FMemoryStream& stream) { return std::string(stream.getData(), size_t(stream.getSize())); }

TEST(FileTypeRecord, CutsLongTextsToTheirFields) {
    FFileType type(std::string(70, 'n').c_str(), "DATA", "abcdefghijkl", "unix", nullptr, nullptr);
    FileTypeRecord record;
    std::memset(&record, 0x55, sizeof record);
    type.toRecord(&record);
    EXPECT_EQ(record.typeCode, 0x44415441u);
    EXPECT_EQ(std::string(record.extension, sizeof record.extension), std::string("abcdefg\0", 8));
    EXPECT_EQ(std::string(record.name), std::string(63, 'n'));
    EXPECT_EQ(record.name[63], 0);
}

TEST(FileTypeRecord, ShortTextsAreZeroFilled) {
    FFileType type("Wave", "WAVE", "wav", nullptr, nullptr, nullptr);
    FileTypeRecord record;
    std::memset(&record, 0x55, sizeof record);
    type.toRecord(&record);
    EXPECT_EQ(std::string(record.extension, sizeof record.extension), std::string("wav\0\0\0\0\0", 8));
    EXPECT_EQ(record.name[63], 0);
}

TEST(FileTypeRecord, FromRecordKeepsCodeExtensionAndName) {
    FileTypeRecord record = {0x57415645u, "WAV", "Wave File"};
    FFileType type("Old", nullptr, "old", "old", "audio/old", "audio/x-old");
    type.fromRecord(&record);
    EXPECT_EQ(type.getMacType(), 0x57415645u);
    EXPECT_STREQ(type.getDosType().text(), "wav");
    EXPECT_STREQ(type.getName().text(), "Wave File");
    EXPECT_TRUE(type.getUnixType().isEmpty());
    EXPECT_TRUE(type.getMimeType().isEmpty());
    EXPECT_TRUE(type.getMimeType2().isEmpty());
}

TEST(FileTypeRecord, FromRecordNeverReadsPastUnterminatedFields) {
    FileTypeRecord record;
    std::memset(&record, 'X', sizeof record);
    FFileType type;
    type.fromRecord(&record);
    EXPECT_STREQ(type.getDosType().text(), "xxxxxxx");
    EXPECT_EQ(type.getName().length(), 63);
}

TEST(FileTypeBinaryForm, StoresCodeDosUnixAndNameOnly) {
    FMemoryStream stream;
    stream.byteOrder = FMemoryStream::kLittleEndian;
    StreamOnlyArchive writer(&stream, true);
    FFileType type("Wave", "WAVE", "wav", nullptr, "audio/wav", "audio/x-wav");
    ASSERT_TRUE(type.write(&writer));
    EXPECT_EQ(contents(stream), std::string("EVAW"
                                            "\x04\0\0\0wav\0"
                                            "\0\0\0\0"
                                            "\x05\0\0\0Wave\0",
                                            25));

    stream.rewind();
    StreamOnlyArchive reader(&stream, false);
    FFileType back;
    ASSERT_TRUE(back.read(&reader));
    EXPECT_EQ(back.getMacType(), 0x57415645u);
    EXPECT_STREQ(back.getDosType().text(), "wav");
    EXPECT_TRUE(back.getUnixType().isEmpty());
    EXPECT_STREQ(back.getName().text(), "Wave");
    EXPECT_TRUE(back.getMimeType().isEmpty());
}

TEST(FileTypeBinaryForm, ACutRecordFailsToRead) {
    FMemoryStream stream;
    StreamOnlyArchive writer(&stream, true);
    FFileType("Wave", "WAVE", "wav", "wav", nullptr, nullptr).write(&writer);
    const int64 full = stream.getSize();
    for (int64 cut : {int64(2), int64(6), full - 1}) {
        FMemoryStream shortStream;
        shortStream.writeRaw(stream.getData(), cut);
        shortStream.rewind();
        StreamOnlyArchive reader(&shortStream, false);
        FFileType back;
        EXPECT_FALSE(back.read(&reader)) << "cut at " << cut;
    }
}

TEST(FileTypeAttributes, StoresOnlyWhatIsSet) {
    FAttributes attributes;
    FFileType("Wave", nullptr, "wav", nullptr, "audio/wav", nullptr).storeAttributes(&attributes);
    EXPECT_STREQ(attributes.getString("DosType"), "wav");
    EXPECT_STREQ(attributes.getString("Name"), "Wave");
    EXPECT_FALSE(attributes.contains("MacType"));
    EXPECT_FALSE(attributes.contains("UnixType"));
}

TEST(FileTypeAttributes, RestoreKeepsFieldsWhoseKeysAreMissing) {
    FAttributes attributes;
    FFileType("Wave", "WAVE", "wav", "wav", nullptr, nullptr).storeAttributes(&attributes);
    int64 code = 0;
    ASSERT_TRUE(attributes.getInt("MacType", code));
    EXPECT_EQ(code, 0x57415645);

    FAttributes partial;
    partial.setString("DosType", "AIF");
    FFileType type("Old", "OLDT", "old", "old", nullptr, nullptr);
    EXPECT_TRUE(type.restoreAttributes(&partial));
    EXPECT_EQ(type.getMacType(), FFileType::codeFromText("OLDT"));
    EXPECT_STREQ(type.getDosType().text(), "aif");
    EXPECT_STREQ(type.getUnixType().text(), "old");
    EXPECT_STREQ(type.getName().text(), "Old");

    FFileType back;
    EXPECT_TRUE(back.restoreAttributes(&attributes));
    EXPECT_EQ(back.getMacType(), 0x57415645u);
    EXPECT_STREQ(back.getUnixType().text(), "wav");
}

}  // namespace
