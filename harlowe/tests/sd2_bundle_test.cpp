// The built bundle as the host meets it: loaded by the module loader, its
// factory and class records, the handler it makes, and the lifetimes of the
// factory, the handler and the decoder.
#include "sd2decoder.h"
#include "sd2files.h"
#include "sd2handler.h"
#include "sd2testhost.h"

#include "files/fnpath.h"
#include "services/fmodule.h"
#include "services/interfaceobjectcount.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <filesystem>

using namespace sd2test;
using namespace Orvanta;

namespace {

class LoadedBundle : public ::testing::Test {
protected:
    void SetUp() override {
        FNPath path(HARLOWE_BUNDLE, FPath::kPackage);
        module = new FModule(&path);
        factory = module->getFactory(true);
        ASSERT_NE(factory, nullptr);
    }
    void TearDown() override { module->release(); }

    // The handler, made through the factory, one reference for the test.
    IAudioFileHandler* createHandler() {
        void* answer = nullptr;
        EXPECT_EQ(factory->createInstance(SD2Handler::cid.toTUID(), IAudioFileHandler::iid.toTUID(), &answer),
                  kResultOk);
        return static_cast<IAudioFileHandler*>(answer);
    }
    template <class Function>
    Function entry(const char* name) {
        return reinterpret_cast<Function>(module->getFunction(name));
    }

    FModule* module = nullptr;
    IPluginFactory* factory = nullptr;
};

TEST_F(LoadedBundle, ListsItsOneClass) {
    PluginFactoryInfo info{};
    ASSERT_EQ(factory->getFactoryInfo(&info), kResultOk);
    EXPECT_STREQ(info.vendor, "Orvanta Media Technologies");
    EXPECT_EQ(info.flags, 0);
    ASSERT_EQ(factory->countClasses(), 1);

    void* answer = nullptr;
    ASSERT_EQ(factory->queryInterface(IPluginFactory2::iid.toTUID(), &answer), kResultOk);
    auto* factory2 = static_cast<IPluginFactory2*>(answer);
    PluginClassInfo2 record{};
    ASSERT_EQ(factory2->getClassInfo2(0, &record), kResultOk);
    factory2->release();
    EXPECT_TRUE(SD2Handler::cid.matches(record.classId));
    EXPECT_EQ(record.cardinality, 0x7FFFFFFF);
    EXPECT_STREQ(record.category, "AudioFileHandler");
    EXPECT_STREQ(record.name, "SoundDesigner II");
    EXPECT_EQ(record.classFlags, 0x12u);
    EXPECT_STREQ(record.subCategories, "");
    EXPECT_STREQ(record.vendor, "");
    EXPECT_STREQ(record.version, "1.0.0.46");
    EXPECT_STREQ(record.sdkVersion, "1.0");
    EXPECT_EQ(factory->getClassInfo(1, reinterpret_cast<PluginClassInfo*>(&record)), IPluginFactory::kInvalidArgument);
}

TEST_F(LoadedBundle, HandlerDescribesTheFormat) {
    IAudioFileHandler* handler = createHandler();
    ASSERT_NE(handler, nullptr);
    FileTypeRecord type;
    std::memset(&type, 0x55, sizeof type);
    handler->getFileType(&type);
    EXPECT_EQ(type.typeCode, 0x53643266u);
    EXPECT_STREQ(type.extension, "sd2");
    EXPECT_STREQ(type.name, "SoundDesigner II File");
    EXPECT_EQ(handler->getCapabilities(), 10);
    EXPECT_EQ(handler->queryInteger(), 0);
    EXPECT_EQ(handler->createEncoder(), nullptr);

    void* answer = nullptr;
    for (const FUID& id : {FUnknown::iid, IPluginBase::iid, IAudioFileHandler::iid}) {
        ASSERT_EQ(handler->queryInterface(id.toTUID(), &answer), kResultOk);
        EXPECT_EQ(answer, handler);
        handler->release();
    }
    EXPECT_EQ(handler->queryInterface(IAudioDecoder::iid.toTUID(), &answer), kNoInterface);
    EXPECT_EQ(answer, nullptr);
    EXPECT_EQ(handler->release(), 0);
}

TEST_F(LoadedBundle, DecoderOpensACommittedFile) {
    IAudioFileHandler* handler = createHandler();
    ASSERT_NE(handler, nullptr);
    IAudioDecoder* decoder = handler->createDecoder();
    ASSERT_NE(decoder, nullptr);
    void* answer = &answer;
    EXPECT_EQ(decoder->queryInterface(IAudioFileHandler::iid.toTUID(), &answer), kNoInterface);
    EXPECT_EQ(answer, nullptr);
    {
        OpenedFile file(fixture("stereo24.sd2"));
        EXPECT_EQ(decoder->open(&file.stream, file.attributes), kResultOk);
        EXPECT_EQ(file.integer("MediaFrameCount"), 150);
        uint8_t frames[6 * 150];
        EXPECT_EQ(decoder->read(frames, 150), 150);
        EXPECT_EQ(decoder->close(), kResultOk);
    }
    EXPECT_EQ(decoder->release(), 0);
    EXPECT_EQ(handler->release(), 0);
}

// The bundle's code opened directly, so that no host holds its factory.
class BundleCode : public ::testing::Test {
protected:
    void SetUp() override {
        code = dlopen(HARLOWE_BUNDLE "/Contents/x86_64-linux/Harlowe.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(code, nullptr) << dlerror();
        getFactory = reinterpret_cast<GetFactoryFunction>(dlsym(code, kGetFactoryName));
        ASSERT_NE(getFactory, nullptr);
    }
    void TearDown() override {
        if (code) dlclose(code);
    }

    void* code = nullptr;
    GetFactoryFunction getFactory = nullptr;
};

TEST_F(BundleCode, KeepsOneFactoryWhileItLives) {
    IPluginFactory* first = getFactory();
    ASSERT_NE(first, nullptr);
    IPluginFactory* second = getFactory();
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->release(), 1);
    EXPECT_EQ(first->release(), 0);
}

TEST_F(BundleCode, MakesANewFactoryAfterTheLastRelease) {
    IPluginFactory* first = getFactory();
    ASSERT_EQ(first->release(), 0);
    IPluginFactory* again = getFactory();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->countClasses(), 1);
    EXPECT_EQ(again->addRef(), 2);  // a fresh factory: the caller's reference only
    again->release();
    EXPECT_EQ(again->release(), 0);
}

TEST_F(LoadedBundle, EntryAndExitAnswerTrue) {
    auto bundleEntry = entry<BundleEntryFunction>(kBundleEntryName);
    auto bundleExit = entry<BundleExitFunction>(kBundleExitName);
    ASSERT_NE(bundleEntry, nullptr);
    ASSERT_NE(bundleExit, nullptr);
    EXPECT_TRUE(bundleEntry(nullptr));
    EXPECT_TRUE(bundleExit());
    EXPECT_TRUE(bundleExit());
}

// Lifetimes of the objects themselves, counted by the live-object count.
class Lifetimes : public ::testing::Test {
protected:
    void SetUp() override { before = getInterfaceObjectCount(); }
    void TearDown() override { EXPECT_EQ(getInterfaceObjectCount(), before); }
    int32 before = 0;
};

TEST_F(Lifetimes, ADecoderReleasedWithoutCloseGivesBackItsStream) {
    NoHostClasses classes;
    OpenedFile file(fixture("mono16.sd2"));
    auto* decoder = new SD2Decoder(&classes);
    EXPECT_EQ(classes.held(), 1);
    ASSERT_EQ(decoder->open(&file.stream, file.attributes), kResultOk);
    EXPECT_EQ(file.stream.held(), 1);
    EXPECT_EQ(getInterfaceObjectCount(), before + 1);
    EXPECT_EQ(decoder->release(), 0);
    EXPECT_EQ(file.stream.held(), 0);
    EXPECT_EQ(classes.held(), 0);
}

TEST_F(Lifetimes, TheHandlerHoldsHostClassesFromInitializeToTerminate) {
    NoHostClasses classes;
    HostContext context(&classes);
    auto* handler = static_cast<IAudioFileHandler*>(SD2Handler::create(nullptr));
    EXPECT_EQ(handler->initialize(&context), kResultOk);
    EXPECT_EQ(classes.held(), 1);
    IAudioDecoder* decoder = handler->createDecoder();
    EXPECT_EQ(classes.held(), 2);
    EXPECT_EQ(handler->terminate(), kResultOk);
    EXPECT_EQ(handler->terminate(), kResultOk);
    EXPECT_EQ(classes.held(), 1);
    decoder->release();
    EXPECT_EQ(classes.held(), 0);

    // A context without host classes, and none at all.
    HostContext bare(nullptr);
    EXPECT_EQ(handler->initialize(&bare), kNoInterface);
    EXPECT_EQ(handler->initialize(nullptr), kResultFalse);
    EXPECT_EQ(handler->release(), 0);
}

TEST_F(Lifetimes, AnInitialisedHandlerReleasedWithoutTerminate) {
    NoHostClasses classes;
    HostContext context(&classes);
    auto* handler = static_cast<IAudioFileHandler*>(SD2Handler::create(nullptr));
    handler->initialize(&context);
    handler->initialize(&context);
    EXPECT_EQ(classes.held(), 1);
    EXPECT_EQ(handler->release(), 0);
    EXPECT_EQ(classes.held(), 0);
}

TEST(SD2Names, AFileNameOutsideAsciiOpens) {
    ScratchFolder folder;
    const std::string name = "\xC3\x9Cn\xC3\xAF" "c\xC3\xB6" "d\xC3\xA9.sd2";  // Ünïcödé.sd2
    std::filesystem::copy_file(fixture("stereo24.sd2"), folder / name);
    std::filesystem::copy_file(fixture("._stereo24.sd2"), folder / ("._" + name));
    OpenedFile file(folder / name);
    auto* decoder = new SD2Decoder(nullptr);
    EXPECT_EQ(decoder->open(&file.stream, file.attributes), kResultOk);
    EXPECT_EQ(file.integer("AudioChannels"), 2);
    decoder->release();
}

}  // namespace
