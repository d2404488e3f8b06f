// Settings files: paths of plain names, the replace question, the safe save
// and loading with the application folder's file as fallback.
#include "storage/fxmlsettingsfiles.h"

#include "files/fnfilesystem.h"
#include "files/fnpath.h"
#include "files/fsafesave.h"
#include "platform/folders/standardfolder.h"
#include "services/ualert.h"
#include "storage/fxmlarchive.h"

#include <cstring>

namespace {

constexpr const char* kBackupSuffix = "_old";

}  // namespace

FXmlSettingsFiles FXmlSettingsFiles::standard() {
    return FXmlSettingsFiles(*FNFileSystem::instance(),
                             plat::folders::standardFolder(plat::folders::kPreferencesFolder),
                             plat::folders::standardFolder(plat::folders::kProgramFolder));
}

FXmlSettingsFiles::FXmlSettingsFiles(FFileSystem& fileSystem, std::string settingsFolder,
                                     std::string applicationFolder)
    : fileSystem(fileSystem),
      settingsFolder(std::move(settingsFolder)),
      applicationFolder(std::move(applicationFolder)) {}

bool FXmlSettingsFiles::isPlainName(const char* name) {
    if (!name || !*name || !std::strcmp(name, ".") || !std::strcmp(name, "..")) return false;
    return !std::strpbrk(name, "/\\");
}

CmOwned<FNPath> FXmlSettingsFiles::settingsPath(const std::string& folder, const char* name, const char* suffix,
                                                const FFileType& type) {
    if (!isPlainName(name) || folder.empty() || folder[0] != '/') return nullptr;
    const std::string fileName = std::string(name) + suffix;
    CmOwned<FNPath> path(new FNPath(fileName.c_str(), FNPath(folder.c_str(), FPath::kFolder), FPath::kFile));
    path->setFileType(type);
    path->appendTypeExtension(false);
    return path;
}

CmOwned<FNPath> FXmlSettingsFiles::pathOf(const std::string& folder, const char* name, const char* suffix) const {
    return settingsPath(folder, name, suffix, FXmlArchive::getFileType());
}

// ---- saving --------------------------------------------------------------------------

bool FXmlSettingsFiles::userAllowsReplace(const char* fileName) const {
    std::string message = std::string("Do you want to replace ") + fileName + "?";
    return UAlert::showWarning(message.c_str(), "Replace", "Cancel") == 1;
}

bool FXmlSettingsFiles::save(const char* fileName, bool confirmReplace, auto write) {
    CmOwned<FNPath> target = pathOf(settingsFolder, fileName);
    CmOwned<FNPath> backup = pathOf(settingsFolder, fileName, kBackupSuffix);
    if (!target || !backup) return false;
    if (confirmReplace && fileSystem.fileExists(target.get()) && !userAllowsReplace(fileName)) return false;
    FSafeSave safeSave(fileSystem, *target, *backup);
    FStream* stream = safeSave.begin(FFileSystem::kModeWrite);
    return stream && safeSave.finish(write(stream));
}

bool FXmlSettingsFiles::saveAttributes(const char* fileName, const char* documentElementName,
                                       FAttributes* attributes, bool confirmReplace) {
    return save(fileName, confirmReplace, [&](FStream* stream) {
        return FXmlArchive(stream, true).write(documentElementName, attributes);
    });
}

bool FXmlSettingsFiles::storeObject(const char* fileName, const char* documentElementName, CmObject* object,
                                    bool confirmReplace) {
    if (!object) return false;
    return save(fileName, confirmReplace, [&](FStream* stream) {
        CmOwned<FAttributes> stored(new FAttributes);
        return object->storeAttributes(stored.get()) &&
               FXmlArchive(stream, true).write(documentElementName, stored.get());
    });
}

// ---- loading -------------------------------------------------------------------------

FStream* FXmlSettingsFiles::openForReading(const char* fileName) {
    for (const std::string* folder : {&settingsFolder, &applicationFolder}) {
        CmOwned<FNPath> path = pathOf(*folder, fileName);
        if (!path) continue;
        if (FStream* stream = fileSystem.openStream(path.get(), FFileSystem::kModeRead, nullptr)) return stream;
    }
    return nullptr;
}

bool FXmlSettingsFiles::loadAttributes(const char* fileName, const char* documentElementName,
                                       FAttributes* attributes) {
    FStream* stream = openForReading(fileName);
    if (!stream) return false;
    const bool ok = FXmlArchive(stream, false).read(documentElementName, attributes);
    fileSystem.closeStream(stream);
    return ok;
}

bool FXmlSettingsFiles::loadObject(const char* fileName, const char* documentElementName, CmObject* object) {
    FStream* stream = openForReading(fileName);
    if (!stream) return false;
    const bool ok = loadObjectFromXmlStream(stream, documentElementName, object);
    fileSystem.closeStream(stream);
    return ok;
}

bool FXmlSettingsFiles::deleteFile(const char* fileName) {
    CmOwned<FNPath> path = pathOf(settingsFolder, fileName);
    return path && fileSystem.deleteFile(path.get());
}

bool FXmlSettingsFiles::fileExists(const char* fileName) {
    CmOwned<FNPath> path = pathOf(settingsFolder, fileName);
    return path && fileSystem.fileExists(path.get());
}

// ---- the program's own folders -------------------------------------------------------

bool saveAttributesToXmlFile(const char* fileName, const char* documentElementName, FAttributes* attributes,
                             bool confirmReplace) {
    return FXmlSettingsFiles::standard().saveAttributes(fileName, documentElementName, attributes, confirmReplace);
}

bool storeObjectToXmlFile(const char* fileName, const char* documentElementName, CmObject* object,
                          bool confirmReplace) {
    return FXmlSettingsFiles::standard().storeObject(fileName, documentElementName, object, confirmReplace);
}

bool loadAttributesFromXmlFile(const char* fileName, const char* documentElementName, FAttributes* attributes) {
    return FXmlSettingsFiles::standard().loadAttributes(fileName, documentElementName, attributes);
}

bool loadObjectFromXmlFile(const char* fileName, const char* documentElementName, CmObject* object) {
    return FXmlSettingsFiles::standard().loadObject(fileName, documentElementName, object);
}

FStream* openXmlFileForReading(const char* fileName) { return FXmlSettingsFiles::standard().openForReading(fileName); }

bool deleteXmlFile(const char* fileName) { return FXmlSettingsFiles::standard().deleteFile(fileName); }

bool xmlFileExists(const char* fileName) { return FXmlSettingsFiles::standard().fileExists(fileName); }

bool loadObjectFromXmlStream(FStream* stream, const char* documentElementName, CmObject* object) {
    if (!stream || !object) return false;
    CmOwned<FAttributes> attributes(new FAttributes);
    return FXmlArchive(stream, false).read(documentElementName, attributes.get()) &&
           object->restoreAttributes(attributes.get());
}
