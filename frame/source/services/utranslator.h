// UTranslator, the dictionary through which every user-visible text passes.
// Texts are written in American English (the built-in language, code "us");
// the dictionary maps such a text (the key) to its text in the language the
// user chose. It is read at start-up from "translation.xml", and skins and
// plug-ins add translation texts of their own (DictionnaryParser gives the
// format). The first translation of a key wins. The choice of language is
// kept in "lang.cfg" in the settings folder and takes effect at the next
// start.
//
// When the chosen language is not among the languages the translation files
// declare, no translation is used; texts given for "us" that differ from
// their key still correct the built-in texts.
//
// One translator serves the process (instance()); it is offered to plug-ins as
// Orvanta::ITranslator. Nothing locks it: it is filled on the main thread, and
// a lookup from another thread must not overlap a change.
#pragma once

#include "base/cmassociationarray.h"
#include "base/cmthashtable.h"
#include "services/itranslator.h"

#include <memory>
#include <string>
#include <vector>

class CmBuffer;
class FPath;
class FStream;
class UResource;

// A text of the dictionary, compared by its characters.
struct ConstString {
    const char* text = nullptr;

    friend bool operator==(ConstString a, ConstString b);
};

class UTranslator : public Orvanta::ITranslator {
public:
    static constexpr const char* kBuiltInLanguage = "us";
    static constexpr int32 kKeyMapBuckets = 2048;
    // Keys hash over at most this many bytes.
    static constexpr int32 kHashedBytes = 30;
    static constexpr int32 kPoolBlockSize = 40960;
    // Translation files are read whole; larger ones are refused.
    static constexpr int64 kMaxFileSize = 16 * 1024 * 1024;
    // The argument of the language preference, handed back with each change.
    static constexpr int32 kLanguagePreferenceTag = 1000;
    static constexpr const char* kTranslationFile = "translation.xml";
    static constexpr const char* kLanguageChoiceFile = "lang.cfg";

    using KeyMap = CmTHashDictionary<ConstString, ConstString>;
    using TextList = CmAssociationArray<ConstString, ConstString>;

    // [any-thread] The translator of the process.
    static UTranslator& instance();

    UTranslator();
    UTranslator(const UTranslator&) = delete;
    UTranslator& operator=(const UTranslator&) = delete;
    ~UTranslator();

    // ---- Orvanta::ITranslator ----------------------------------------------------------
    // [any-thread] Itself under FUnknown's and both translator identifiers.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    // [any-thread] The translator lives as long as the process: both answer 1.
    int32 addRef() override { return 1; }
    int32 release() override { return 1; }
    tresult addTranslations(const char* data, int32 size, int32* result) override;
    int32 getVersion() override { return 3; }
    tresult getLanguage(char* buffer, int32 size) override;
    tresult translateInto(const char* text, char* buffer, int32 size) override;
    // [any-thread] The translation, or text itself when there is none; null
    // for null. Valid while the translator lives.
    const char* translate(const char* text) override;
    tresult addTranslationResource(const char* bundle, const char* resourceName, const char* identifier) override;

    // ---- the dictionary ----------------------------------------------------------------
    // [any-thread] The key whose translation is translation; null when none is.
    const char* untranslate(const char* translation);
    // [main-thread] Adds text as the translation of key in language: taken
    // when language is the current one (the text "=" stands for the key
    // itself) and key has none yet, or, for the built-in language, as a
    // correction when it differs from key. Whether it was taken.
    bool addTranslation(const char* key, const char* language, const char* text);
    // [main-thread] Lists a language, unless a listed code shares its first
    // two characters.
    void addLanguage(const char* code, const char* name);
    // [any-thread] Whether a dictionary is in use and holds a translation.
    bool hasTranslations() const { return keyMap && keyMap->count() > 0; }

    // ---- reading translation texts -----------------------------------------------------
    // [main-thread] Parses size bytes; readLanguages takes the languages
    // they declare. What was taken before an error stays.
    bool parseBuffer(const char* data, int32 size, bool readLanguages);
    // [main-thread] Reads the whole file through the native file system;
    // false for a missing, empty or too large file.
    bool parseFile(FPath* path, bool readLanguages);
    // [main-thread] The same for a resource.
    bool parseResource(const UResource& resource, bool readLanguages);
    // [any-thread] Null when the text parses without error; otherwise the
    // place of the error, with a zero-terminated report of it in errorText.
    static const char* checkSyntax(const char* data, int32 size, CmBuffer& errorText);

    // ---- languages ---------------------------------------------------------------------
    // [main-thread] The start-up load: the language choice, "translation.xml"
    // of the application folder or else of the resources, then the language
    // is applied. Nothing while translation is switched off for the process.
    void load();
    // [main-thread] Takes the code in "lang.cfg", or the system language's.
    void readLanguageChoice();
    // [main-thread] Falls back to the built-in language when the current code
    // is not listed, tells the language settings and the view builder.
    void applyLanguage();
    // [any-thread] The current code, or the system language's.
    const char* getLanguageCode() const;
    // [any-thread] Code and name of a listed language; null outside the list.
    const char* getLanguageCodeAt(int32 index);
    const char* getLanguageName(int32 index);
    int32 getLanguageCount() const { return languages.count(); }
    // [any-thread] The list index of the current code; 0 when it is not listed.
    int32 getCurrentLanguageIndex();
    // [main-thread] Stores the listed language of index in "lang.cfg" and
    // tells the user that it takes effect at the next start; nothing when it
    // is the current one or not listed.
    void chooseLanguage(int32 index);

    // [main-thread] The language preference of the process's translator, made
    // while the preferences start; always true.
    static bool createLanguagePreference();
    // [main-thread] The change function of the language preference.
    static int32 languagePreferenceChanged(int32 tag, int32& value, bool changed);

    // [main-thread] The process-wide switch that leaves every text in the
    // built-in language: no load, no language preference.
    static void setTranslationSuppressed(bool suppressed);
    static bool isTranslationSuppressed();

private:
    // Copies of every text the dictionary holds, in large blocks that live as
    // long as the translator.
    class StringPool {
    public:
        const char* intern(const char* text);

    private:
        std::vector<std::unique_ptr<char[]>> blocks;
        size_t used = 0;
        size_t capacity = 0;
    };

    bool isListed(const char* code);
    // Parses the size bytes of stream, which it closes.
    bool parseWhole(FStream* stream, int64 size, bool readLanguages);

    TextList languages{0, 10};
    std::unique_ptr<KeyMap> keyMap;
    std::unique_ptr<TextList> builtInTexts;
    const char* currentCode = nullptr;
    char codeBuffer[4] = {};
    StringPool pool;
    std::vector<std::string> loadedResources;
};
