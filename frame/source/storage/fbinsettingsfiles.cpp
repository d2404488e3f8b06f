// Binary settings files: paths of plain names, the safe save, and loading
// with the application folder's file as fallback.
#include "storage/fbinsettingsfiles.h"

#include "files/ffiletype.h"
#include "files/fnfilesystem.h"
#include "files/fnpath.h"
#include "files/fsafesave.h"
#include "platform/folders/standardfolder.h"
#include "storage/fnewarchive.h"
#include "storage/fxmlsettingsfiles.h"
#include "storage/hostclasses.h"

namespace {

constexpr const char* kBackupSuffix = "_old";

void registerBinFileType() { FFileType::registerType(&FBinSettingsFiles::getFileType()); }

FDeferredRegistrar binFileTypeRegistrar(&registerBinFileType);

}  // namespace

FFileType& FBinSettingsFiles::getFileType() {
    static FFileType type("Orvanta BIN File", "DATA", "bin", "bin", nullptr, nullptr);
    return type;
}

FBinSettingsFiles FBinSettingsFiles::standard() {
    return FBinSettingsFiles(*FNFileSystem::instance(),
                             plat::folders::standardFolder(plat::folders::kPreferencesFolder),
                             plat::folders::standardFolder(plat::folders::kProgramFolder));
}

FBinSettingsFiles::FBinSettingsFiles(FFileSystem& fileSystem, std::string settingsFolder,
                                     std::string applicationFolder)
    : fileSystem(fileSystem),
      settingsFolder(std::move(settingsFolder)),
      applicationFolder(std::move(applicationFolder)) {}

CmOwned<FNPath> FBinSettingsFiles::pathOf(const std::string& folder, const char* name, const char* suffix) const {
    return FXmlSettingsFiles::settingsPath(folder, name, suffix, getFileType());
}

bool FBinSettingsFiles::store(const char* fileName, CmObject* object) {
    CmOwned<FNPath> target = pathOf(settingsFolder, fileName);
    CmOwned<FNPath> backup = pathOf(settingsFolder, fileName, kBackupSuffix);
    if (!object || !target || !backup) return false;
    FSafeSave safeSave(fileSystem, *target, *backup);
    FStream* stream = safeSave.begin(FFileSystem::kModeWrite);
    if (!stream) return false;
    FNewArchive archive(stream, true);
    // A write that failed anywhere inside leaves the previous file in place.
    return safeSave.finish(object->write(&archive) && archive.getResult() == FArchive::kResultGood);
}

bool FBinSettingsFiles::load(const char* fileName, CmObject* object) {
    if (!object) return false;
    for (const std::string* folder : {&settingsFolder, &applicationFolder}) {
        CmOwned<FNPath> path = pathOf(*folder, fileName);
        FStream* stream = path ? fileSystem.openStream(path.get(), FFileSystem::kModeRead, nullptr) : nullptr;
        if (!stream) continue;
        bool read = false;
        {
            FNewArchive archive(stream, false);
            read = object->read(&archive);
        }
        fileSystem.closeStream(stream);
        return read;
    }
    return false;
}

bool FBinSettingsFiles::deleteFile(const char* fileName) {
    CmOwned<FNPath> path = pathOf(settingsFolder, fileName);
    return path && fileSystem.deleteFile(path.get());
}

bool FBinSettingsFiles::fileExists(const char* fileName) {
    CmOwned<FNPath> path = pathOf(settingsFolder, fileName);
    return path && fileSystem.fileExists(path.get());
}

bool storeObjectToBinFile(const char* fileName, CmObject* object) {
    return FBinSettingsFiles::standard().store(fileName, object);
}

bool loadObjectFromBinFile(const char* fileName, CmObject* object) {
    return FBinSettingsFiles::standard().load(fileName, object);
}

bool deleteBinFile(const char* fileName) { return FBinSettingsFiles::standard().deleteFile(fileName); }

bool binFileExists(const char* fileName) { return FBinSettingsFiles::standard().fileExists(fileName); }
