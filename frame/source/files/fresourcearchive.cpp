// FResourceArchive: reading and checking the directory, building archives
// from folders, rewriting them, and the start-up registration.
#include "files/fresourcearchive.h"

#include "base/cmowned.h"
#include "base/fmessage.h"
#include "base/fmessenger.h"
#include "files/ffileiterator.h"
#include "files/ffiletype.h"
#include "files/fnfilesystem.h"
#include "files/fvfilesystem.h"
#include "files/ufilearchivelocalhook.h"
#include "services/fpreinitializer.h"
#include "services/translatedtext.h"
#include "services/ualert.h"
#include "services/uprogresshook.h"
#include "storage/fcompressionengine.h"
#include "storage/fcompressionstream.h"
#include "storage/ffilestream.h"
#include "storage/fmemorystream.h"
#include "storage/fstreamproxy.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <unistd.h>
#include <vector>

CM_CLASS_RECORD_DEFINITION(FResourceArchive,
                           []() -> CmObject* { return new FResourceArchive(static_cast<const FPath*>(nullptr)); }, 0)

struct FResourceArchive::DirectoryBounds {
    FStream* directory;
    int16 format;
    // File data lies between the header and the directory.
    int64 dataEnd;
};

namespace {

constexpr int32 kCreateMode = 7;
constexpr const char* kAlertMessageId = "ResourceArchiveAlert";

TranslatedText kCompressionNotSupported{"Resource File Error: Compression not supported!"};
TranslatedText kAddingFile{"Adding File: %s..."};

std::atomic<bool> gAlertsEnabled{true};

std::vector<ArchiveFormatDesc>& registeredFormats() {
    static std::vector<ArchiveFormatDesc> formats;
    return formats;
}

FNFileSystem* native() { return FNFileSystem::instance(); }

// The smallest record of a format: flags, offset, size and a name's zero.
int64 smallestRecord(int16 format) { return format >= 3 ? 4 + 8 + 8 + 1 : 4 + 4 + 4 + 1; }

// Shows open's alert on the main thread, whatever thread the archive was opened on.
class AlertReceiver : public CmObject {
public:
    ~AlertReceiver() override {
        if (FMessenger* messenger = FMessenger::instance())
            messenger->cancelMessages(this);
    }

    // [main-thread]
    int32 receiveMessage(FMessage* message) override {
        if (!message->hasId(kAlertMessageId))
            return 0;
        UAlert::showInformation(TranslatedText::get(kCompressionNotSupported));
        return 1;
    }

    // [any-thread]
    static void post() {
        static AlertReceiver receiver;
        if (FMessenger* messenger = FMessenger::instance())
            messenger->postMessage(&receiver, new FMessage(kAlertMessageId), true);
    }
};

FFileSystem* openResourceArchive(const FPath* file) {
    auto* archive = new FResourceArchive(file);
    if (archive->open())
        return archive;
    archive->release();
    return nullptr;
}

bool registerAtStartup() { return FResourceArchive::registerResourceArchives(); }

FPreInitializer gResourceArchiveRegistration(&registerAtStartup, "FResourceArchive", 0);

}  // namespace

// ---- formats and trailer ---------------------------------------------------------------

void registerArchiveFormat(uint32 tag, int16 formatNumber, bool enabled) {
    registeredFormats().push_back({tag, formatNumber, uint8(enabled ? 1 : 0)});
}

uint32 formatTagFor(int16 formatNumber) {
    for (const ArchiveFormatDesc& desc : registeredFormats()) {
        if (desc.enabled && desc.formatNumber == formatNumber)
            return desc.tag;
    }
    if (formatNumber > 2)
        return ResourceTrailer::kFormat3Tag;
    return formatNumber == 2 ? ResourceTrailer::kFormat2Tag : ResourceTrailer::kFormat1Tag;
}

int16 ResourceTrailer::getFormat(uint32 value) {
    switch (value) {
    case kFormat3Tag:
        return 3;
    case kFormat1Tag:
        return 1;
    case kFormat2Tag:
        return 2;
    default:
        break;
    }
    for (const ArchiveFormatDesc& desc : registeredFormats()) {
        if (desc.tag == value)
            return desc.formatNumber;
    }
    return 0;
}

void ResourceTrailer::init(int16 format, int32 records, int32 bytes) {
    std::memset(engineId, 0, sizeof(engineId));
    directorySize = bytes;
    recordCount = records;
    trailerSize = sizeFor(format);
    tag = formatTagFor(format);
}

bool ResourceTrailer::read(FStream* stream) {
    tag = 0;
    const int64 size = stream ? stream->seek(0, FStream::kSeekEnd) : -1;
    if (size < kShortSize || stream->seek(size - 4, FStream::kSeekSet) != size - 4 || !stream->readUInt32(tag))
        return false;
    const int16 format = getFormat();
    const int64 start = size - sizeFor(format);
    if (format == 0 || start < 0 || stream->seek(start, FStream::kSeekSet) != start)
        return false;
    if (format >= 2 && stream->readRaw(engineId, kEngineIdSize) != kEngineIdSize)
        return false;
    return stream->readInt32(directorySize) && stream->readInt32(recordCount) && stream->readInt32(trailerSize);
}

bool ResourceTrailer::write(FStream* stream) const {
    if (getFormat() >= 2 && stream->writeRaw(engineId, kEngineIdSize) != kEngineIdSize)
        return false;
    return stream->writeInt32(directorySize) && stream->writeInt32(recordCount) && stream->writeInt32(trailerSize) &&
           stream->writeUInt32(tag);
}

bool ResourceTrailer::getEngineId(Orvanta::FUID& id) const {
    char text[kEngineIdSize + 1] = {};
    std::memcpy(text, engineId, kEngineIdSize);
    Orvanta::FUID parsed;
    if (!parsed.fromString(text))
        return false;
    id = parsed;
    return true;
}

bool ResourceTrailer::hasEngineId() const {
    Orvanta::FUID id;
    return getFormat() >= 2 && getEngineId(id) && id.isValid();
}

void ResourceTrailer::setEngineId(const Orvanta::FUID& id) {
    char text[Orvanta::FUID::kStringSize];
    if (id.toString(text, sizeof(text)))
        std::memcpy(engineId, text, kEngineIdSize);
}

// ---- life and registration -------------------------------------------------------------

FResourceArchive::FResourceArchive(const FPath* file) : FFileArchive(file) {}

FResourceArchive::FResourceArchive(FStream* stream) : FFileArchive(stream) {}

FResourceArchive::~FResourceArchive() { setEngine(nullptr); }

void FResourceArchive::setEngine(FCompressionEngine* newEngine) {
    if (engine)
        engine->release();
    engine = newEngine;
}

void FResourceArchive::setAlertsEnabled(bool state) { gAlertsEnabled = state; }

FFileType& FResourceArchive::fileType() {
    static FFileType type("Orvanta Resource File", "ORFF", "orf", "orf", nullptr, nullptr);
    return type;
}

FFileType* FResourceArchive::isResourceFile(const uint8* data, int64 length) {
    return data && length >= kHeaderSize && std::memcmp(data, kHeader, kHeaderSize) == 0 ? &fileType() : nullptr;
}

bool FResourceArchive::registerResourceArchives() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        FFileType::registerType(&fileType());
        FFileType::registerSniffer(&isResourceFile);
        registerVfsHandler(&fileType(), &openResourceArchive);
    }
    return true;
}

bool FResourceArchive::setCompressionEngine(const Orvanta::FUID* engineId) {
    setEngine(engineId ? FCompressionEngine::createById(*engineId) : FCompressionEngine::createFirst());
    return engine != nullptr;
}

bool FResourceArchive::close() {
    setEngine(nullptr);
    return FFileArchive::close();
}

bool FResourceArchive::fail(Error error) {
    close();
    lastError = error;
    return false;
}

// ---- reading ---------------------------------------------------------------------------

bool FResourceArchive::open() {
    lastError = kNoError;
    if (!FFileArchive::open())
        return fail(kCannotOpen);
    stream->byteOrder = FStream::kLittleEndian;
    const int64 fileSize = stream->seek(0, FStream::kSeekEnd);
    char header[kHeaderSize];
    if (fileSize < kHeaderSize || stream->seek(0, FStream::kSeekSet) != 0 ||
        stream->readRaw(header, kHeaderSize) != kHeaderSize || std::memcmp(header, kHeader, kHeaderSize) != 0)
        return fail(kNotAnArchive);
    ResourceTrailer trailer;
    if (!trailer.read(stream))
        return fail(trailer.getFormat() == 0 ? kNotAnArchive : kDamaged);
    if (trailer.hasEngineId()) {
        Orvanta::FUID id;
        trailer.getEngineId(id);
        if (!setCompressionEngine(&id)) {
            if (gAlertsEnabled)
                AlertReceiver::post();
            return fail(kEngineMissing);
        }
    }
    return readDirectory(trailer, fileSize) || fail(kDamaged);
}

bool FResourceArchive::readDirectory(const ResourceTrailer& trailer, int64 fileSize) {
    const int16 format = trailer.getFormat();
    const int64 directoryStart = fileSize - trailer.trailerSize - int64(trailer.directorySize);
    if (trailer.trailerSize != ResourceTrailer::sizeFor(format) || trailer.directorySize < 0 ||
        trailer.recordCount < 0 || directoryStart < kHeaderSize ||
        trailer.recordCount > trailer.directorySize / smallestRecord(format))
        return false;
    setRoot(createNode(true));
    if (trailer.recordCount == 0)
        return true;
    // The directory lies inside the file, so its size is bounded by real data.
    CmOwned<FMemoryStream> directory(new FMemoryStream);
    directory->setSize(trailer.directorySize);
    directory->byteOrder = FStream::kLittleEndian;
    if (!directory->isGood() || stream->seek(directoryStart, FStream::kSeekSet) != directoryStart ||
        stream->readRaw(directory->getData(), trailer.directorySize) != trailer.directorySize)
        return false;
    const DirectoryBounds bounds{directory.get(), format, directoryStart};
    return readEntries(getRoot(), trailer.recordCount, bounds, 0) == trailer.recordCount;
}

bool FResourceArchive::isAcceptable(const FResourceEntry& entry, const DirectoryBounds& bounds) {
    FString name;
    entry.getName(name);
    if (!isValidEntryName(name.text()))
        return false;
    if (entry.isFolder())
        return true;
    const int64 offset = entry.getOffset();
    const int64 stored = entry.getStoredSize();
    if (offset < 0 || stored < 0 || entry.getSize() < 0)
        return false;
    return stored == 0 || (offset >= kHeaderSize && offset <= bounds.dataEnd - stored);
}

int32 FResourceArchive::readEntries(FFileArchiveNode* parent, int32 count, const DirectoryBounds& bounds,
                                    int32 depth) {
    int32 consumed = 0;
    while (consumed < count) {
        CmOwned<FResourceEntry> entry(new FResourceEntry);
        if (!entry->read(bounds.directory, bounds.format))
            return -1;
        ++consumed;
        if (entry->isEndOfFolder())
            return depth > 0 ? consumed : -1;
        if (!isAcceptable(*entry, bounds))
            return -1;
        if (entry->isFolder()) {
            const int32 inner = depth < kMaxDepth ? readEntries(entry.get(), count - consumed, bounds, depth + 1) : -1;
            if (inner < 0)
                return -1;
            consumed += inner;
        }
        parent->addChild(entry.release());
    }
    return consumed;
}

FStream* FResourceArchive::openStream(FPath* target, int32 mode, int32* error) {
    auto* entry = dynamic_cast<FResourceEntry*>(stream && target && target->isFile() && !(mode & kModeReadWrite)
                                                    ? findNode(target)
                                                    : nullptr);
    if (!entry || !entry->isCompressed() || entry->hasFlag(FFileArchiveNode::kDeleted) ||
        entry->hasFlag(FFileArchiveNode::kOutside))
        return FFileArchive::openStream(target, mode, error);
    if (!engine || entry->getOffset() < 0 || entry->getStoredSize() <= 0)
        return nullptr;
    CmOwned<FStream> window(createSubStream(entry));
    if (!window)
        return nullptr;
    auto* compressed = new FCompressionStream(window.get(), engine);
    if (compressed->beginReading(entry->getSize()))
        return compressed;
    compressed->release();
    return nullptr;
}

int64 FResourceArchive::getStreamSize(FStream* measured) {
    if (auto* compressed = dynamic_cast<FCompressionStream*>(measured)) {
        const bool overEntry = dynamic_cast<FStreamProxy*>(compressed->getSource()) != nullptr;
        return overEntry ? std::max<int64>(compressed->getExpectedSize(), 0) : 0;
    }
    return FFileArchive::getStreamSize(measured);
}

// ---- writing ---------------------------------------------------------------------------

bool FResourceArchive::createForWriting(int32 flags, const Orvanta::FUID* engineId) {
    close();
    if (flags & kCompress)
        setCompressionEngine(engineId);
    auto* file = dynamic_cast<FNPath*>(path);
    if (!file)
        return false;
    stream = native()->createFile(file, kCreateMode, nullptr);
    if (!stream)
        return false;
    stream->byteOrder = FStream::kLittleEndian;
    if (stream->writeString(kHeader, false) != kHeaderSize) {
        closeArchiveStream();
        return false;
    }
    setRoot(createNode(true));
    return true;
}

bool FResourceArchive::shouldCompress(FStream* source, const FResourceEntry* entry) {
    if (!engine || entry->hasFlag(FFileArchiveNode::kStoreUncompressed))
        return false;
    if (engine->getEngineFlags() & FCompressionEngine::kAlwaysCompress)
        return true;
    return estimateCompressionRatio(source, engine, kCompressionLevel) < 1.0f;
}

bool FResourceArchive::copyData(FStream* source, FResourceEntry* entry, UProgressHook* progress) {
    const int64 offset = stream->tell();
    std::vector<char> block(kCopyBlockSize);
    int64 total = 0;
    bool copied = true;
    for (;;) {
        const int64 got = source->readRaw(block.data(), kCopyBlockSize);
        if (got <= 0) {
            copied = got == 0;
            break;
        }
        const int64 put = stream->writeRaw(block.data(), got);
        total += std::max<int64>(put, 0);
        if (put != got) {
            copied = false;
            break;
        }
        if (progress) {
            progress->setValue(int32(total / progress->getScale()));
            if (progress->isCancelled()) {
                copied = false;
                break;
            }
        }
    }
    entry->setData(offset, total, total, false);
    return copied;
}

bool FResourceArchive::addFile(FStream* source, FResourceEntry* entry, UProgressHook* progress) {
    if (listener)
        listener->onAddFile(this, entry);
    if (!stream || !source || !entry)
        return false;
    const bool compress = shouldCompress(source, entry);
    source->rewind();
    if (!compress)
        return copyData(source, entry, progress);
    const int64 offset = stream->tell();
    const bool compressed = compressStream(source, stream, engine, kCompressionLevel, progress);
    entry->setData(offset, stream->tell() - offset, source->tell(), true);
    return compressed;
}

bool FResourceArchive::addFileEntry(FResourceEntry* parent, const FNPath& file, UProgressHook* progress,
                                    bool* cancelled, bool& result) {
    const char* name = file.getName().text();
    FNPath source(file);
    FStream* input = isValidEntryName(name) ? native()->openStream(&source, kModeRead, nullptr) : nullptr;
    if (!input) {
        result = false;
        return true;
    }
    CmOwned<FResourceEntry> entry(new FResourceEntry(false));
    entry->setName(name);
    bool added = false;
    if (progress) {
        progress->setText(name);
        UFileArchiveLocalHook local(progress);
        added = addFile(input, entry.get(), &local);
    } else {
        added = addFile(input, entry.get(), nullptr);
    }
    native()->closeStream(input);
    if (!added) {
        // Whatever reached the archive of a failed file is left unreferenced.
        result = false;
        return !*cancelled;
    }
    if (entry->getStoredSize() >= 1)
        parent->addChild(entry.release());
    return true;
}

bool FResourceArchive::addFolderEntry(FResourceEntry* parent, const FNPath& folder, int32 flags,
                                      UProgressHook* progress, bool* cancelled, bool& result) {
    const char* name = folder.getName().text();
    if (!isValidEntryName(name)) {
        result = false;
        return true;
    }
    CmOwned<FResourceEntry> entry(new FResourceEntry(true));
    entry->setName(name);
    if (!addFolder(entry.get(), &folder, flags, progress, cancelled)) {
        if (*cancelled)
            return false;
        result = false;
    }
    if (!(flags & kSkipEmptyFolders) || countFiles(entry.get(), false, true, nullptr) > 0)
        parent->addChild(entry.release());
    return true;
}

bool FResourceArchive::addFolder(FResourceEntry* parent, const FPath* folder, int32 flags, UProgressHook* progress,
                                 bool* cancelled) {
    auto* nativeFolder = dynamic_cast<const FNPath*>(folder);
    if (!parent || !nativeFolder || !cancelled)
        return false;
    FNPath listed(*nativeFolder);
    FFileIterator* iterator = native()->newIterator(&listed, false);
    if (!iterator)
        return false;
    bool result = true;
    bool going = true;
    while (going && !*cancelled) {
        FPath* item = iterator->next();
        if (!item)
            break;
        // The iterator reuses its path: keep a copy before going deeper.
        const FNPath entry(*static_cast<FNPath*>(item));
        const bool folderWanted = entry.isFolder() && (flags & kRecursive);
        if (!(folderWanted || entry.isFile()) || (listener && !listener->acceptPath(entry)))
            continue;
        if (folderWanted)
            going = addFolderEntry(parent, entry, flags, progress, cancelled, result);
        else
            going = addFileEntry(parent, entry, progress, cancelled, result);
    }
    iterator->release();
    return going && result;
}

bool FResourceArchive::createFromFolder(const FPath* folder, int16 flags, UProgressHook* progress,
                                        const Orvanta::FUID* engineId) {
    auto* nativeFolder = dynamic_cast<const FNPath*>(folder);
    if (!nativeFolder || !createForWriting(flags & kCompress, engineId))
        return false;
    int64 total = 0;
    if (progress) {
        FNPath counted(*nativeFolder);
        native()->countFiles(&counted, false, (flags & kRecursive) != 0, &total);
    }
    bool added = false;
    {
        ProgressSession session(progress, total, true);
        added = addFolder(static_cast<FResourceEntry*>(getRoot()), nativeFolder, flags, progress,
                          session.cancelFlag());
    }
    return writeDirectory() && added;
}

int32 FResourceArchive::writeEntries(FFileArchiveNode* folder, FStream* out, int16 format) {
    return writeEntriesAt(folder, out, format, 0);
}

int32 FResourceArchive::writeEntriesAt(FFileArchiveNode* folder, FStream* out, int16 format, int32 depth) {
    if (!folder || !out || depth > kMaxDepth)
        return -1;
    int32 written = 0;
    for (FFileArchiveNode* child = folder->firstChild(); child; child = child->nextSibling()) {
        if (child->hasFlag(FFileArchiveNode::kDeleted))
            continue;
        auto* entry = dynamic_cast<FResourceEntry*>(child);
        FString name;
        child->getName(name);
        if (!entry || !isValidEntryName(name.text()) || !entry->write(out, format))
            return -1;
        ++written;
        if (!entry->isFolder())
            continue;
        const int32 inner = writeEntriesAt(entry, out, format, depth + 1);
        if (inner < 0 || !FResourceEntry::writeEndOfFolder(out, format))
            return -1;
        written += inner + 1;
    }
    return written;
}

bool FResourceArchive::writeDirectory() {
    if (!stream || !getRoot())
        return false;
    const int16 format = engine ? 2 : 1;
    CmOwned<FMemoryStream> directory(new FMemoryStream);
    directory->byteOrder = FStream::kLittleEndian;
    const int32 records = writeEntries(getRoot(), directory.get(), format);
    const int64 size = directory->tell();
    if (records < 0 || size > INT32_MAX || !directory->isGood())
        return false;
    ResourceTrailer trailer;
    trailer.init(format, records, int32(size));
    if (engine) {
        Orvanta::FUID id;
        engine->getEngineId(id);
        trailer.setEngineId(id);
    }
    if (!trailer.write(directory.get()) || !directory->isGood())
        return false;
    const int64 length = directory->tell();
    if (stream->writeRaw(directory->getData(), length) != length)
        return false;
    stream->flush();
    auto* file = dynamic_cast<FFileStream*>(stream);
    return !file || file->getError(true) == 0;
}

// ---- rewriting -------------------------------------------------------------------------

bool FResourceArchive::copyTree(FResourceArchive* target, FFileArchiveNode* folder, UProgressHook* progress) {
    for (FFileArchiveNode* child = folder ? folder->firstChild() : nullptr; child; child = child->nextSibling()) {
        if (child->hasFlag(FFileArchiveNode::kDeleted))
            continue;
        if (progress && progress->isCancelled())
            return false;
        if (child->isFolder()) {
            if (!copyTree(target, child, progress))
                return false;
            continue;
        }
        FPath childPath;
        getNodePath(child, childPath);
        FStream* input = openStream(&childPath, kModeRead, nullptr);
        if (!input) {
            bool abort = true;
            if (listener)
                listener->onOpenFailed(this, child, abort);
            if (abort)
                return false;
            // Its old place means nothing in the new file: leave it out.
            child->setFlag(FFileArchiveNode::kDeleted);
            continue;
        }
        FString name;
        child->getName(name);
        if (progress) {
            FString text(TranslatedText::get(kAddingFile));
            text.replaceText("%s", name.text(), false);
            progress->setText(text.text());
        }
        auto* entry = dynamic_cast<FResourceEntry*>(child);
        const bool added = entry && target->addFile(input, entry, nullptr);
        closeStream(input);
        if (progress)
            progress->advance(1);
        if (!added)
            return false;
    }
    return true;
}

bool FResourceArchive::finishWriting() {
    auto* file = dynamic_cast<FFileStream*>(stream);
    if (!file)
        return false;
    file->flush();
    const bool synced = file->getError(true) == 0 && ::fsync(file->getDescriptor()) == 0;
    const bool closed = native()->closeStream(stream);
    stream = nullptr;
    return synced && closed;
}

FNPath* FResourceArchive::makeRebuildTarget(const FPath* target) const {
    if (auto* given = dynamic_cast<const FNPath*>(target))
        return new FNPath(*given);
    auto* own = dynamic_cast<const FNPath*>(path);
    if (!own)
        return nullptr;
    auto* temporary = new FNPath(*own);
    FString name("~");
    name.append(own->getName());
    temporary->setName(name.text());
    temporary->makeUnique();
    return temporary;
}

bool FResourceArchive::writeRebuild(FNPath* target, UProgressHook* progress) {
    CmOwned<FResourceArchive> fresh(new FResourceArchive(target));
    Orvanta::FUID id;
    if (engine)
        engine->getEngineId(id);
    if (!fresh->createForWriting(engine ? kCompress : 0, id.isValid() ? &id : nullptr))
        return false;
    fresh->setListener(listener);
    bool written = copyTree(fresh.get(), getRoot(), progress);
    fresh->setListener(nullptr);
    if (written) {
        FFileArchiveNode* tree = getRoot();
        tree->addRef();
        fresh->setRoot(tree);
        written = fresh->writeDirectory();
    }
    return fresh->finishWriting() && written;
}

bool FResourceArchive::rebuild(int32 flags, const FPath* target, UProgressHook* progress) {
    if (!path || !stream || !getRoot())
        return false;
    if ((flags & kAddDefaultEngine) && !engine)
        setCompressionEngine(nullptr);
    CmOwned<FNPath> destination(makeRebuildTarget(target));
    if (!destination)
        return false;
    bool rebuilt = false;
    {
        ProgressSession session(progress, countFiles(getRoot(), false, true, nullptr), false);
        rebuilt = writeRebuild(destination.get(), progress);
        close();
        if (!target) {
            char from[FNPath::kMaxNativePath];
            char to[FNPath::kMaxNativePath];
            auto* own = static_cast<FNPath*>(path);
            // One rename replaces the old file, so the path always names a whole archive.
            rebuilt = rebuilt && destination->getNativePath(from, sizeof(from)) &&
                      own->getNativePath(to, sizeof(to)) && ::rename(from, to) == 0;
            if (rebuilt)
                native()->notifyChange(FNFileSystem::kPathChanged, own, nullptr);
            else
                native()->deleteFile(destination.get());
        }
    }
    return open() && rebuilt;
}
