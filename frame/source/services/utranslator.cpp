// The translator: lookups in the key map and the built-in corrections, the
// string pool, reading translation texts, and choosing the language.
#include "services/utranslator.h"

#include "base/cmbuffer.h"
#include "base/cmowned.h"
#include "files/fnfilesystem.h"
#include "files/fnpath.h"
#include "files/fsafesave.h"
#include "services/dictionnaryparser.h"
#include "services/finitializer.h"
#include "services/iapplicationservices.h"
#include "services/ipreferencemanager.h"
#include "services/iuiwizard.h"
#include "services/languagesettings.h"
#include "services/settingsfilepath.h"
#include "services/translatedtext.h"
#include "services/ualert.h"
#include "services/uresource.h"
#include "storage/fstream.h"
#include "storage/hostclasses.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kLanguageChoiceBackup = "lang.cfg_old";
constexpr const char* kAsianCondition = "Language:Asia";
constexpr int32 kCodeLength = 2;

TranslatedText kRestartNotice{"You must restart the application for the language switch to take effect."};
TranslatedText kLanguage{"Language"};
TranslatedText kGeneral{"General"};

bool gSuppressed = false;

// The key's bytes are taken as signed values, as the hash always did.
uint32 hashKey(const CmTAssociation<ConstString, ConstString>& pair, int32 bucketCount) {
    const char* key = pair.key.text;
    const uint32 buckets = uint32(bucketCount);
    if (!key || !*key) return 0;
    uint32 hash = uint32(int32(int8(key[0]))) % buckets;
    for (int32 i = 1; i < UTranslator::kHashedBytes && key[i]; ++i)
        hash = (hash * 63 + uint32(int32(int8(key[i])))) % buckets;
    return hash;
}

// text cut to fit buffer, which holds size bytes (at least one), and a zero.
void copyCut(const char* text, char* buffer, int32 size) {
    const size_t length = std::min(std::strlen(text), size_t(size - 1));
    std::memcpy(buffer, text, length);
    buffer[length] = 0;
}

bool sameCodePrefix(const char* a, const char* b) { return std::strncmp(a, b, kCodeLength) == 0; }

bool writeLanguageChoice(const char* code) {
    CmOwned<FNPath> target = settingsFilePath(UTranslator::kLanguageChoiceFile, true);
    CmOwned<FNPath> backup = settingsFilePath(kLanguageChoiceBackup, true);
    if (!target || !backup) return false;
    FSafeSave save(*FNFileSystem::instance(), *target, *backup);
    FStream* stream = save.begin(FFileSystem::kModeWrite);
    const int64 length = int64(std::min(std::strlen(code), size_t(kCodeLength)));
    return stream && save.finish(stream->writeRaw(code, length) == length);
}

Orvanta::FUnknown* createTranslator() { return &UTranslator::instance(); }

void registerTranslator() {
    FHostClasses::registerClass(Orvanta::ITranslator::iid.toTUID(), &createTranslator);
    FHostClasses::registerClass(Orvanta::ITranslator::kSecondIID.toTUID(), &createTranslator);
}

FDeferredRegistrar gTranslatorHostClass(&registerTranslator);
FInitializer gTranslatorInitializer(&UTranslator::createLanguagePreference, "UTranslator", nullptr);

}  // namespace

bool operator==(ConstString a, ConstString b) {
    return a.text == b.text || (a.text && b.text && std::strcmp(a.text, b.text) == 0);
}

// ---- the string pool --------------------------------------------------------------------

const char* UTranslator::StringPool::intern(const char* text) {
    const size_t length = std::strlen(text) + 1;
    if (blocks.empty() || capacity - used < length) {
        capacity = std::max(size_t(kPoolBlockSize), length);
        blocks.push_back(std::make_unique_for_overwrite<char[]>(capacity));
        used = 0;
    }
    char* copy = blocks.back().get() + used;
    std::memcpy(copy, text, length);
    used += length;
    return copy;
}

// ---- the translator ---------------------------------------------------------------------

UTranslator& UTranslator::instance() {
    static UTranslator translator;
    return translator;
}

UTranslator::UTranslator() : keyMap(std::make_unique<KeyMap>(kKeyMapBuckets, &hashKey)) {}

UTranslator::~UTranslator() = default;

tresult UTranslator::queryInterface(const Orvanta::TUID id, void** obj) {
    if (!obj) return kNoInterface;
    const bool known = Orvanta::FUnknown::iid.matches(id) || Orvanta::ITranslator::iid.matches(id) ||
                       Orvanta::ITranslator::kSecondIID.matches(id);
    *obj = known ? static_cast<Orvanta::ITranslator*>(this) : nullptr;
    return known ? kResultOk : kNoInterface;
}

const char* UTranslator::translate(const char* text) {
    if (!text) return nullptr;
    const ConstString wanted{text};
    if (keyMap) {
        const auto& found = keyMap->find({wanted, {}});
        if (&found != keyMap->errorElement() && found.value.text) return found.value.text;
    }
    if (builtInTexts) {
        if (const char* corrected = builtInTexts->lookup(wanted).text) return corrected;
    }
    return text;
}

const char* UTranslator::untranslate(const char* translation) {
    if (!translation) return nullptr;
    const ConstString wanted{translation};
    if (!keyMap) return builtInTexts ? builtInTexts->lookupKey(wanted).text : nullptr;
    for (auto entries = keyMap->newIterator(); !entries->isDone();) {
        const auto& entry = entries->next();
        if (entry.value == wanted) return entry.key.text;
    }
    return nullptr;
}

bool UTranslator::addTranslation(const char* key, const char* language, const char* text) {
    if (!key || !language || !text) return false;
    // Without a key map (the language fell back) the built-in rule is all that is left.
    if (keyMap && currentCode && std::strcmp(language, currentCode) == 0) {
        if (keyMap->contains({ConstString{key}, {}})) return false;
        const char* storedKey = pool.intern(key);
        const char* translation = std::strcmp(text, "=") == 0 ? storedKey : pool.intern(text);
        return keyMap->add({ConstString{storedKey}, ConstString{translation}});
    }
    if (std::strcmp(language, kBuiltInLanguage) != 0 || std::strcmp(text, key) == 0) return false;
    if (!builtInTexts) builtInTexts = std::make_unique<TextList>(0, 10);
    return builtInTexts->add(ConstString{pool.intern(key)}, ConstString{pool.intern(text)});
}

bool UTranslator::isListed(const char* code) {
    for (int32 index = 0; index < languages.count(); ++index) {
        if (sameCodePrefix(languages.at(index).key.text, code)) return true;
    }
    return false;
}

void UTranslator::addLanguage(const char* code, const char* name) {
    if (!code || !name || isListed(code)) return;
    languages.add(ConstString{pool.intern(code)}, ConstString{pool.intern(name)});
}

// ---- reading translation texts ----------------------------------------------------------

bool UTranslator::parseBuffer(const char* data, int32 size, bool readLanguages) {
    return DictionnaryParser(this, data, size, readLanguages).parse();
}

bool UTranslator::parseWhole(FStream* stream, int64 size, bool readLanguages) {
    if (!stream) return false;
    std::vector<char> bytes;
    const bool fits = size > 0 && size <= kMaxFileSize;
    if (fits) bytes.resize(size_t(size));
    const bool read = fits && stream->readRaw(bytes.data(), size) == size;
    FNFileSystem::instance()->closeStream(stream);
    return read && parseBuffer(bytes.data(), int32(size), readLanguages);
}

bool UTranslator::parseFile(FPath* path, bool readLanguages) {
    FNFileSystem* fileSystem = FNFileSystem::instance();
    const int64 size = path ? fileSystem->getFileSize(path) : 0;
    if (size <= 0 || size > kMaxFileSize) return false;
    return parseWhole(fileSystem->openStream(path, FFileSystem::kModeRead, nullptr), size, readLanguages);
}

bool UTranslator::parseResource(const UResource& resource, bool readLanguages) {
    const int64 size = resource.getSize();
    if (size <= 0 || size > kMaxFileSize) return false;
    return parseWhole(resource.open(), size, readLanguages);
}

const char* UTranslator::checkSyntax(const char* data, int32 size, CmBuffer& errorText) {
    DictionnaryParser parser(nullptr, data, size, false);
    if (parser.parse()) return nullptr;
    errorText.getBuffer().resetFill();
    parser.describeError(errorText.getBuffer());
    return parser.getErrorPosition();
}

// ---- Orvanta::ITranslator ---------------------------------------------------------------

tresult UTranslator::addTranslations(const char* data, int32 size, int32* result) {
    if (result) *result = 0;
    return data && parseBuffer(data, size, false) ? kResultOk : kResultFalse;
}

tresult UTranslator::getLanguage(char* buffer, int32 size) {
    if (buffer && size > 0) copyCut(getLanguageCode(), buffer, size);
    return kResultOk;
}

tresult UTranslator::translateInto(const char* text, char* buffer, int32 size) {
    if (!text || !buffer || size <= 0) return 2;
    copyCut(translate(text), buffer, size);
    return kResultOk;
}

tresult UTranslator::addTranslationResource(const char* bundle, const char* resourceName, const char* identifier) {
    if (identifier && std::find(loadedResources.begin(), loadedResources.end(), identifier) != loadedResources.end())
        return kResultFalse;
    if (!parseResource(UResource(UResource::kTextResource, resourceName, bundle), false)) return kResultFalse;
    if (identifier) loadedResources.emplace_back(identifier);
    return kResultOk;
}

// ---- languages --------------------------------------------------------------------------

void UTranslator::load() {
    if (isTranslationSuppressed()) return;
    readLanguageChoice();
    const std::string folder = IApplicationServices::get().applicationFolder();
    bool parsed = false;
    if (!folder.empty()) {
        FNPath file((folder + "/" + kTranslationFile).c_str(), FPath::kFile);
        parsed = parseFile(&file, true);
    }
    if (!parsed) parseResource(UResource(UResource::kTextResource, kTranslationFile), true);
    applyLanguage();
}

void UTranslator::readLanguageChoice() {
    CmOwned<FNPath> path = settingsFilePath(kLanguageChoiceFile, true);
    FNFileSystem* fileSystem = FNFileSystem::instance();
    FStream* stream = path ? fileSystem->openStream(path.get(), FFileSystem::kModeRead, nullptr) : nullptr;
    char code[sizeof codeBuffer] = {};
    const bool read = stream && stream->readRaw(code, kCodeLength) == kCodeLength;
    if (stream) fileSystem->closeStream(stream);
    if (read && std::strlen(code) == size_t(kCodeLength)) {
        std::memcpy(codeBuffer, code, sizeof codeBuffer);
        currentCode = codeBuffer;
    } else {
        currentCode = LanguageSettings::shortCode(LanguageSettings::instance().systemLanguage());
    }
}

void UTranslator::applyLanguage() {
    if (!currentCode || !isListed(currentCode)) {
        keyMap.reset();
        currentCode = kBuiltInLanguage;
    }
    const int32 language = LanguageSettings::codeFromShortCode(currentCode);
    LanguageSettings::instance().setLanguage(language);
    if (IUIWizard* wizard = IUIWizard::getMain(); wizard && LanguageSettings::isDoubleByte(language))
        wizard->addCondition(kAsianCondition);
}

const char* UTranslator::getLanguageCode() const {
    if (currentCode) return currentCode;
    const char* system = LanguageSettings::shortCode(LanguageSettings::instance().systemLanguage());
    return system ? system : kBuiltInLanguage;
}

const char* UTranslator::getLanguageCodeAt(int32 index) {
    return index >= 0 && index < languages.count() ? languages.at(index).key.text : nullptr;
}

const char* UTranslator::getLanguageName(int32 index) {
    return index >= 0 && index < languages.count() ? languages.at(index).value.text : nullptr;
}

int32 UTranslator::getCurrentLanguageIndex() {
    for (int32 index = 0; currentCode && index < languages.count(); ++index) {
        if (std::strcmp(languages.at(index).key.text, currentCode) == 0) return index;
    }
    return 0;
}

void UTranslator::chooseLanguage(int32 index) {
    const char* code = getLanguageCodeAt(index);
    if (!code || std::strcmp(code, getLanguageCode()) == 0) return;
    // The user hears of the restart also when the choice could not be stored.
    writeLanguageChoice(code);
    UAlert::showInformation(TranslatedText::get(kRestartNotice));
}

bool UTranslator::createLanguagePreference() {
    IPreferenceManager* manager = IPreferenceManager::get();
    if (!manager || isTranslationSuppressed()) return true;
    UTranslator& translator = instance();
    FListPreference preference;
    preference.name = TranslatedText::get(kLanguage);
    preference.description = "a language";
    for (int32 index = 0; index < translator.getLanguageCount(); ++index)
        preference.entries.emplace_back(translator.getLanguageName(index));
    if (preference.entries.empty()) preference.entries.emplace_back("American English (built-in)");
    preference.changeFunction = &languagePreferenceChanged;
    preference.tag = kLanguagePreferenceTag;
    manager->addPreference(preference, TranslatedText::get(kGeneral));
    return true;
}

int32 UTranslator::languagePreferenceChanged(int32 tag, int32& value, bool changed) {
    if (tag != kLanguagePreferenceTag) return tag;
    if (changed)
        instance().chooseLanguage(value);
    else
        value = instance().getCurrentLanguageIndex();
    return tag;
}

void UTranslator::setTranslationSuppressed(bool suppressed) { gSuppressed = suppressed; }

bool UTranslator::isTranslationSuppressed() { return gSuppressed; }
