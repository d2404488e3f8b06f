// The handler registry with the built-in formats' records over a stub
// handler: which record takes a path, in which order, and with which flags.
#include "audiofiles/audiofilehandler.h"

#include "base/cmlinkedlist.h"
#include "files/ffiletype.h"
#include "files/fnpath.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Remembers which record made it through the file pointer it was given.
class StubHandler : public AudioFileHandler {
public:
    explicit StubHandler(AudioFile* owner) : AudioFileHandler(owner) {}
    bool parseHeader(FStream&) override { return false; }
    bool canWrite() override { return false; }
    bool writeHeader(FStream&) override { return false; }
    bool rewriteHeader(FStream&) override { return false; }
};

AudioFileHandler* makeStub(AudioFile* file) { return new StubHandler(file); }
AudioFileHandler* failToMake(AudioFile*) { return nullptr; }
bool probeForRaw(FPath* path) { return path->getFileType().getDosType() == "raw"; }

FFileType aiffType("AIFF File", "AIFF", "aif", "aiff", "audio/aiff", "audio/x-aiff");
FFileType aifcType("AIFC File", "AIFC", "aif", "aifc", "audio/x-aifc", nullptr);
FFileType rexType("REX File", "REX ", "rex", "rex", "audio/x-rex", nullptr);
FFileType waveType("Wave File", "WAVE", "wav", "wav", "audio/wav", "audio/x-wav");
FFileType rawType("Raw File", nullptr, nullptr, nullptr, nullptr, nullptr);

// The built-in registrations in their start-up order.
struct BuiltIns {
    AudioHandlerRegistry registry;
    BuiltIns() {
        registry.registerHandler(&aiffType, makeStub, nullptr, 7);
        registry.registerHandler(&aifcType, makeStub, nullptr, 15);
        registry.registerHandler(&rexType, makeStub, nullptr, 2);
        registry.registerHandler(&waveType, makeStub, nullptr, 7);
    }
};

TEST(AudioHandlerRegistry, RecordsTriedEarlyGoToTheHead) {
    BuiltIns builtIns;
    const char* order[] = {"Wave File", "AIFC File", "AIFF File", "REX File"};
    ASSERT_EQ(builtIns.registry.count(), 4);
    for (int32 i = 0; i < 4; ++i) EXPECT_EQ(builtIns.registry.getFileTypeAt(i)->getName(), order[i]) << i;
    EXPECT_EQ(builtIns.registry.getFileTypeAt(4), nullptr);
    EXPECT_EQ(builtIns.registry.getFileTypeAt(-1), nullptr);
    EXPECT_TRUE(builtIns.registry.isRegistered());
    EXPECT_FALSE(AudioHandlerRegistry().isRegistered());
}

TEST(AudioHandlerRegistry, APathTakesTheFirstAcceptingRecord) {
    BuiltIns builtIns;
    struct Case {
        const char* path;
        const char* typeName;  // null: no handler
        int32 flags;
    } cases[] = {{"/audio/x.aif", "AIFC File", 15}, {"/audio/x.aiff", "AIFF File", 7},
                 {"/audio/x.rex", "REX File", 2},   {"/audio/x.WAV", "Wave File", 7},
                 {"/audio/x.txt", nullptr, 0},      {"/audio/x", nullptr, 0}};
    auto* file = reinterpret_cast<AudioFile*>(uintptr_t(64));
    for (const Case& c : cases) {
        FNPath path(c.path, FPath::kFile);
        int32 flags = 0;
        AudioFileHandler* handler = builtIns.registry.createHandler(file, path, flags);
        if (!c.typeName) {
            EXPECT_EQ(handler, nullptr) << c.path;
            EXPECT_FALSE(builtIns.registry.isAudioFile(path, true)) << c.path;
            continue;
        }
        ASSERT_NE(handler, nullptr) << c.path;
        EXPECT_EQ(handler->getOwner(), file);
        EXPECT_EQ(flags, c.flags) << c.path;
        EXPECT_EQ(std::string(path.getFileType().getName().text()), c.typeName) << "the path takes the record's type";
        EXPECT_TRUE(builtIns.registry.isAudioFile(path, false)) << c.path;
        delete handler;
    }
}

TEST(AudioHandlerRegistry, AFailingCreateLetsTheNextRecordTryAndProbesComeSecond) {
    AudioHandlerRegistry registry;
    registry.registerHandler(&aifcType, failToMake, nullptr, 15);
    registry.registerHandler(&aiffType, makeStub, nullptr, 7);
    registry.registerHandler(&rawType, makeStub, probeForRaw, 2);
    int32 flags = 0;
    FNPath aif("/audio/x.aif", FPath::kFile);
    AudioFileHandler* handler = registry.createHandler(nullptr, aif, flags);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(flags, 7);
    delete handler;

    FNPath raw("/audio/x.raw", FPath::kFile);
    EXPECT_FALSE(registry.isAudioFile(raw, false));
    EXPECT_TRUE(registry.isAudioFile(raw, true));
    handler = registry.createHandler(nullptr, raw, flags);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(flags, 2);
    delete handler;
}

TEST(AudioHandlerRegistry, CollectsTypesByMask) {
    BuiltIns builtIns;
    struct Case {
        int32 include, exclude;
        std::string names;
    } cases[] = {{4, 8, "Wave File,AIFF File,"},
                 {4, 0, "Wave File,AIFC File,AIFF File,"},
                 {2, 0, "Wave File,AIFC File,AIFF File,REX File,"},
                 {0, 8, "Wave File,AIFF File,REX File,"},
                 {16, 0, ""}};
    for (const Case& c : cases) {
        CmLinkedList list;
        EXPECT_EQ(builtIns.registry.collectFileTypes(list, c.include, c.exclude), !c.names.empty());
        std::string names;
        for (int32 i = 0; i < list.count(); ++i)
            names += std::string(static_cast<FFileType*>(list.at(i))->getName().text()) + ",";
        EXPECT_EQ(names, c.names) << c.include << "/" << c.exclude;
    }
}

TEST(AudioFileHandler, BaseAnswers) {
    StubHandler handler(nullptr);
    EXPECT_FALSE(handler.isRex2Handler());
    EXPECT_TRUE(handler.hasCapability8());
    EXPECT_FALSE(handler.loadRexData());
    EXPECT_FALSE(handler.startPreview());
    EXPECT_FALSE(handler.stopPreview());
    EXPECT_FALSE(handler.renderPreview(16, nullptr));
    EXPECT_EQ(handler.getPreviewLength(), 0);
    EXPECT_EQ(handler.createRexFile(nullptr), nullptr);
    EXPECT_EQ(handler.getDataOffset(), 0);
    EXPECT_TRUE(handler.isTypeOf("AudioFileHandler"));
    EXPECT_TRUE(handler.isTypeOf("CmObject"));
}

}  // namespace
