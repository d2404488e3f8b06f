// The converter: finding file and object filters, exporting, importing and
// converting through them, and owning the filters registered with it.
#include "services/uconverter.h"

#include "base/classregistry.h"
#include "base/cmowned.h"
#include "base/cmstring.h"
#include "services/finitializer.h"
#include "services/uobjectfilter.h"
#include "services/utextfilter.h"
#include "storage/fmemorystream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class Sketch : public CmObject {
    CM_DECLARE_CLASS(Sketch, CmObject)
};
CM_DEFINE_CLASS(Sketch)

class Drawing : public CmObject {
    CM_DECLARE_CLASS(Drawing, CmObject)
};
CM_DEFINE_CLASS(Drawing)

class Painting : public Drawing {
    CM_DECLARE_CLASS(Painting, Drawing)
};
CM_DEFINE_CLASS(Painting)

int filtersDestroyed = 0;

// A filter whose answers the test sets; it keeps the last imported object
// when asked to, and counts its destruction.
class ScriptedFileFilter : public UFileFilter {
public:
    ScriptedFileFilter(const char* className, const FFileType& type) : UFileFilter(nullptr, className, type) {}
    ~ScriptedFileFilter() override { ++filtersDestroyed; }

    bool canImport() const override { return importable; }
    bool canExport() const override { return exportable; }
    bool importFrom(CmObject* object) override {
        if (keepImported) kept = cmRetained(object);
        return importSucceeds;
    }
    bool exportTo(CmObject*) override {
        ++exports;
        return true;
    }

    bool importable = true, exportable = true, importSucceeds = true, keepImported = false;
    int exports = 0;
    CmOwned<CmObject> kept;
};

class ScriptedObjectFilter : public UObjectFilter {
public:
    ScriptedObjectFilter(const char* source, const char* target, bool willing, bool makes)
        : UObjectFilter(source, target), willing(willing), makes(makes) {}

    bool canConvert(CmObject*) override { return willing; }
    CmObject* convert(CmObject*) override {
        if (!makes) return nullptr;
        made = FClassRegistry::instance().createObject(getTargetClass());
        return made;
    }

    bool willing, makes;
    CmObject* made = nullptr;
};

const FFileType kSketchType("Sketch", "SKCH", "skc", "skc", "image/x-sketch", nullptr);
const FFileType kOtherType("Other", "OTHR", "oth", "oth", nullptr, nullptr);

class Converter : public ::testing::Test {
protected:
    ScriptedFileFilter* addFilter(const char* className, const FFileType& type) {
        auto* filter = new ScriptedFileFilter(className, type);
        converter->addFileFilter(filter);
        return filter;
    }
    FMemoryStream* streamOfType(const FFileType& type) {
        auto* stream = new FMemoryStream;
        stream->setFileType(type);
        return stream;
    }

    CmOwned<UConverter> converter{new UConverter};
};

TEST_F(Converter, FindsFileFiltersByClassAndType) {
    ScriptedFileFilter* sketches = addFilter("Sketch", kSketchType);
    ScriptedFileFilter* others = addFilter("Sketch", kOtherType);
    ScriptedFileFilter* drawings = addFilter("Drawing", kSketchType);

    EXPECT_EQ(converter->findFileFilter("Sketch", nullptr), sketches);
    EXPECT_EQ(converter->findFileFilter("Sketch", &kOtherType), others);
    EXPECT_EQ(converter->findFileFilter(nullptr, &kSketchType), sketches);
    EXPECT_EQ(converter->findFileFilter("Drawing", &kSketchType), drawings);
    EXPECT_EQ(converter->findFileFilter("Drawing", &kOtherType), nullptr);
    EXPECT_EQ(converter->findFileFilter("Painting", nullptr), nullptr);
    EXPECT_EQ(converter->findFileFilter(nullptr, nullptr), nullptr);

    Painting painting;
    Drawing drawing;
    EXPECT_EQ(converter->findFileFilterForObject(&drawing, nullptr), drawings);
    EXPECT_EQ(converter->findFileFilterForObject(&painting, nullptr), nullptr);  // exact class only
    EXPECT_EQ(converter->findFileFilterForObject(nullptr, &kOtherType), others);
    EXPECT_EQ(converter->findFileFilterForObject(nullptr, nullptr), nullptr);
}

TEST_F(Converter, ListsEachExportTypeOnce) {
    addFilter("Drawing", kSketchType);
    addFilter("Drawing", kSketchType);
    addFilter("Drawing", kOtherType)->exportable = false;
    addFilter("Sketch", kOtherType);

    Painting painting;  // a kind of drawing
    CmOwned<CmLinkedList> types(converter->exportFileTypes(&painting));
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->size(), 1);
    EXPECT_TRUE(types->at(0)->isEqual(&kSketchType));
    EXPECT_NE(types->at(0), converter->findFileFilter("Drawing", nullptr)->getFileType());
    EXPECT_EQ(types->getOwnership(), CmContainer::kOwned);

    CmString text;
    EXPECT_EQ(converter->exportFileTypes(&text), nullptr);
    EXPECT_EQ(converter->exportFileTypes(nullptr), nullptr);
}

TEST_F(Converter, ExportsThroughTheFilterOfTheStreamsType) {
    ScriptedFileFilter* sketches = addFilter("Sketch", kSketchType);
    Sketch sketch;
    CmOwned<FMemoryStream> sketchFile(streamOfType(kSketchType));
    CmOwned<FMemoryStream> otherFile(streamOfType(kOtherType));

    EXPECT_TRUE(converter->canExport(&sketch));
    EXPECT_TRUE(converter->canHandleObject(true, &sketch, &kSketchType));
    EXPECT_FALSE(converter->canHandleObject(false, &sketch, &kOtherType));
    EXPECT_TRUE(converter->exportObject(&sketch, sketchFile.get()));
    EXPECT_EQ(sketches->exports, 1);
    EXPECT_FALSE(converter->exportObject(&sketch, otherFile.get()));
    EXPECT_FALSE(converter->exportObject(&sketch, nullptr));

    sketches->exportable = false;
    EXPECT_FALSE(converter->canExport(&sketch, &kSketchType));
    EXPECT_FALSE(converter->exportObject(&sketch, sketchFile.get()));
    EXPECT_EQ(sketches->exports, 1);
}

TEST_F(Converter, ImportsANewObjectOfTheClass) {
    addFilter("Sketch", kSketchType);
    CmOwned<FMemoryStream> file(streamOfType(kSketchType));
    CmOwned<CmObject> made(converter->importObject(file.get(), "Sketch"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isExactType("Sketch"));
    EXPECT_EQ(made->getRefCount(), 1);

    EXPECT_EQ(converter->importObject(file.get(), "Unknown"), nullptr);
    EXPECT_EQ(converter->importObject(file.get(), "Drawing"), nullptr);  // no filter
    EXPECT_EQ(converter->importObject(nullptr, "Sketch"), nullptr);
}

TEST_F(Converter, AFailedImportReleasesTheNewObject) {
    ScriptedFileFilter* sketches = addFilter("Sketch", kSketchType);
    sketches->importSucceeds = false;
    sketches->keepImported = true;
    CmOwned<FMemoryStream> file(streamOfType(kSketchType));
    EXPECT_EQ(converter->importObject(file.get(), "Sketch"), nullptr);
    ASSERT_NE(sketches->kept, nullptr);
    EXPECT_EQ(sketches->kept->getRefCount(), 1);  // the filter's reference alone

    sketches->importable = false;
    EXPECT_EQ(converter->importObject(file.get(), "Sketch"), nullptr);
}

TEST_F(Converter, ReleasesEachFilterOnceWhenItGoes) {
    filtersDestroyed = 0;
    ScriptedFileFilter* kept = addFilter("Sketch", kSketchType);
    addFilter("Drawing", kSketchType);
    auto* objectFilter = new ScriptedObjectFilter("Sketch", "Drawing", true, true);
    converter->addObjectFilter(objectFilter);
    EXPECT_FALSE(converter->addFileFilter(nullptr));
    EXPECT_FALSE(converter->addObjectFilter(nullptr));

    ASSERT_TRUE(converter->removeFileFilter(kept));
    EXPECT_EQ(kept->getRefCount(), 1);  // handed back
    EXPECT_FALSE(converter->removeFileFilter(kept));
    objectFilter->incRef();
    converter.reset();
    EXPECT_EQ(filtersDestroyed, 1);
    EXPECT_EQ(objectFilter->getRefCount(), 1);
    objectFilter->release();
    kept->release();
    EXPECT_EQ(filtersDestroyed, 2);
}

TEST_F(Converter, ConvertsThroughTheFirstFittingObjectFilter) {
    auto* unwilling = new ScriptedObjectFilter("Sketch", "Painting", false, true);
    auto* unregistered = new ScriptedObjectFilter("Sketch", "NoSuchClass", true, true);
    auto* empty = new ScriptedObjectFilter("Sketch", "Painting", true, false);
    auto* painter = new ScriptedObjectFilter("Sketch", "Painting", true, true);
    for (UObjectFilter* filter : {static_cast<UObjectFilter*>(unwilling), static_cast<UObjectFilter*>(unregistered),
                                  static_cast<UObjectFilter*>(empty), static_cast<UObjectFilter*>(painter)})
        converter->addObjectFilter(filter);

    Sketch sketch;
    EXPECT_EQ(converter->findObjectFilter(&sketch, "Drawing"), empty);
    EXPECT_TRUE(converter->canConvert(&sketch, "Painting"));
    CmOwned<CmObject> made(converter->convertObject(&sketch, "Drawing"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made.get(), painter->made);
    EXPECT_TRUE(made->isExactType("Painting"));

    Painting painting;  // source classes match exactly
    EXPECT_EQ(converter->convertObject(&painting, "Drawing"), nullptr);
    EXPECT_FALSE(converter->canConvert(&sketch, "CmString"));
    EXPECT_EQ(converter->convertObject(nullptr, "Drawing"), nullptr);

    ASSERT_TRUE(converter->removeObjectFilter(painter));
    EXPECT_EQ(converter->convertObject(&sketch, "Drawing"), nullptr);
    painter->release();
}

TEST(ConverterStartUp, RegistersTheTextFilter) {
    FInitializer* record = nullptr;
    for (FInitializer* listed : FStartupList<FInitializer>::get())
        if (listed->name && std::strcmp(listed->name, "UConverter") == 0) record = listed;
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(record->routine());
    UFileFilter* text = UConverter::instance().findFileFilter("CmString", &UTextFilter::textFileType());
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isTypeOf("UTextFilter"));
}

}  // namespace
