// Image files: finding the handler, opening the file, loading, describing and
// saving the picture.
#include "files/imagefile.h"

#include "files/fnfilesystem.h"
#include "files/fsafesave.h"
#include "files/ibitmapservices.h"
#include "files/ugraphicfilehandler.h"
#include "storage/fstream.h"

CM_DEFINE_CLASS(ImageFile)

namespace {

// A reference of the caller's own to what a holder keeps.
template <class T>
CmOwned<T> shared(const CmOwned<T>& held) {
    return cmRetained(held.get());
}

// The name the previous file has while a save swaps the new one in.
Orvanta::String backupName(const FString& name) {
    Orvanta::String backup(".");
    backup.append(name.text());
    backup.append(".bak");
    return backup;
}

}  // namespace

ImageFile::ImageFile(FPath* path, int32 mode) : path(cmRetained(path)), mode(mode) {}

ImageFile::ImageFile(const ImageFile& other)
    : CmObject(other),
      path(shared(other.path)),
      mode(other.mode),
      bitmap(shared(other.bitmap)),
      metaInfo(shared(other.metaInfo)),
      displayBitmap(shared(other.displayBitmap)) {}

ImageFile::~ImageFile() = default;

void ImageFile::setPath(FPath* newPath) { path = cmRetained(newPath); }

void ImageFile::setMetaInfo(UGraphicMetaInfo* info) { metaInfo = cmRetained(info); }

UGraphicMetaInfo* ImageFile::getMetaInfo() {
    if (!metaInfo) metaInfo.reset(new UGraphicMetaInfo);
    return metaInfo.get();
}

UGraphicFormat* ImageFile::getFormat() {
    UGraphicMetaInfo* info = getMetaInfo();
    if (CmObject* found = info->getObject(UGraphicMetaInfo::kFormatKey, UGraphicFormat::kClassName))
        return static_cast<UGraphicFormat*>(found);
    auto* format = new UGraphicFormat;
    info->setObject(UGraphicMetaInfo::kFormatKey, format, UGraphicMetaInfo::kTakeOver);
    return format;
}

void ImageFile::setBitmap(CmObject* newBitmap) {
    bitmap = cmRetained(newBitmap);
    dropDisplayBitmap();
}

bool ImageFile::setBitmapFrom(CmObject* other) {
    if (!other) return false;
    IBitmapServices* services = IBitmapServices::get();
    bitmap.reset(services ? services->copyBitmap(other) : nullptr);
    dropDisplayBitmap();
    return bitmap != nullptr;
}

CmObject* ImageFile::getDisplayBitmap(const Orvanta::Point& size) {
    IBitmapServices* services = IBitmapServices::get();
    if (bitmap && !displayBitmap && services) {
        CmOwned<CmObject> display(services->newBitmap(size, kDisplayDepth));
        if (display && services->drawScaled(bitmap.get(), display.get())) displayBitmap = std::move(display);
    }
    return bitmap ? displayBitmap.get() : nullptr;
}

// ---- files --------------------------------------------------------------------------

FFileType* ImageFile::getFileType() { return path ? &path->getFileType() : nullptr; }

bool ImageFile::openFile(int32 fileMode, UGraphicFileHandler*& handler, FStream*& stream) {
    handler = nullptr;
    stream = nullptr;
    if (!path) return false;
    handler = UGraphicFileHandler::find(*getFileType());
    if (!handler) return false;
    FNFileSystem* fileSystem = FNFileSystem::instance();
    const bool create = (fileMode & FFileSystem::kModeReadWrite) && !fileSystem->fileExists(path.get());
    stream = create ? fileSystem->createFile(path.get(), fileMode, nullptr)
                    : fileSystem->openStream(path.get(), fileMode, nullptr);
    return stream != nullptr;
}

bool ImageFile::closeFile(FStream* stream) { return FNFileSystem::instance()->closeStream(stream); }

bool ImageFile::readInto(CmObject* target, bool descriptionOnly) {
    UGraphicFileHandler* handler = nullptr;
    FStream* stream = nullptr;
    if (!target || !openFile(kReadMode, handler, stream)) return false;
    const bool read = handler->read(target, stream, mode, descriptionOnly, getMetaInfo());
    closeFile(stream);
    return read;
}

bool ImageFile::load() {
    if (bitmap) return true;
    IBitmapServices* services = IBitmapServices::get();
    CmOwned<CmObject> loaded(services ? services->newBitmap() : nullptr);
    if (readInto(loaded.get(), false)) setBitmap(loaded.get());
    return bitmap != nullptr;
}

bool ImageFile::loadInfo() {
    if (bitmap) return true;
    getMetaInfo()->removeAll();
    IBitmapServices* services = IBitmapServices::get();
    CmOwned<CmObject> scratch(services ? services->newBitmap() : nullptr);
    return readInto(scratch.get(), true);
}

bool ImageFile::save(bool flag) {
    if (!bitmap || !path) return false;
    // The stream of the new file carries the type, which picks the writing handler.
    const FFileType type = *getFileType();
    if (!UGraphicFileHandler::find(type)) return false;
    CmOwned<FPath> backup(path->clone());
    backup->setName(backupName(path->getName()).text());
    FSafeSave safeSave(*FNFileSystem::instance(), *path, *backup);
    FStream* stream = safeSave.begin(kWriteMode);
    if (!stream) return false;
    stream->setFileType(type);
    return safeSave.finish(UGraphicFileHandler::writeBitmap(bitmap.get(), stream, flag, metaInfo.get()));
}
