// The defaults pool: groups, the typed operations, auto-savers and hooks, the
// "Defaults" file and the one-time import of the old binary file.
#include "services/fdefaultpool.h"

#include "base/cmowned.h"
#include "base/cmstring.h"
#include "base/fattributes.h"
#include "files/fnfilesystem.h"
#include "services/iapplicationservices.h"
#include "services/settingsfilepath.h"
#include "storage/fmemorystream.h"
#include "storage/fnewarchive.h"
#include "storage/fxmlsettingsfiles.h"
#include "storage/hostclasses.h"

#include <vector>

namespace {

constexpr const char* kEntriesKey = "Entries";
constexpr const char* kAutoSaversKey = "AutoSavers";
// Where an imported file's auto-saver data waits for restoreAutoSavers.
constexpr const char* kImportedAutoSaverKey = "AutoSaver";

std::vector<FDefaultPool::Hook>& saveHooks() {
    static std::vector<FDefaultPool::Hook> hooks;
    return hooks;
}

std::vector<FDefaultPool::Hook>& loadHooks() {
    static std::vector<FDefaultPool::Hook> hooks;
    return hooks;
}

Orvanta::FUnknown* createPoolInterface() {
    FDefaultPool& pool = FDefaultPool::instance();
    pool.addRef();
    return static_cast<Orvanta::IDefaultPool2*>(&pool);
}

void registerPool() {
    FHostClasses::registerClass(Orvanta::IDefaultPool::iid.toTUID(), &createPoolInterface);
    FHostClasses::registerClass(Orvanta::IDefaultPool2::iid.toTUID(), &createPoolInterface);
}

FDeferredRegistrar gPoolHostClasses(&registerPool);

}  // namespace

// ---- the old binary file ----------------------------------------------------------------

// Reads the whole old file, or reports that it cannot. Numbers come in the
// file stream's byte order; every count is checked against the bytes left.
class FDefaultPool::OldFormatReader {
public:
    explicit OldFormatReader(FStream& stream) : stream(stream) {}

    bool read(int32 maximumVersion);

    std::vector<CmOwned<FDefaults>> groups;
    CmOwned<FMemoryStream> autoSaverData;

private:
    // The smallest record of a group (version, empty name, entry count) and
    // of an entry (empty key, type).
    static constexpr int32 kMinimumGroupBytes = 12;
    static constexpr int32 kMinimumEntryBytes = 8;

    bool readHeader(int32 maximumVersion);
    bool readCount(int32& count, int32 minimumBytes);
    bool readGroup(FNewArchive& archive);
    bool readEntry(FNewArchive& archive, FDefaults& group);
    // An object value; an object the archive could not read is left out.
    CmObject* readObjectValue(FNewArchive& archive, const char* className);
    bool readAutoSaverData();

    FStream& stream;
};

bool FDefaultPool::OldFormatReader::read(int32 maximumVersion) {
    if (!readHeader(maximumVersion)) return false;
    FNewArchive archive(&stream, false);
    int32 groupCount = 0;
    if (!readCount(groupCount, kMinimumGroupBytes)) return false;
    for (int32 index = 0; index < groupCount; ++index) {
        if (!readGroup(archive)) return false;
    }
    return readAutoSaverData();
}

bool FDefaultPool::OldFormatReader::readHeader(int32 maximumVersion) {
    int32 magic = 0;
    int32 fileVersion = 0;
    if (!stream.readInt32(magic)) return false;
    if (magic == kOldMagic1) return true;
    return magic == kOldMagic2 && stream.readInt32(fileVersion) && fileVersion <= maximumVersion;
}

bool FDefaultPool::OldFormatReader::readCount(int32& count, int32 minimumBytes) {
    return stream.readInt32(count) && count >= 0 && count <= stream.bytesLeft() / minimumBytes;
}

bool FDefaultPool::OldFormatReader::readGroup(FNewArchive& archive) {
    int32 version = 0;
    Orvanta::String name;
    int32 entryCount = 0;
    if (!stream.readInt32(version) || !name.read(archive) || !readCount(entryCount, kMinimumEntryBytes)) return false;
    CmOwned<FDefaults> group(new FDefaults(name.text(), version < 0 ? ~version : version));
    for (int32 index = 0; index < entryCount; ++index) {
        if (!readEntry(archive, *group)) return false;
    }
    groups.push_back(std::move(group));
    return true;
}

bool FDefaultPool::OldFormatReader::readEntry(FNewArchive& archive, FDefaults& group) {
    enum : int32 { kInteger = 0, kObject = 1, kFloat = 2, kText = 3 };
    Orvanta::String key;
    int32 type = 0;
    if (!key.read(archive) || !stream.readInt32(type)) return false;
    switch (type) {
    case kInteger: {
        int32 value = 0;
        return stream.readInt32(value) && group.setInt(key.text(), value);
    }
    case kFloat: {
        double value = 0.0;
        return stream.readDouble(value) && group.setFloat(key.text(), value);
    }
    case kObject:
        group.setObject(key.text(), readObjectValue(archive, CmObject::kClassName));
        break;
    case kText:
        if (CmOwned<CmObject> text{readObjectValue(archive, CmString::kClassName)})
            group.setString(key.text(), static_cast<CmString*>(text.get())->text());
        break;
    default:
        break;
    }
    return stream.isGood();
}

CmObject* FDefaultPool::OldFormatReader::readObjectValue(FNewArchive& archive, const char* className) {
    CmObject* object = archive.readObject(className);
    if (object && archive.getResult() != FArchive::kResultGood) {
        object->release();
        return nullptr;
    }
    return object;
}

bool FDefaultPool::OldFormatReader::readAutoSaverData() {
    int32 size = 0;
    if (!stream.readInt32(size) || size < 0 || size > stream.bytesLeft()) return false;
    autoSaverData.reset(new FMemoryStream);
    if (!autoSaverData->copyBytesFrom(stream, uint32(size))) return false;
    autoSaverData->rewind();
    return true;
}

// ---- the pool ---------------------------------------------------------------------------

FDefaultPool& FDefaultPool::instance() {
    static FDefaultPool pool;
    return pool;
}

FDefaultPool::FDefaultPool() { groups.setOwnership(CmContainer::kOwned); }

FDefaultPool::FDefaultPool(const FDefaultPool& other)
    : CmObject(other),
      Orvanta::IDefaultPool2(),
      groups(other.groups),
      autoSavers(other.autoSavers),
      enabled(other.enabled),
      closed(other.closed),
      importedVersion(other.importedVersion) {
    setLoadedSettings(other.loadedSettings);
}

FDefaultPool::~FDefaultPool() { setLoadedSettings(nullptr); }

tresult FDefaultPool::queryInterface(const Orvanta::TUID id, void** obj) {
    if (obj && (Orvanta::IDefaultPool::iid.matches(id) || Orvanta::IDefaultPool2::iid.matches(id))) {
        addRef();
        *obj = static_cast<Orvanta::IDefaultPool2*>(this);
        return kResultOk;
    }
    return CmObject::queryInterface(id, obj);
}

void FDefaultPool::setLoadedSettings(FAttributes* attributes) {
    if (attributes) attributes->incRef();
    if (loadedSettings) loadedSettings->release();
    loadedSettings = attributes;
}

// ---- groups -----------------------------------------------------------------------------

FDefaults* FDefaultPool::getGroup(const char* name, int32 version, bool create) {
    if (closed || !name || !*name) return nullptr;
    for (int32 index = 0; index < groups.count(); ++index) {
        auto* group = static_cast<FDefaults*>(groups.at(index));
        if (group->getName().compare(name, 0) != 0) continue;
        if (group->getVersion() == version) return group;
        // Asking for another version drops what the old one held.
        groups.removeAt(index);
        break;
    }
    if (!create) return nullptr;
    auto* group = new FDefaults(name, version);
    return groups.addSorted(group) ? group : nullptr;
}

void FDefaultPool::removeGroup(const char* name, int32 version) {
    if (!name || !*name) return;
    for (int32 index = 0; index < groups.count(); ++index) {
        const auto* group = static_cast<const FDefaults*>(groups.at(index));
        if (group->getName().compare(name, 0) == 0 && group->getVersion() == version) {
            groups.removeAt(index);
            return;
        }
    }
}

bool FDefaultPool::setInt(const char* group, const char* key, int32 value) {
    FDefaults* defaults = getGroup(group, 0, true);
    return defaults && defaults->setInt(key, value);
}

bool FDefaultPool::getInt(const char* group, const char* key, int32* out) { return out && getInt(group, key, *out); }

bool FDefaultPool::getInt(const char* group, const char* key, int32& out) {
    FDefaults* defaults = getGroup(group, 0, true);
    return defaults && defaults->getInt(key, out);
}

bool FDefaultPool::getInt64(const char* group, const char* key, int64& out) {
    FDefaults* defaults = getGroup(group, 0, true);
    return defaults && defaults->getInt64(key, out);
}

bool FDefaultPool::setInt64(const char* group, const char* key, int64 value) {
    FDefaults* defaults = getGroup(group, 0, true);
    return defaults && defaults->setInt64(key, value);
}

bool FDefaultPool::setFloat(const char* group, const char* key, double value) {
    FDefaults* defaults = getGroup(group, 0, true);
    return defaults && defaults->setFloat(key, value);
}

bool FDefaultPool::getFloat(const char* group, const char* key, double* out) {
    return out && getFloat(group, key, *out);
}

bool FDefaultPool::getFloat(const char* group, const char* key, double& out) {
    FDefaults* defaults = getGroup(group, 0, true);
    return defaults && defaults->getFloat(key, out);
}

bool FDefaultPool::setString(const char* group, const char* key, const char* text) {
    FDefaults* defaults = getGroup(group, 0, true);
    return defaults && defaults->setString(key, text);
}

const char* FDefaultPool::getString(const char* group, const char* key) {
    FDefaults* defaults = getGroup(group, 0, true);
    return defaults ? defaults->getString(key) : nullptr;
}

bool FDefaultPool::setObject(const char* group, const char* key, Orvanta::FUnknown* object) {
    FDefaults* defaults = getGroup(group, 0, true);
    if (!object) {
        if (defaults) defaults->remove(key);
        return false;
    }
    // The caller's reference was handed over, also when there is no group to keep it.
    if (!defaults) {
        object->release();
        return false;
    }
    if (CmObject* owned = cmObjectCast(object, CmObject::kClassName)) return defaults->setObject(key, owned);
    return defaults->setInterface(key, object);
}

Orvanta::FUnknown* FDefaultPool::getObject(const char* group, const char* key) {
    FDefaults* defaults = getGroup(group, 0, true);
    if (!defaults) return nullptr;
    if (CmObject* object = defaults->getObject(key, CmObject::kClassName)) return object;
    return defaults->getInterface(key);
}

CmObject* FDefaultPool::getObject(const char* group, const char* key, const char* className, int32 version) {
    FDefaults* defaults = getGroup(group, version, true);
    return defaults ? defaults->getObject(key, className) : nullptr;
}

bool FDefaultPool::setObject(const char* group, const char* key, CmObject* object, int32 version) {
    FDefaults* defaults = getGroup(group, version, true);
    return defaults && defaults->setObject(key, object);
}

// ---- auto-savers and hooks --------------------------------------------------------------

bool FDefaultPool::addAutoSaver(CmObject* object) { return autoSavers.add(object); }

bool FDefaultPool::removeAutoSaver(CmObject* object) { return autoSavers.remove(object); }

CmObject* FDefaultPool::findAutoSaver(const char* className) const {
    for (int32 index = 0; index < autoSavers.count(); ++index) {
        CmObject* saver = autoSavers.at(index);
        if (Orvanta::String(saver->getClassName()).compare(className, 0) == 0) return saver;
    }
    return nullptr;
}

void FDefaultPool::addSaveHook(Hook hook) {
    if (hook) saveHooks().push_back(hook);
}

void FDefaultPool::addLoadHook(Hook hook) {
    if (hook) loadHooks().push_back(hook);
}

bool FDefaultPool::restoreAutoSavers() {
    if (loadedSettings) {
        CmOwned<FAttributes> settings(loadedSettings);
        loadedSettings = nullptr;
        auto* imported = static_cast<FMemoryStream*>(
            settings->getEntries().getObject(kImportedAutoSaverKey, FMemoryStream::kClassName));
        if (importedVersion < 0)
            restoreListedAutoSavers(settings.get());
        else if (imported)
            restoreImportedAutoSavers(imported);
    }
    for (Hook hook : loadHooks()) hook();
    enabled = true;
    return true;
}

void FDefaultPool::restoreListedAutoSavers(FAttributes* settings) {
    for (int32 index = 0; index < autoSavers.count(); ++index) {
        CmObject* saver = autoSavers.at(index);
        if (FAttributes* stored = settings->getAttributes(saver->getClassName())) saver->restoreAttributes(stored);
    }
}

// Items of int32 count: class name, int32 (not used), int32 length, then
// length bytes that the auto-saver of that class reads itself from.
void FDefaultPool::restoreImportedAutoSavers(FMemoryStream* data) {
    data->rewind();
    FNewArchive archive(data, false);
    int32 count = 0;
    if (!data->readInt32(count)) return;
    for (int32 item = 0; item < count; ++item) {
        Orvanta::String className;
        int32 unused = 0;
        int32 length = 0;
        if (!className.read(archive) || !data->readInt32(unused) || !data->readInt32(length) || length < 0 ||
            length > data->bytesLeft())
            return;
        const int64 itemStart = data->tell();
        if (CmObject* saver = findAutoSaver(className.text())) saver->read(&archive);
        // The next item starts after this one's length, whatever its reader took.
        data->seek(itemStart + length, Orvanta::FStreamer::kSeekSet);
    }
}

// ---- attribute form and files -----------------------------------------------------------

bool FDefaultPool::storeAttributes(FAttributes* attributes) const {
    if (!attributes) return false;
    for (int32 index = 0; index < groups.count(); ++index) {
        const auto* group = static_cast<const FDefaults*>(groups.at(index));
        if (!group->isEmpty()) attributes->queueObjectAttributes(kEntriesKey, group);
    }
    if (autoSavers.count() == 0) return true;
    auto* collection = new FAttributes;
    for (int32 index = 0; index < autoSavers.count(); ++index) {
        const CmObject* saver = autoSavers.at(index);
        auto* stored = new FAttributes;
        if (saver->storeAttributes(stored))
            collection->setObject(saver->getClassName(), stored, true);
        else
            stored->release();
    }
    return attributes->setObject(kAutoSaversKey, collection, true);
}

bool FDefaultPool::restoreAttributes(FAttributes* attributes) {
    if (!attributes) return false;
    groups.removeAll();
    for (;;) {
        auto* group = new FDefaults;
        if (!attributes->unqueueObjectAttributes(kEntriesKey, group)) {
            group->release();
            break;
        }
        groups.add(group);
    }
    setLoadedSettings(attributes->getAttributes(kAutoSaversKey));
    return true;
}

bool FDefaultPool::load() { return loadObjectFromXmlFile(kFileName, kDocumentElement, this); }

bool FDefaultPool::save(bool runHooks) {
    if (!enabled) return false;
    if (runHooks) {
        for (Hook hook : saveHooks()) hook();
    }
    return storeObjectToXmlFile(kFileName, kDocumentElement, this, false);
}

void FDefaultPool::close() {
    groups.removeAll();
    autoSavers.removeAll();
    closed = true;
}

bool FDefaultPool::importOldFormat(int32 maximumVersion) {
    const std::string name = IApplicationServices::get().applicationName() + kOldFileSuffix;
    CmOwned<FNPath> path = settingsFilePath(name.c_str(), false);
    FNFileSystem* fileSystem = FNFileSystem::instance();
    FStream* stream = path ? fileSystem->openStream(path.get(), FFileSystem::kModeRead, nullptr) : nullptr;
    if (!stream) return false;
    OldFormatReader reader(*stream);
    const bool complete = reader.read(maximumVersion);
    fileSystem->closeStream(stream);
    // A file that could not be read completely stays, unread, for another try.
    if (!complete) return false;
    for (CmOwned<FDefaults>& group : reader.groups) groups.addSorted(group.release());
    importedVersion = maximumVersion;
    CmOwned<FAttributes> settings(new FAttributes);
    settings->setObject(kImportedAutoSaverKey, reader.autoSaverData.release(), true);
    setLoadedSettings(settings.get());
    fileSystem->deleteFile(path.get());
    return true;
}
