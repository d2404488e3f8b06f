// Image files over a picture format of the tests' own: loading, reading only
// the description, saving, display copies and their handler lookup.
#include "files/imagefile.h"

#include "base/classregistry.h"
#include "files/fnpath.h"
#include "files/ibitmapservices.h"
#include "files/tests/tempfolder.h"
#include "files/ugraphicfilehandler.h"
#include "storage/fmemorystream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

namespace {

// A bitmap of the tests: a size, a depth and its "pixels" as text.
class TestBitmap : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(TestBitmap, CmObject)

public:
    TestBitmap() = default;
    TestBitmap(Orvanta::Point size, int32 depth, std::string pixels = {})
        : size(size), depth(depth), pixels(std::move(pixels)) {}

    Orvanta::Point size;
    int32 depth = 0;
    std::string pixels;
};

TestBitmap* asTest(CmObject* bitmap) { return static_cast<TestBitmap*>(bitmap); }

class TestBitmapServices : public IBitmapServices {
public:
    CmObject* newBitmap() override { return new TestBitmap; }
    CmObject* newBitmap(const Orvanta::Point& size, int32 depth) override { return new TestBitmap(size, depth); }
    CmObject* copyBitmap(CmObject* source) override {
        return source ? new TestBitmap(*asTest(source)) : nullptr;
    }
    bool drawScaled(CmObject* source, CmObject* target) override {
        asTest(target)->pixels = "scaled " + asTest(source)->pixels;
        return true;
    }
};

// The test format: "TPIC <width> <height>\n" and the pixel text.
class TestPictureHandler : public UGraphicFileHandler {
public:
    bool read(CmObject* target, FStream* stream, int32 mode, bool descriptionOnly, UGraphicMetaInfo* info) override {
        ++reads;
        lastMode = mode;
        char buffer[256] = {};
        const int64 length = stream->readRaw(buffer, sizeof buffer - 1);
        int32 width = 0, height = 0, consumed = 0;
        if (length <= 0 || std::sscanf(buffer, "TPIC %d %d\n%n", &width, &height, &consumed) != 2 || !consumed)
            return false;
        if (info) {
            auto* format = new UGraphicFormat;
            format->size = {width, height};
            format->bitDepth = 32;
            info->setObject(UGraphicMetaInfo::kFormatKey, format, UGraphicMetaInfo::kTakeOver);
        }
        if (!descriptionOnly) *asTest(target) = TestBitmap({width, height}, 32, std::string(buffer + consumed));
        return true;
    }
    bool write(CmObject* bitmap, FStream* stream, bool flag, UGraphicMetaInfo*) override {
        lastFlag = flag;
        if (failWrites) return false;
        const TestBitmap& picture = *asTest(bitmap);
        const std::string text = "TPIC " + std::to_string(picture.size.x) + " " + std::to_string(picture.size.y) +
                                 "\n" + picture.pixels;
        return stream->writeRaw(text.data(), int64(text.size())) == int64(text.size());
    }

    int32 reads = 0;
    int32 lastMode = -1;
    bool lastFlag = false;
    bool failWrites = false;
};

class ImageFileTest : public testing::Test {
protected:
    ImageFileTest() {
        UGraphicFileHandler::registerHandler(pictureType, &handler);
        previousServices = IBitmapServices::set(&services);
    }
    ~ImageFileTest() override {
        IBitmapServices::set(previousServices);
        UGraphicFileHandler::unregisterHandler(&handler);
    }

    // A path in the test's folder carrying type (the test format by default).
    CmOwned<FNPath> pathOf(const char* name, const FFileType& type) const {
        CmOwned<FNPath> path(new FNPath((temp / name).c_str(), FPath::kFile));
        path->setFileType(type);
        return path;
    }
    CmOwned<FNPath> pathOf(const char* name) const { return pathOf(name, pictureType); }

    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
            found.insert(entry.path().filename().string());
        return found;
    }

    const FFileType pictureType{"Test Picture", "TPIC", "tpic", "tpic", "image/x-test-picture", nullptr};
    const FFileType otherType{"Other", "OTHR", "other", "other", "application/x-test-other", nullptr};
    TempFolder temp;
    TestPictureHandler handler;
    TestBitmapServices services;
    IBitmapServices* previousServices = nullptr;
};

TEST_F(ImageFileTest, ANewFileDescribesAPlainPicture) {
    ImageFile image(pathOf("a.tpic").get(), 0);
    UGraphicFormat* format = image.getFormat();
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->size, (Orvanta::Point{0, 0}));
    EXPECT_EQ(format->horizontalResolution, 72);
    EXPECT_EQ(format->verticalResolution, 72);
    EXPECT_EQ(format->bitDepth, 24);
    EXPECT_EQ(format->colourModel, UGraphicFormat::kRGB);
    EXPECT_EQ(image.getFormat(), format);
    EXPECT_EQ(image.getMetaInfo()->getObject(UGraphicMetaInfo::kFormatKey, nullptr), format);
    EXPECT_EQ(image.getBitmap(), nullptr);
}

TEST_F(ImageFileTest, LoadsThePictureOnce) {
    temp.makeFile("a.tpic", "TPIC 3 2\nrgbrgb");
    ImageFile image(pathOf("a.tpic").get(), 7);
    ASSERT_TRUE(image.load());
    const TestBitmap* picture = asTest(image.getBitmap());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size, (Orvanta::Point{3, 2}));
    EXPECT_EQ(picture->pixels, "rgbrgb");
    EXPECT_EQ(handler.lastMode, 7);
    EXPECT_EQ(image.getFormat()->size, (Orvanta::Point{3, 2}));
    EXPECT_EQ(image.getFormat()->bitDepth, 32);

    // Neither a second load nor a description read goes back to the file.
    EXPECT_TRUE(image.load());
    EXPECT_TRUE(image.loadInfo());
    EXPECT_EQ(handler.reads, 1);
    EXPECT_EQ(image.getBitmap(), picture);
}

TEST_F(ImageFileTest, ReadsTheDescriptionWithoutThePicture) {
    temp.makeFile("a.tpic", "TPIC 640 480\npixels");
    ImageFile image(pathOf("a.tpic").get(), 0);
    image.getMetaInfo()->setInt(1, 99);
    ASSERT_TRUE(image.loadInfo());
    EXPECT_EQ(image.getBitmap(), nullptr);
    EXPECT_EQ(image.getFormat()->size, (Orvanta::Point{640, 480}));
    // The meta information was emptied first.
    EXPECT_EQ(image.getMetaInfo()->find(1), nullptr);
}

TEST_F(ImageFileTest, FailedLoadsLeaveNoPicture) {
    temp.makeFile("broken.tpic", "not a picture");
    temp.makeFile("a.other", "TPIC 1 1\nx");
    const struct {
        const char* what;
        CmOwned<FNPath> path;
    } cases[] = {
        {"missing file", pathOf("missing.tpic")},
        {"broken file", pathOf("broken.tpic")},
        {"no handler for the type", pathOf("a.other", otherType)},
        {"no path", nullptr},
    };
    for (const auto& c : cases) {
        ImageFile image(c.path.get(), 0);
        EXPECT_FALSE(image.load()) << c.what;
        EXPECT_EQ(image.getBitmap(), nullptr) << c.what;
        EXPECT_FALSE(image.loadInfo()) << c.what;
    }
    EXPECT_EQ(handler.reads, 2);  // the broken file, twice
}

TEST_F(ImageFileTest, NoHandlerMeansNoFileIsOpened) {
    temp.makeFile("a.other", "TPIC 1 1\nx");
    ImageFile image(pathOf("a.other", otherType).get(), 0);
    UGraphicFileHandler* found = &handler;
    FMemoryStream earlier;
    FStream* stream = &earlier;
    EXPECT_FALSE(image.openFile(ImageFile::kReadMode, found, stream));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(stream, nullptr);
}

TEST_F(ImageFileTest, OpeningForWritingCreatesAMissingFile) {
    ImageFile image(pathOf("made.tpic").get(), 0);
    UGraphicFileHandler* found = nullptr;
    FStream* stream = nullptr;
    ASSERT_TRUE(image.openFile(ImageFile::kWriteMode, found, stream));
    EXPECT_EQ(found, &handler);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(image.closeFile(stream));
    EXPECT_EQ(names(), std::set<std::string>{"made.tpic"});
    // Reading never creates.
    ImageFile missing(pathOf("missing.tpic").get(), 0);
    EXPECT_FALSE(missing.openFile(ImageFile::kReadMode, found, stream));
    EXPECT_EQ(stream, nullptr);
    EXPECT_EQ(names(), std::set<std::string>{"made.tpic"});
}

TEST_F(ImageFileTest, WithoutBitmapServicesNothingLoads) {
    temp.makeFile("a.tpic", "TPIC 1 1\nx");
    IBitmapServices::set(nullptr);
    ImageFile image(pathOf("a.tpic").get(), 0);
    EXPECT_FALSE(image.load());
    EXPECT_FALSE(image.loadInfo());
    TestBitmap other({1, 1}, 32, "x");
    EXPECT_FALSE(image.setBitmapFrom(&other));
    EXPECT_EQ(handler.reads, 0);
}

TEST_F(ImageFileTest, SavingWithoutAPictureCreatesNoFile) {
    ImageFile image(pathOf("a.tpic").get(), 0);
    EXPECT_FALSE(image.save(false));
    EXPECT_TRUE(names().empty());
}

TEST_F(ImageFileTest, SavingCreatesTheFile) {
    ImageFile image(pathOf("new.tpic").get(), 0);
    CmOwned<TestBitmap> picture(new TestBitmap({2, 1}, 32, "ab"));
    image.setBitmap(picture.get());
    ASSERT_TRUE(image.save(true));
    EXPECT_TRUE(handler.lastFlag);
    EXPECT_EQ(TempFolder::contents(temp / "new.tpic"), "TPIC 2 1\nab");
    EXPECT_EQ(names(), std::set<std::string>{"new.tpic"});
}

TEST_F(ImageFileTest, SavingReplacesALongerFileWhole) {
    temp.makeFile("a.tpic", "TPIC 100 100\n" + std::string(1000, 'x'));
    ImageFile image(pathOf("a.tpic").get(), 0);
    CmOwned<TestBitmap> picture(new TestBitmap({1, 1}, 32, "y"));
    image.setBitmap(picture.get());
    ASSERT_TRUE(image.save(false));
    EXPECT_EQ(TempFolder::contents(temp / "a.tpic"), "TPIC 1 1\ny");
    EXPECT_EQ(names(), std::set<std::string>{"a.tpic"});
}

TEST_F(ImageFileTest, AFailedSaveKeepsTheOldFile) {
    temp.makeFile("a.tpic", "TPIC 1 1\nold");
    temp.makeFile("a.other", "old other");
    CmOwned<TestBitmap> picture(new TestBitmap({1, 1}, 32, "new"));
    ImageFile failing(pathOf("a.tpic").get(), 0);
    failing.setBitmap(picture.get());
    handler.failWrites = true;
    EXPECT_FALSE(failing.save(false));
    ImageFile unhandled(pathOf("a.other", otherType).get(), 0);
    unhandled.setBitmap(picture.get());
    EXPECT_FALSE(unhandled.save(false));
    EXPECT_EQ(TempFolder::contents(temp / "a.tpic"), "TPIC 1 1\nold");
    EXPECT_EQ(TempFolder::contents(temp / "a.other"), "old other");
    EXPECT_EQ(names(), (std::set<std::string>{"a.other", "a.tpic"}));
}

TEST_F(ImageFileTest, DisplayBitmapsFollowThePicture) {
    ImageFile image(pathOf("a.tpic").get(), 0);
    EXPECT_EQ(image.getDisplayBitmap({10, 10}), nullptr);

    CmOwned<TestBitmap> picture(new TestBitmap({100, 50}, 32, "p"));
    image.setBitmap(picture.get());
    const TestBitmap* display = asTest(image.getDisplayBitmap({20, 10}));
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->size, (Orvanta::Point{20, 10}));
    EXPECT_EQ(display->depth, ImageFile::kDisplayDepth);
    EXPECT_EQ(display->pixels, "scaled p");
    // Kept until the picture changes, whatever size is asked for.
    EXPECT_EQ(image.getDisplayBitmap({40, 20}), display);

    TestBitmap other({4, 4}, 8, "q");
    ASSERT_TRUE(image.setBitmapFrom(&other));
    EXPECT_NE(image.getBitmap(), &other);
    EXPECT_EQ(asTest(image.getBitmap())->pixels, "q");
    EXPECT_EQ(asTest(image.getDisplayBitmap({40, 20}))->size, (Orvanta::Point{40, 20}));
    EXPECT_FALSE(image.setBitmapFrom(nullptr));

    image.setBitmap(nullptr);
    EXPECT_EQ(image.getDisplayBitmap({40, 20}), nullptr);
}

TEST_F(ImageFileTest, CopiesHoldReferencesOfTheirOwn) {
    CmOwned<FNPath> path = pathOf("a.tpic");
    CmOwned<TestBitmap> picture(new TestBitmap({2, 2}, 32, "p"));
    auto* image = new ImageFile(path.get(), 3);
    image->setBitmap(picture.get());
    UGraphicMetaInfo* info = image->getMetaInfo();
    CmObject* display = image->getDisplayBitmap({1, 1});

    ImageFile* copy = image->clone();
    image->release();
    EXPECT_EQ(copy->getPath(), path.get());
    EXPECT_EQ(copy->getBitmap(), picture.get());
    EXPECT_EQ(copy->getMetaInfo(), info);
    EXPECT_EQ(copy->getDisplayBitmap({5, 5}), display);
    EXPECT_EQ(path->getRefCount(), 2);
    EXPECT_EQ(picture->getRefCount(), 2);
    copy->release();
    EXPECT_EQ(path->getRefCount(), 1);
    EXPECT_EQ(picture->getRefCount(), 1);
}

TEST_F(ImageFileTest, MadeByClassName) {
    CmOwned<CmObject> made(FClassRegistry::instance().createObject("ImageFile"));
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->isTypeOf("ImageFile"));
    auto* image = static_cast<ImageFile*>(made.get());
    EXPECT_EQ(image->getPath(), nullptr);
    EXPECT_EQ(image->getFileType(), nullptr);
    EXPECT_FALSE(image->load());
}

TEST_F(ImageFileTest, TheWriterPicksTheHandlerByTheStreamsType) {
    TestBitmap picture({1, 2}, 32, "zz");
    FMemoryStream untyped;
    EXPECT_FALSE(UGraphicFileHandler::writeBitmap(&picture, &untyped, false, nullptr));
    EXPECT_EQ(untyped.getSize(), 0);
    FMemoryStream typed;
    typed.setFileType(pictureType);
    ASSERT_TRUE(UGraphicFileHandler::writeBitmap(&picture, &typed, false, nullptr));
    EXPECT_EQ(std::string(typed.getData(), size_t(typed.getSize())), "TPIC 1 2\nzz");
}

TEST_F(ImageFileTest, HandlersAreFoundInTheOrderOfRegistration) {
    TestPictureHandler second;
    UGraphicFileHandler::registerHandler(pictureType, &second);
    const FFileType byMime{nullptr, nullptr, nullptr, nullptr, "image/x-test-picture", nullptr};
    EXPECT_EQ(UGraphicFileHandler::find(byMime), &handler);
    EXPECT_EQ(UGraphicFileHandler::find(otherType), nullptr);
    EXPECT_EQ(UGraphicFileHandler::find(FFileType()), nullptr);
    UGraphicFileHandler::unregisterHandler(&handler);
    EXPECT_EQ(UGraphicFileHandler::find(pictureType), &second);
    UGraphicFileHandler::unregisterHandler(&second);
    EXPECT_EQ(UGraphicFileHandler::find(pictureType), nullptr);
}

TEST(GraphicDescription, CopiesAreIndependent) {
    UGraphicMetaInfo info;
    auto* format = new UGraphicFormat;
    format->size = {8, 6};
    format->horizontalResolution = 300;
    format->verticalResolution = 150;
    format->bitDepth = 8;
    format->colourModel = UGraphicFormat::kGrayscale;
    info.setObject(UGraphicMetaInfo::kFormatKey, format, UGraphicMetaInfo::kTakeOver);

    CmOwned<UGraphicMetaInfo> copy(info.clone());
    auto* copied = static_cast<UGraphicFormat*>(copy->getObject(UGraphicMetaInfo::kFormatKey, "UGraphicFormat"));
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, format);
    EXPECT_EQ(copied->size, format->size);
    EXPECT_EQ(copied->horizontalResolution, 300);
    EXPECT_EQ(copied->verticalResolution, 150);
    EXPECT_EQ(copied->bitDepth, 8);
    EXPECT_EQ(copied->colourModel, UGraphicFormat::kGrayscale);
    copy->remove(UGraphicMetaInfo::kFormatKey);
    EXPECT_EQ(info.getObject(UGraphicMetaInfo::kFormatKey, nullptr), format);
}

TEST(GraphicDescription, ColourModelNames) {
    const struct {
        int32 model;
        const char* name;
    } cases[] = {
        {UGraphicFormat::kMonochrome, "Monochrome"}, {UGraphicFormat::kPalette, "Palette"},
        {UGraphicFormat::kRGB, "R G B"},             {UGraphicFormat::kGrayscale, "Grayscale"},
        {UGraphicFormat::kCMYK, "C M Y K"},          {UGraphicFormat::kYCbCr, "Y Cb Cr"},
        {UGraphicFormat::kYCCK, "Y C C K"},          {UGraphicFormat::kUnknownModel, "(Unknown)"},
        {-1, "(Unknown)"},                           {8, "(Unknown)"},
    };
    for (const auto& c : cases) EXPECT_STREQ(UGraphicFormat::colourModelName(c.model), c.name) << c.model;
}

}  // namespace
