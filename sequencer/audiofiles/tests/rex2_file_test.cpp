// REX2 loop files through the stand-in loop library: the binding, the loop
// as a read-only audio file of slices and gaps, seeking, the preview, the
// AIFF copy, and answers of the library that must not size anything.
#include "audiofiles/aifffilehandler.h"
#include "audiofiles/audioattributekeys.h"
#include "audiofiles/audiofile.h"
#include "audiofiles/rex2filehandler.h"
#include "audiofiles/rexlibrary.h"
#include "files/fnpath.h"
#include "media/attributes/pattributeslist.h"
#include "platform/modules/bundle.h"
#include "platform/testkit/scratchfolder.h"
#include "values/tests/controllerfixture.h"
#include "platform/testkit/fontlibrarysuppressions.h"
#include "audiofileholders.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace Key = AudioAttributeKey;

using File = HeldAudioFile;

using SetupFunction = void (*)(int32, int32, int32, int32, int32);

class Rex2FileTest : public testing::Test {
protected:
    void SetUp() override {
        AIFFFileHandler::registerOnce();
        REX2FileHandler::registerOnce();
        REXLibrary::setSearchFolders({LUMORA_FAKE_REX});
        library = plat::modules::Library::open(std::string(LUMORA_FAKE_REX) +
                                               "/REX Shared Library.bundle/Contents/x86_64-linux/REX Shared Library.so");
        ASSERT_TRUE(library);
        setup = reinterpret_cast<SetupFunction>(library->symbol("FakeRexSetup"));
        ASSERT_NE(setup, nullptr);
        setup(1, 44100, 2, 1000, 120000);
    }

    File loop(const char* name = "loop.rx2") {
        return openAudioFile(folder.write(name, "any loop bytes"));
    }

    ScratchFolder folder;
    std::unique_ptr<plat::modules::Library> library;
    SetupFunction setup = nullptr;
};

// Records the busy switches of the application.
class BusyRecorder : public UController {
public:
    BusyRecorder() : UController(0) {}
    void setBusy(bool state) override {
        switches.push_back(state);
        UController::setBusy(state);
    }
    std::vector<bool> switches;
};

TEST_F(Rex2FileTest, TheApplicationIsBusyWhileTheLibraryParses) {
    ManualClock clock{1000};
    ScriptedAlert alerts;
    BusyRecorder controller;
    File audio = loop();
    ASSERT_TRUE(audio->isValid());
    EXPECT_EQ(controller.switches, (std::vector<bool>{true, false}));
}

TEST_F(Rex2FileTest, LoopIsSlicesSeparatedByGaps) {
    File audio = loop();
    ASSERT_TRUE(audio->isValid());
    EXPECT_TRUE(audio->isReadOnly());
    EXPECT_EQ(audio->getFrameCount(), 24050);
    EXPECT_EQ(audio->getSampleFormat(), 2);
    int64 ppq = 0;
    EXPECT_TRUE(audio->getIntegerAttribute(Key::kMusicalPPQBase, ppq));
    EXPECT_EQ(ppq, 15360);
    double tempo = 0;
    EXPECT_TRUE(audio->getFloatAttribute(Key::kMusicalTempo, tempo));
    EXPECT_DOUBLE_EQ(tempo, 120.0);
    auto* slices = dynamic_cast<OvMedia::PAttributesList*>(
        static_cast<Orvanta::IList*>(audio->getObjectAttribute(Key::kREXSliceList)));
    ASSERT_NE(slices, nullptr);
    ASSERT_EQ(slices->count(), 2);
    double start = 0;
    dynamic_cast<OvMedia::PAttributes*>(static_cast<OvMedia::IAttributes*>(slices->at(1)))
        ->getFloat(Key::kMarkerStart, start);
    EXPECT_DOUBLE_EQ(start, 12025.0);

    Access access(audio->openAccessStream(AudioOpenMode::kRead));
    ASSERT_TRUE(access);
    std::vector<float> frames(30000, 9.0f);
    ASSERT_EQ(access->read(30000, frames.data()), 30000);  // past the end: silence, full count
    EXPECT_EQ(frames[0], 1.0f);
    EXPECT_EQ(frames[999], 1.0f);
    EXPECT_EQ(frames[1000], 0.0f);
    EXPECT_EQ(frames[12025], 2.0f);
    EXPECT_EQ(frames[29999], 0.0f);
    EXPECT_EQ(access->seek(5), -1);
    EXPECT_EQ(access->seek(30000), 30000);
    EXPECT_EQ(access->seek(0), 0);
    ASSERT_EQ(access->read(1, frames.data()), 1);
    EXPECT_EQ(frames[0], 1.0f);
    EXPECT_EQ(access->write(1, frames.data()), -1);
}

TEST_F(Rex2FileTest, PreviewRunsAndTempoZeroHasNoLength) {
    File audio = loop();
    ASSERT_TRUE(audio->isValid());
    AudioFileHandler* handler = audio->getHandler();
    ASSERT_TRUE(handler->isRex2Handler());
    EXPECT_TRUE(handler->startPreview());
    float left[8] = {}, right[8] = {};
    float* buffers[2] = {left, right};
    EXPECT_TRUE(handler->renderPreview(8, buffers));
    EXPECT_EQ(left[7], 0.25f);
    EXPECT_TRUE(handler->stopPreview());
    // 7680 ticks, half a quarter note, at 120 bpm: a quarter second.
    EXPECT_EQ(handler->getPreviewLength(), 11025);
    setup(1, 44100, 2, 1000, 0);
    File still = loop("still.rx2");
    ASSERT_TRUE(still->isValid());
    EXPECT_EQ(still->getHandler()->getPreviewLength(), 0);
}

TEST_F(Rex2FileTest, UnsoundAnswersOfTheLibraryFailTheParse) {
    struct Case {
        const char* name;
        int32 channels, rate, slices, length;
    };
    const Case cases[] = {{"no channels", 0, 44100, 2, 1000},
                          {"three channels", 3, 44100, 2, 1000},
                          {"rate 0", 1, 0, 2, 1000},
                          {"negative length", 1, 44100, 2, -1},
                          {"huge length", 1, 44100, 2, 2147483647}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setup(c.channels, c.rate, c.slices, c.length, 120000);
        File audio = loop();
        EXPECT_FALSE(audio->isValid());
    }
}

TEST_F(Rex2FileTest, WithoutTheLibraryEveryFileFailsAndTheNextTriesAgain) {
    ScratchFolder empty;
    REXLibrary::setSearchFolders({empty.path()});
    const bool wasLoaded = REXLibrary::isLoaded();
    File missing = loop("missing.rx2");
    if (!wasLoaded) {
        EXPECT_FALSE(missing->isValid());
    }
    REXLibrary::setSearchFolders({LUMORA_FAKE_REX});
    File found = loop("found.rx2");
    EXPECT_TRUE(found->isValid());
    EXPECT_TRUE(REXLibrary::isLoaded());
}

TEST_F(Rex2FileTest, RexFileBecomesAnAiffWithItsSlices) {
    File audio = loop();
    ASSERT_TRUE(audio->isValid());
    const std::string target = folder / "copy.aif";
    FNPath* path = new FNPath(target.c_str(), FPath::kFile);
    File copy(audio->getHandler()->createRexFile(path));
    path->release();
    ASSERT_TRUE(copy);
    Access access(copy->newAccessStream(AudioOpenMode::kRewriteHeader));
    ASSERT_TRUE(access);
    access.reset();
    const std::string bytes = ScratchFolder::contents(target);
    const size_t appl = bytes.find("APPL");
    ASSERT_NE(appl, std::string::npos);
    EXPECT_EQ(bytes.substr(appl + 8, 4), "REX ");
}

}  // namespace
