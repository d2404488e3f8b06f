// The translator as plug-ins reach it: identifiers, copying translations into
// their buffers, their translation texts and resources, the host classes, and
// the translatable texts of the program's own units.
#include "services/utranslator.h"

#include "files/fnfilesystem.h"
#include "files/tests/tempfolder.h"
#include "services/tests/fakeapplicationservices.h"
#include "services/translatedtext.h"
#include "services/uresource.h"
#include "storage/fstream.h"
#include "storage/hostclasses.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

const char* const kBuiltInCorrection =
    "<LanguageTable><language key=\"de\">Deutsch</language></LanguageTable>"
    "<StringTable><String Key=\"Colour\"><us>Color</us></String></StringTable>";

TEST(TranslatorInterface, AnswersBothIdentifiers) {
    UTranslator translator;
    Orvanta::ITranslator* expected = &translator;
    for (const Orvanta::FUID& id :
         {Orvanta::FUnknown::iid, Orvanta::ITranslator::iid, Orvanta::ITranslator::kSecondIID}) {
        void* found = nullptr;
        EXPECT_EQ(translator.queryInterface(id.toTUID(), &found), kResultOk);
        EXPECT_EQ(found, expected);
    }
    void* found = &translator;
    EXPECT_EQ(translator.queryInterface(Orvanta::FUID(1, 2, 3, 4).toTUID(), &found), kNoInterface);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(translator.addRef(), 1);
    EXPECT_EQ(translator.release(), 1);
    EXPECT_EQ(translator.getVersion(), 3);
}

TEST(TranslatorInterface, TranslateIntoCutsToTheBuffer) {
    UTranslator translator;
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(translator.translateInto("Translated", buffer, 4), kResultOk);
    EXPECT_EQ(std::string(buffer, 4), std::string("Tra\0", 4));
    char large[16];
    EXPECT_EQ(translator.translateInto("Hi", large, int32(sizeof large)), kResultOk);
    EXPECT_STREQ(large, "Hi");
    EXPECT_EQ(translator.translateInto("Hi", buffer, 0), 2);
    EXPECT_EQ(translator.translateInto("Hi", buffer, -1), 2);
    EXPECT_EQ(translator.translateInto(nullptr, buffer, 4), 2);
    EXPECT_EQ(translator.translateInto("Hi", nullptr, 4), 2);
}

TEST(TranslatorInterface, LanguageCodeFitsTheBuffer) {
    UTranslator translator;
    char code[3] = {'x', 'x', 'x'};
    EXPECT_EQ(translator.getLanguage(code, 3), kResultOk);
    EXPECT_STREQ(code, translator.getLanguageCode());
    char small[2] = {'x', 'x'};
    translator.getLanguage(small, 2);
    EXPECT_EQ(small[1], 0);
    EXPECT_EQ(translator.getLanguage(nullptr, 3), kResultOk);
}

TEST(TranslatorInterface, AddedTranslationsKeepTheLanguageList) {
    UTranslator translator;
    int32 result = 7;
    EXPECT_EQ(translator.addTranslations(kBuiltInCorrection, int32(std::strlen(kBuiltInCorrection)), &result),
              kResultOk);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(translator.getLanguageCount(), 0);
    EXPECT_STREQ(translator.translate("Colour"), "Color");
    result = 7;
    EXPECT_EQ(translator.addTranslations("<Broken>", 8, &result), kResultFalse);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(translator.addTranslations(nullptr, 3, nullptr), kResultFalse);
}

TEST(TranslationResourceFiles, BundleAndProgramResourcesAreFiles) {
    TempFolder temp;
    temp.makeFolder("Plug.bundle/Contents/Resources");
    temp.makeFile("Plug.bundle/Contents/Resources/texts.xml", "12345");
    temp.makeFolder("resources/sub");
    temp.makeFile("resources/sub/texts.xml", "123");
    FakeApplicationServices services(temp.path(), temp / "resources");
    const std::string bundle = temp / "Plug.bundle";
    struct Case {
        int32 kind;
        const char* name;
        const char* bundle;
        int64 size;
    };
    for (const Case& c : {Case{3, "texts.xml", bundle.c_str(), 5}, Case{3, "sub/texts.xml", nullptr, 3},
                          Case{3, "missing.xml", nullptr, 0}, Case{2, "sub/texts.xml", nullptr, 0},
                          Case{3, "../resources/sub/texts.xml", nullptr, 0}, Case{3, "/etc/hostname", nullptr, 0},
                          Case{3, nullptr, nullptr, 0}, Case{3, "texts.xml", "", 0}}) {
        const UResource resource(c.kind, c.name, c.bundle);
        EXPECT_EQ(resource.getSize(), c.size) << (c.name ? c.name : "null");
        FStream* stream = resource.open();
        EXPECT_EQ(stream != nullptr, c.size > 0) << (c.name ? c.name : "null");
        if (stream) FNFileSystem::instance()->closeStream(stream);
    }
}

TEST(TranslationResourceFiles, EachIdentifiedResourceIsReadOnce) {
    TempFolder temp;
    temp.makeFolder("Plug.bundle/Contents/Resources");
    temp.makeFile("Plug.bundle/Contents/Resources/texts.xml", kBuiltInCorrection);
    temp.makeFile("Plug.bundle/Contents/Resources/broken.xml", "<Broken>");
    const std::string bundle = temp / "Plug.bundle";
    UTranslator translator;
    EXPECT_EQ(translator.addTranslationResource(bundle.c_str(), "broken.xml", "plug"), kResultFalse);
    EXPECT_EQ(translator.addTranslationResource(bundle.c_str(), "texts.xml", "plug"), kResultOk);
    EXPECT_EQ(translator.addTranslationResource(bundle.c_str(), "texts.xml", "plug"), kResultFalse);
    EXPECT_EQ(translator.addTranslationResource(bundle.c_str(), "texts.xml", nullptr), kResultOk);
    EXPECT_EQ(translator.addTranslationResource(bundle.c_str(), "missing.xml", nullptr), kResultFalse);
    EXPECT_STREQ(translator.translate("Colour"), "Color");
    EXPECT_EQ(translator.getLanguageCount(), 0);
}

TEST(TranslationResourceFiles, EmptyAndOversizedFilesAreRefused) {
    TempFolder temp;
    UTranslator translator;
    FNPath empty(temp.makeFile("empty.xml").c_str(), FPath::kFile);
    EXPECT_FALSE(translator.parseFile(&empty, true));
    const std::string large = temp / "large.xml";
    std::filesystem::resize_file(temp.makeFile("large.xml"), UTranslator::kMaxFileSize + 1);
    FNPath oversized(large.c_str(), FPath::kFile);
    EXPECT_FALSE(translator.parseFile(&oversized, true));
    FNPath missing((temp / "missing.xml").c_str(), FPath::kFile);
    EXPECT_FALSE(translator.parseFile(&missing, true));
    EXPECT_FALSE(translator.parseFile(nullptr, true));
}

TEST(TranslatorHostClasses, BothIdentifiersCreateTheProcessTranslator) {
    runDeferredRegistrations();
    for (const Orvanta::FUID& id : {Orvanta::ITranslator::iid, Orvanta::ITranslator::kSecondIID}) {
        Orvanta::FUnknown* created = FHostClasses::createObject(id.toTUID());
        EXPECT_EQ(created, static_cast<Orvanta::ITranslator*>(&UTranslator::instance()));
        if (created) created->release();
    }
}

TEST(TranslatedText, IsTranslatedOnceAtItsFirstUse) {
    const char* text = "<StringTable><String Key=\"First use key\"><us>First use text</us></String></StringTable>";
    static TranslatedText record{"First use key"};
    static TranslatedText early{"Early key"};
    EXPECT_STREQ(TranslatedText::get(early), "Early key");
    ASSERT_TRUE(UTranslator::instance().parseBuffer(text, int32(std::strlen(text)), false));
    const std::string later =
        "<StringTable><String Key=\"Early key\"><us>Early text</us></String></StringTable>";
    ASSERT_TRUE(UTranslator::instance().parseBuffer(later.data(), int32(later.size()), false));
    EXPECT_STREQ(TranslatedText::get(record), "First use text");
    EXPECT_EQ(record.translated, 1);
    // Used before its translation came: it keeps its source text.
    EXPECT_STREQ(TranslatedText::get(early), "Early key");
    static TranslatedText none{nullptr};
    static TranslatedText empty{""};
    EXPECT_STREQ(TranslatedText::get(none), "");
    EXPECT_STREQ(TranslatedText::get(empty), "");
}

}  // namespace
