// Audio files over a tiny raw format: defaults and setters with the dirty
// rule, loops, the attribute form of a missing file, temporary files, and the
// lazy header with its correction.
#include "audiofiles/audiofile.h"

#include "audiofiles/aspeakerarrangement.h"
#include "audiofiles/audioformat.h"
#include "audiofiles/iaudiostream.h"
#include "audiofiles/tests/memoryaudiostream.h"
#include "audiofiles/tests/rawtesthandler.h"
#include "base/fattributes.h"
#include "files/fnpath.h"
#include "platform/testkit/scratchfolder.h"
#include "storage/fnewarchive.h"
#include "storage/fmemorystream.h"
#include "storage/hostclasses.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace Key = AudioAttributeKey;

// A raw test file: header for channels, bits and claimed frames, then
// frameBytes bytes of data.
std::string rawFile(int channels, int bits, uint32 claimed, size_t dataBytes) {
    return RawTestHandler::fileImage(channels, bits, claimed, dataBytes);
}

class AudioFileTest : public testing::Test {
protected:
    void SetUp() override {
        RawTestHandler::registerOnce();
        RawTestHandler::rewrites = 0;
    }
    FNPath* pathOf(const std::string& name) { return new FNPath((scratch / name).c_str(), FPath::kFile); }

    ScratchFolder scratch;
};

TEST_F(AudioFileTest, ANewFileWithoutPathHasTheDefaultFormat) {
    AudioFile file;
    EXPECT_EQ(file.getSampleRate(), 44100.0f);
    EXPECT_EQ(file.getChannelCount(), 1);
    EXPECT_EQ(file.getSampleSize(), 16);
    EXPECT_EQ(file.getFrameSize(), 2);
    EXPECT_EQ(file.getSampleFormat(), 1);
    EXPECT_EQ(file.getFrameFormat(), 0);
    EXPECT_EQ(file.getFrameCount(), 0);
    EXPECT_STREQ(file.getAttributeList().getString(Key::kMediaType), "Audio");
    int32 flags = 0;
    file.getAttributeList().getFlags(Key::kFrameSize, flags);
    EXPECT_EQ(flags, AudioFile::kFormatKey);
    EXPECT_EQ(file.getHandler(), nullptr);
}

TEST_F(AudioFileTest, FormatSettersKeepTheFrameSizeAndTheDirtyRule) {
    AudioFile file(nullptr, true);
    file.setFileFlags(AudioFile::kChanged, false);
    file.setChannelCount(2);
    file.setSampleSize(24);
    EXPECT_EQ(file.getFrameSize(), 6);
    EXPECT_TRUE(file.getFileFlags() & AudioFile::kChanged);

    AudioFile mono(nullptr, true);
    mono.getAttributesAsParsed().setInt(Key::kFrameSize, 7, AudioFile::kFormatKey);
    mono.setFileFlags(AudioFile::kChanged, false);
    mono.setChannelCount(0);
    EXPECT_EQ(mono.getChannelCount(), 1) << "a count below 1 counts as equal";
    EXPECT_EQ(mono.getFrameSize(), 2) << "but the frame size is brought up to date";
    EXPECT_FALSE(mono.getFileFlags() & AudioFile::kChanged);

    mono.setFileFlags(AudioFile::kParsing, true);
    mono.setSampleSize(8);
    EXPECT_FALSE(mono.getFileFlags() & AudioFile::kChanged) << "changes while parsing are not changes";
    EXPECT_EQ(mono.getFrameSize(), 1);
}

TEST_F(AudioFileTest, TheHandlerHearsOfAnotherRateBeforeItIsStored) {
    scratch.write("rate.rawt", rawFile(1, 16, 0, 0));
    FNPath* path = pathOf("rate.rawt");
    AudioFile file(path, true);
    path->release();
    ASSERT_NE(file.getHandler(), nullptr);
    RawTestHandler::rateChangedFrom = 0;
    file.setSampleRate(44100.0f);
    EXPECT_EQ(RawTestHandler::rateChangedFrom, 0.0f);
    EXPECT_FALSE(file.getFileFlags() & AudioFile::kChanged);
    file.setSampleRate(48000.0f);
    EXPECT_EQ(RawTestHandler::rateChangedFrom, 44100.0f);
    EXPECT_EQ(RawTestHandler::rateChangedTo, 48000.0f);
    EXPECT_EQ(RawTestHandler::rateStoredAtChange, 44100.0f);
    EXPECT_EQ(file.getSampleRate(), 48000.0f);
    EXPECT_TRUE(file.getFileFlags() & AudioFile::kChanged);
}

TEST_F(AudioFileTest, OnlyTheTwoChunkNamesAreMarked) {
    struct Case {
        const char* name;
        bool stored;
        const char* key;
    } cases[] = {{"BWF", true, Key::kChunkBroadcast}, {"IXML", true, Key::kChunkIXML}, {"bext", false, nullptr},
                 {"bwf", false, nullptr},              {"BWF ", false, nullptr},         {nullptr, false, nullptr}};
    for (const Case& c : cases) {
        AudioFile file;
        const int32 before = file.getAttributeList().count();
        EXPECT_EQ(file.setChunkPresent(c.name, true), c.stored) << (c.name ? c.name : "null");
        if (!c.key) {
            EXPECT_EQ(file.getAttributeList().count(), before);
            continue;
        }
        int64 value = 0;
        EXPECT_TRUE(file.getAttributeList().getInt(c.key, value));
        EXPECT_EQ(value, 1);
    }
}

TEST_F(AudioFileTest, AFirstLoopSharedIsStoredTwice) {
    AudioFile file(nullptr, true);
    file.setMaxLoopCount(3);
    file.setFileFlags(AudioFile::kFirstLoopShared, true);
    ASSERT_TRUE(file.addLoop(10, 20));
    EXPECT_EQ(file.getLoopCount(), 2);
    int64 start = 0, end = 0;
    ASSERT_TRUE(file.getLoop(0, start, end));
    EXPECT_EQ(start, 10);
    EXPECT_FALSE(file.getLoop(1, start, end)) << "loop 1 lives in pair 2";
    ASSERT_TRUE(file.addLoop(30, 40));
    ASSERT_TRUE(file.getLoop(1, start, end));
    EXPECT_EQ(end, 40);
    EXPECT_FALSE(file.addLoop(50, 60)) << "three pairs are the most";

    ASSERT_TRUE(file.setLoop(0, 11, 21));
    file.setFileFlags(AudioFile::kFirstLoopShared, false);
    for (int32 pair = 0; pair < 2; ++pair) {
        ASSERT_TRUE(file.getLoop(pair, start, end));
        EXPECT_EQ(start, 11) << "pair " << pair;
    }
    EXPECT_FALSE(file.setLoop(3, 0, 1));

    AudioFile none;
    EXPECT_FALSE(none.supportsLoops());
    EXPECT_FALSE(none.addLoop(1, 2));
    EXPECT_FALSE(none.getLoop(0, start, end));
}

TEST_F(AudioFileTest, AMissingFileKeepsItsStoredFormat) {
    FNPath* missing = pathOf("gone.rawt");
    FAttributes list;
    list.setObject("FPath", missing, true);
    list.setInt("FrameCount", 96000);
    list.setInt("Sample Size", 24);
    list.setInt("Frame Size", 6);
    list.setFloat("Rate", 48000.0);
    list.setInt("ByteOrder", 1);
    list.setInt("Format", 65537);
    AudioFile file;
    ASSERT_TRUE(file.restoreAttributes(&list));
    EXPECT_TRUE(file.getFileFlags() & AudioFile::kFailed);
    EXPECT_EQ(file.getFrameCount(), 96000);
    EXPECT_EQ(file.getSampleSize(), 24);
    EXPECT_EQ(file.getFrameSize(), 6);
    EXPECT_EQ(file.getSampleRate(), 48000.0f);
    EXPECT_EQ(file.getByteOrder(), 1);
    EXPECT_EQ(file.getSampleFormat(), 1);
    EXPECT_EQ(file.getFrameFormat(), 1);
    ASSERT_NE(file.getPath(), nullptr);

    FAttributes stored;
    ASSERT_TRUE(file.storeAttributes(&stored));
    int64 format = 0, frames = 0;
    stored.getInt("Format", format);
    stored.getInt("FrameCount", frames);
    EXPECT_EQ(format, 65537);
    EXPECT_EQ(frames, 96000);
}

TEST_F(AudioFileTest, ATemporaryFileIsDeletedUnlessItsHeaderFailed) {
    struct Case {
        const char* name;
        std::string bytes;
        bool deleted;
    } cases[] = {{"good.rawt", rawFile(1, 16, 4, 8), true}, {"bad.rawt", "NOPE and more bytes", false}};
    for (const Case& c : cases) {
        const std::string file = scratch.write(c.name, c.bytes);
        {
            FNPath* path = pathOf(c.name);
            AudioFile audio(path);
            path->release();
            audio.setTemporary(true);
            audio.getFrameCount();
        }
        EXPECT_EQ(!std::filesystem::exists(file), c.deleted) << c.name;
    }
}

// The three ways to copy a file, each checked against one table of what the
// copy holds of its source and what stays the source's own.
TEST_F(AudioFileTest, CopiesHoldTheStateButNotTheHandlerPathOrTemporaryFile) {
    const std::string file = scratch.write("loops.rawt", rawFile(2, 16, 10, 40));
    scratch.write("other.rawt", rawFile(1, 8, 3, 3));
    FNPath* path = pathOf("loops.rawt");
    AudioFile* source = new AudioFile(path);
    path->release();
    ASSERT_EQ(source->getFrameCount(), 10);
    source->setMaxLoopCount(4);
    source->setFileFlags(AudioFile::kFirstLoopShared, true);
    source->addLoop(5, 9);
    source->setMUID("take one");
    ASpeakerArrangement rear;
    for (int32 code : {ASpeakerProperty::kLeftSurround, ASpeakerProperty::kRightSurround}) rear.appendSpeaker(code);
    source->setChannelList(rear);
    source->setTemporary(true);

    struct Way {
        const char* name;
        std::function<AudioFile*()> make;
    } ways[] = {
        {"copy", [&] { return new AudioFile(*source); }},
        {"clone", [&] { return source->clone(); }},
        {"assignment", [&] {
             FNPath* otherPath = pathOf("other.rawt");
             auto* target = new AudioFile(otherPath);
             otherPath->release();
             target->getFrameCount();
             target->setTextAttribute("TargetOnly", "gone after", 0);
             *target = *source;
             return target;
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        AudioFile* copy = way.make();
        ASSERT_NE(copy, nullptr);
        // Held: the state, the loops and the attributes.
        EXPECT_EQ(copy->getFileFlags(), source->getFileFlags() & ~AudioFile::kTemporary);
        EXPECT_TRUE(copy->supportsLoops());
        EXPECT_EQ(copy->getLoopCount(), 2);
        int64 start = 0, end = 0;
        EXPECT_TRUE(copy->getLoop(0, start, end));
        EXPECT_EQ(start, 5);
        EXPECT_EQ(end, 9);
        EXPECT_STREQ(copy->getMUID(), "take one");
        EXPECT_EQ(copy->getFrameCount(), 10);
        EXPECT_EQ(copy->getChannelCount(), 2);
        ASpeakerArrangement speakers;
        copy->getChannelList(speakers);
        EXPECT_TRUE(speakers.isEqual(&rear));
        EXPECT_FALSE(copy->hasAttribute("TargetOnly"));
        EXPECT_TRUE(copy->getPath()->isEqual(source->getPath()));
        // Not held: the handler, the path, the file path value, the temporary file.
        ASSERT_NE(copy->getHandler(), nullptr);
        EXPECT_NE(copy->getHandler(), source->getHandler());
        EXPECT_EQ(copy->getHandler()->getOwner(), copy);
        EXPECT_NE(copy->getPath(), source->getPath());
        Orvanta::FUnknown* filePath = copy->getObjectAttribute(Key::kFilePath);
        ASSERT_NE(filePath, nullptr);
        EXPECT_NE(filePath, source->getObjectAttribute(Key::kFilePath));
        EXPECT_NE(filePath, static_cast<Orvanta::FUnknown*>(copy->getPath()));
        EXPECT_TRUE(copy->getPath()->isEqual(cmObjectCast(filePath, "FPath")));
        EXPECT_FALSE(copy->getFileFlags() & AudioFile::kTemporary);
        // Each changes alone.
        copy->setMUID("take two");
        copy->setLoop(0, 1, 2);
        EXPECT_STREQ(source->getMUID(), "take one");
        EXPECT_TRUE(source->getLoop(0, start, end));
        EXPECT_EQ(start, 5);
        copy->release();
        EXPECT_TRUE(std::filesystem::exists(file)) << "the source deletes its temporary file";
    }
    // The channel list cannot be cloned and is shared by reference: it outlives the copies.
    ASpeakerArrangement speakers;
    source->getChannelList(speakers);
    EXPECT_TRUE(speakers.isEqual(&rear));
    source->release();
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(AudioFileTest, AFileAssignedToItselfStaysAsItIs) {
    scratch.write("self.rawt", rawFile(1, 16, 2, 4));
    FNPath* path = pathOf("self.rawt");
    AudioFile file(path);
    path->release();
    file.setMUID("kept");
    AudioFileHandler* handler = file.getHandler();
    FPath* before = file.getPath();
    AudioFile& same = file;
    file = same;
    EXPECT_EQ(file.getHandler(), handler);
    EXPECT_EQ(file.getPath(), before);
    EXPECT_STREQ(file.getMUID(), "kept");
}

TEST_F(AudioFileTest, ARelativeNativePathIsNotValid) {
    scratch.write("here.rawt", rawFile(1, 16, 2, 4));
    const std::string absolute = scratch / "here.rawt";
    const std::string relative = std::filesystem::relative(absolute).string();
    ASSERT_TRUE(std::filesystem::exists(relative));
    struct Case {
        std::string text;
        bool valid;
    } cases[] = {{absolute, true}, {relative, false}};
    for (const Case& c : cases) {
        FNPath* path = new FNPath(c.text.c_str(), FPath::kFile);
        AudioFile file(path);
        path->release();
        EXPECT_EQ(file.isValid(), c.valid) << c.text;
    }
}

TEST_F(AudioFileTest, TheHeaderIsReadOnceAndCorrectedAtOnce) {
    const std::string name = scratch.write("short.rawt", rawFile(2, 16, 1000, 40));
    FNPath* path = pathOf("short.rawt");
    AudioFile file(path);
    path->release();
    EXPECT_TRUE(file.isValid());
    EXPECT_EQ(file.getChannelCount(), 2);
    EXPECT_EQ(file.getFrameSize(), 4);
    EXPECT_EQ(file.getFrameCount(), 10) << "the header promised 1000";
    EXPECT_EQ(RawTestHandler::rewrites, 1);
    EXPECT_EQ(ScratchFolder::contents(name).substr(8, 4), std::string("\x0A\0\0\0", 4));
    EXPECT_FALSE(file.getFileFlags() & AudioFile::kChanged);
    file.getSampleRate();
    EXPECT_EQ(RawTestHandler::rewrites, 1);
}

TEST_F(AudioFileTest, AnUnreadableOrUnknownFileHasNoHandler) {
    scratch.write("empty.rawt", "");
    scratch.write("noise.rawt", "not a raw file at all");
    for (const char* name : {"empty.rawt", "noise.rawt", "x.unknown"}) {
        FNPath* path = pathOf(name);
        AudioFile file(path);
        path->release();
        EXPECT_FALSE(file.isValid()) << name;
        EXPECT_EQ(file.openAccessStream(AudioOpenMode::kRead), nullptr) << name;
        EXPECT_FALSE(file.flushHeader(true)) << name;
    }
}

TEST_F(AudioFileTest, SingleValueSettersChangeOnlyWhatDiffers) {
    AudioFile file(nullptr, true);
    struct Case {
        bool (*set)(AudioFile&);
        bool stored;
        bool changed;
    } cases[] = {
        {[](AudioFile& f) { return f.setIntegerAttribute("MusicalBeats", 4, 0); }, true, true},
        {[](AudioFile& f) { return f.setIntegerAttribute("MusicalBeats", 4, 0); }, false, false},
        {[](AudioFile& f) { return f.setFloatAttribute("MusicalTempo", 120.0, 0); }, true, true},
        {[](AudioFile& f) { return f.setFloatAttribute("MusicalTempo", 120.0, 0); }, false, false},
        {[](AudioFile& f) { return f.setTextAttribute("MediaAuthor", "Ann", 0); }, true, true},
        {[](AudioFile& f) { return f.setTextAttribute("MediaAuthor", "Ann", 0); }, false, false},
        {[](AudioFile& f) { return f.setTextAttribute("MediaAuthor", "ann", 0); }, true, true},
        {[](AudioFile& f) { return f.removeAttribute("MediaAuthor"); }, true, true},
        {[](AudioFile& f) { return f.setOriginTime(1.5); }, true, true},
        {[](AudioFile& f) { return f.setFrameCount(0); }, true, false},
        {[](AudioFile& f) { return f.setFrameCount(9); }, true, true},
    };
    int32 row = 0;
    for (const Case& c : cases) {
        file.setFileFlags(AudioFile::kChanged, false);
        EXPECT_EQ(c.set(file), c.stored) << "row " << row;
        EXPECT_EQ((file.getFileFlags() & AudioFile::kChanged) != 0, c.changed) << "row " << row;
        ++row;
    }
    EXPECT_FALSE(file.hasAttribute("MediaAuthor"));
    EXPECT_EQ(file.getOriginTime(), 1.5);
    EXPECT_EQ(file.getFrameCount(), 9);
}

TEST_F(AudioFileTest, OriginTimeAndDurationFollowTheRate) {
    OvMedia::PAttributes list;
    list.setInt(Key::kOriginTimeSamples, 96000);
    list.setInt(Key::kFrameCount, 48000);
    EXPECT_FALSE(AudioFile::finishOriginTime(list)) << "no rate";
    list.setFloat(Key::kSampleRate, 0.0);
    EXPECT_FALSE(AudioFile::finishOriginTime(list));
    list.setFloat(Key::kSampleRate, 48000.0);
    ASSERT_TRUE(AudioFile::finishOriginTime(list));
    double seconds = 0;
    EXPECT_FALSE(list.has(Key::kOriginTimeSamples));
    ASSERT_TRUE(list.getFloat(Key::kOriginTime, seconds));
    EXPECT_EQ(seconds, 2.0);
    ASSERT_TRUE(list.getFloat(Key::kDuration, seconds));
    EXPECT_EQ(seconds, 1.0);
}

TEST_F(AudioFileTest, AFormatSetsRateSizesAndChannels) {
    AudioFile file(nullptr, true);
    file.setFormat(AudioFormat(96000.0f, 32, 2));
    EXPECT_EQ(file.getSampleRate(), 96000.0f);
    EXPECT_EQ(file.getSampleSize(), 32);
    EXPECT_EQ(file.getSampleFormat(), AudioFormatCode::kFloat);
    EXPECT_EQ(file.getChannelCount(), 2);
    EXPECT_EQ(file.getFrameSize(), 8);
    EXPECT_TRUE(file.getFileFlags() & AudioFile::kChanged);
    file.setFormat(AudioFormat(0.0f, 0, 0));
    EXPECT_EQ(file.getSampleRate(), 96000.0f) << "zeros leave the format";
}

TEST_F(AudioFileTest, MetadataChunksAreMarkedAndWrittenThroughTheHandler) {
    scratch.write("meta.rawt", rawFile(1, 16, 2, 4));
    FNPath* path = pathOf("meta.rawt");
    AudioFile file(path);
    path->release();
    EXPECT_TRUE(file.canWrite());
    EXPECT_TRUE(file.enableMetadataChunks());
    EXPECT_EQ(RawTestHandler::rewrites, 1);
    EXPECT_TRUE(file.hasAttribute(Key::kChunkBroadcast));
    EXPECT_TRUE(file.hasAttribute(Key::kChunkIXML));

    AudioFile none;
    EXPECT_FALSE(none.canWrite());
    EXPECT_FALSE(none.enableMetadataChunks());
}

TEST_F(AudioFileTest, PlugInsCreateAndWriteFilesThroughTheCreator) {
    runDeferredRegistrations();
    Orvanta::FUnknown* made = FHostClasses::createObject(Orvanta::IAudioFileCreator::iid.toTUID());
    ASSERT_NE(made, nullptr);
    void* face = nullptr;
    ASSERT_EQ(made->queryInterface(Orvanta::IAudioFileCreator::iid.toTUID(), &face), kResultOk);
    made->release();
    auto* creator = static_cast<Orvanta::IAudioFileCreator*>(face);
    ASSERT_EQ(creator->queryInterface(OvMedia::IMedium::iid.toTUID(), &face), kResultOk);
    auto* medium = static_cast<OvMedia::IMedium*>(face);
    EXPECT_TRUE(medium->getAttributes()->has(Key::kMediaType));
    medium->release();

    EXPECT_GE(creator->getFileTypeCount(), 2);
    char name[64] = {};
    char tiny[3] = {};
    EXPECT_TRUE(creator->getFileTypeName(0, name, int32(sizeof name)));
    EXPECT_FALSE(creator->getFileTypeName(0, tiny, int32(sizeof tiny))) << "a name that does not fit";
    EXPECT_FALSE(creator->getFileTypeName(creator->getFileTypeCount(), name, int32(sizeof name)));
    EXPECT_FALSE(creator->setPathObject(nullptr));
    auto* notAPath = new OvMedia::PAttributes;
    EXPECT_FALSE(creator->setPathObject(static_cast<OvMedia::IAttributes*>(notAPath)));
    notAPath->release();

    FNPath* path = pathOf("plugged.rawt");
    EXPECT_TRUE(creator->setPathObject(path));
    path->release();
    creator->setChannelCount(2);
    creator->setSampleSize(16);
    creator->setSampleRate(48000.0f);
    Orvanta::IAudioStreamAccessor* writer = creator->createWriter();
    ASSERT_NE(writer, nullptr);
    const int16 frames[8] = {1, -1, 2, -2, 3, -3, 4, -4};
    EXPECT_EQ(writer->write(4, frames, true), 4);
    writer->release();
    creator->release();
    const std::string bytes = ScratchFolder::contents(scratch / "plugged.rawt");
    ASSERT_EQ(bytes.size(), 12u + sizeof frames);
    EXPECT_EQ(bytes[8], 4) << "the frame count in the header";
}

TEST_F(AudioFileTest, TheArchiveFormReadsTheFileOrKeepsTheArchivedFormat) {
    const std::string name = scratch.write("kept.rawt", rawFile(2, 24, 5, 30));
    FNPath* path = pathOf("kept.rawt");
    AudioFile* original = new AudioFile(path);
    path->release();
    ASSERT_EQ(original->getFrameCount(), 5) << "read before a change, which would count as current";
    original->setSampleRate(96000.0f);
    FMemoryStream stream;
    {
        FNewArchive archive(&stream, true);
        ASSERT_TRUE(archive.writeObject(original));
    }
    original->release();

    for (bool missing : {false, true}) {
        if (missing) std::filesystem::remove(name);
        stream.seek(0, FStream::kSeekSet);
        FNewArchive archive(&stream, false);
        CmObject* read = archive.readObject("AudioFile");
        ASSERT_NE(read, nullptr) << missing;
        auto* file = static_cast<AudioFile*>(read);
        EXPECT_EQ(file->getFrameCount(), 5) << missing;
        EXPECT_EQ(file->getFrameSize(), 6) << missing;
        EXPECT_EQ(file->getSampleSize(), 24) << missing;
        EXPECT_EQ(file->getSampleRate(), missing ? 96000.0f : 44100.0f) << "the raw format keeps no rate";
        EXPECT_EQ((file->getFileFlags() & AudioFile::kFailed) != 0, missing);
        ASSERT_NE(file->getPath(), nullptr);
        file->release();
    }
}

TEST_F(AudioFileTest, ChannelListsAreKeptAndTravelInTheAttributeForm) {
    AudioFile file(nullptr, true);
    ASpeakerArrangement fallback;
    file.setChannelCount(2);
    ASSERT_TRUE(file.getChannelList(fallback));
    EXPECT_EQ(fallback.count(), 2) << "from the channel count";

    ASpeakerArrangement surround;
    for (int32 code : {ASpeakerProperty::kLeftSurround, ASpeakerProperty::kRightSurround, ASpeakerProperty::kCenter})
        surround.appendSpeaker(code);
    file.setFileFlags(AudioFile::kChanged, false);
    file.setChannelListIfChanged(surround);
    EXPECT_TRUE(file.getFileFlags() & AudioFile::kChanged);
    EXPECT_EQ(file.getChannelCount(), 3);
    file.setFileFlags(AudioFile::kChanged, false);
    file.setChannelListIfChanged(surround);
    EXPECT_FALSE(file.getFileFlags() & AudioFile::kChanged) << "the same speakers";
    ASpeakerArrangement read;
    file.getChannelList(read);
    EXPECT_TRUE(read.isEqual(&surround));

    // The attribute form of an arrangement keeps two speakers as they are.
    ASpeakerArrangement rear;
    for (int32 code : {ASpeakerProperty::kLeftSurround, ASpeakerProperty::kRightSurround}) rear.appendSpeaker(code);
    file.setChannelList(rear);
    FAttributes stored;
    ASSERT_TRUE(file.storeAttributes(&stored));
    ASSERT_NE(stored.getAttributes("SpeakerArr"), nullptr);
    AudioFile restored;
    ASSERT_TRUE(restored.restoreAttributes(&stored));
    ASpeakerArrangement again;
    restored.getChannelList(again);
    EXPECT_TRUE(again.isEqual(&rear));
    EXPECT_EQ(restored.getChannelCount(), 2);

    file.setChannelCount(1);
    EXPECT_FALSE(file.hasAttribute(Key::kChannelList)) << "a new count drops the list";
}

TEST_F(AudioFileTest, AFormatIsCopiedWithTheMetadataOrEveryAttribute) {
    scratch.write("source.rawt", rawFile(2, 24, 3, 18));
    FNPath* sourcePath = pathOf("source.rawt");
    AudioFile source(sourcePath);
    sourcePath->release();
    ASSERT_EQ(source.getFrameCount(), 3);
    source.setMaxLoopCount(1);
    source.addLoop(0, 2);
    source.setTextAttribute(Key::kAuthor, "Ann", 0);
    source.setFloatAttribute(Key::kMusicalTempo, 90.0, 0);

    for (bool all : {false, true}) {
        FNPath* path = pathOf(all ? "all.rawt" : "meta.rawt");
        AudioFile copy(path, true);
        path->release();
        copy.copyFormatFrom(&source, all);
        EXPECT_EQ(copy.getChannelCount(), 2);
        EXPECT_EQ(copy.getSampleSize(), 24);
        EXPECT_EQ(copy.getFrameSize(), 6);
        EXPECT_EQ(copy.getFrameCount(), 3);
        EXPECT_STREQ(copy.getTextAttribute(Key::kAuthor), "Ann");
        EXPECT_EQ(copy.hasAttribute(Key::kMusicalTempo), all) << "musical keys only with every attribute";
        EXPECT_EQ(copy.getLoopCount(), 1);
        FVariantValue ownPath;
        ASSERT_EQ(copy.getAttributeList().get(Key::kFilePath, ownPath), kResultOk);
        EXPECT_EQ(std::string(static_cast<FPath*>(cmObjectCast(ownPath.object, "FPath"))->getName().text()),
                  all ? "all.rawt" : "meta.rawt")
            << "the path stays the copy's own";
        EXPECT_TRUE(copy.getFileFlags() & AudioFile::kChanged);
    }

    MemoryAudioStream::Format format;
    format.rate = 22050.0f;
    format.sampleSize = 24;
    format.frameSize = 6;
    MemoryAudioStream* memory = new MemoryAudioStream(format);
    AudioFile fromStream;
    fromStream.copyFormatFrom(memory, false);
    memory->release();
    EXPECT_EQ(fromStream.getSampleRate(), 22050.0f);
    EXPECT_EQ(fromStream.getSampleSize(), 24);
    EXPECT_EQ(fromStream.getFrameSize(), 6);
}

TEST_F(AudioFileTest, ObjectValuesAreHeldByTheList) {
    AudioFile file(nullptr, true);
    file.setFileFlags(AudioFile::kChanged, false);
    EXPECT_FALSE(file.setObjectAttribute(Key::kHitpointList, nullptr, 0)) << "nothing to remove";
    EXPECT_FALSE(file.getFileFlags() & AudioFile::kChanged);
    auto* hitpoints = new OvMedia::PAttributes;
    Orvanta::FUnknown* face = static_cast<OvMedia::IAttributes*>(hitpoints);
    EXPECT_TRUE(file.setObjectAttribute(Key::kHitpointList, face, 0));
    hitpoints->release();
    EXPECT_TRUE(file.getFileFlags() & AudioFile::kChanged);
    EXPECT_EQ(file.getObjectAttribute(Key::kHitpointList), face) << "alive through the list's reference";
    EXPECT_EQ(file.getObjectAttribute(Key::kMediaType), nullptr) << "a text is no object";
    EXPECT_TRUE(file.setObjectAttribute(Key::kHitpointList, nullptr, 0));
    EXPECT_FALSE(file.hasAttribute(Key::kHitpointList));
}

TEST_F(AudioFileTest, AttributeListsGoInAndOutByKind) {
    FAttributes incoming;
    incoming.setInt("MusicalBeats", 8);
    incoming.setFloat("MusicalTempo", 128.0);
    incoming.setString("MediaAuthor", "Ann");
    FNPath* archived = pathOf("archived.rawt");
    incoming.setObject("archivePath", archived, false);
    AudioFile file(nullptr, true);
    file.setFileFlags(AudioFile::kChanged, false);
    file.setAttributesFrom(incoming);
    EXPECT_TRUE(file.getFileFlags() & AudioFile::kChanged);
    int64 beats = 0;
    double tempo = 0;
    EXPECT_TRUE(file.getIntegerAttribute("MusicalBeats", beats));
    EXPECT_EQ(beats, 8);
    EXPECT_TRUE(file.getFloatAttribute("MusicalTempo", tempo));
    EXPECT_EQ(tempo, 128.0);
    EXPECT_STREQ(file.getTextAttribute("MediaAuthor"), "Ann");
    Orvanta::FUnknown* copied = file.getObjectAttribute("archivePath");
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(cmObjectCast(copied, "FPath"), static_cast<CmObject*>(archived)) << "cloned";
    archived->release();

    FAttributes outgoing;
    file.exportAttributes(outgoing);
    EXPECT_EQ(outgoing.intValue("MusicalBeats"), 8);
    EXPECT_STREQ(outgoing.getString("MediaType"), "Audio");
    double rate = 0;
    EXPECT_TRUE(outgoing.getFloat("AudioSampleRate", rate));
    EXPECT_EQ(rate, 44100.0);
    CmObject* exported = outgoing.getObject("archivePath", "FPath");
    ASSERT_NE(exported, nullptr);
    EXPECT_NE(static_cast<Orvanta::FUnknown*>(exported), copied) << "cloned again";
    exported->release();
}

}  // namespace
