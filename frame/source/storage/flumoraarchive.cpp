// FLumoraArchive: headers with their class tables, object records read
// through windows of their exact size, and the writer's counting pass, which
// fixes every size and ordinal before the real pass writes them.
#include "storage/flumoraarchive.h"

#include "base/classregistry.h"
#include "base/orvantastring.h"
#include "storage/fstreamcounter.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

constexpr int32 kClassArraySize = 256;
constexpr int32 kClassArrayGrowth = 24;
constexpr int32 kObjectArraySize = 256;
constexpr int32 kObjectArrayGrowth = 256;
constexpr int64 kDiscardPiece = 64;
// Zeros a window hands out beyond its end: enough for the fields an older
// writer left out, too few for a count the record cannot back to run on.
constexpr int64 kMaxPadding = 4096;
constexpr uint16 kClassIndexMask = 0x7FFF;

using Orvanta::FStreamer;

// A counted name; a count below 1 is an empty name. False when the bytes are
// not all there.
bool readName(FStream& stream, std::string& name) {
    int32 count = 0;
    if (!stream.readInt32(count)) return false;
    name.clear();
    if (count < 1) return true;
    const int64 left = stream.bytesLeft();
    if (left >= 0 && count > left) return false;
    name.resize(size_t(count));
    if (stream.readRaw(name.data(), count) != count) return false;
    name.resize(std::min(name.find('\0'), name.size()));
    return true;
}

}  // namespace

// ---- FReadStream -----------------------------------------------------------------

FReadStream::FReadStream(FStream* base, int32 limit) : base(base), limit(limit) { byteOrder = base->byteOrder; }

FReadStream::~FReadStream() { finish(); }

int64 FReadStream::readRaw(void* buffer, int64 count) {
    if (count <= 0) return 0;
    const int64 left = remaining();
    if (count <= left) {
        consumed += count;
        return base->readRaw(buffer, count);
    }
    // Fields an older writer did not write read as zeros.
    std::memset(buffer, 0, size_t(count));
    const int64 got = left > 0 ? base->readRaw(buffer, left) : 0;
    consumed = std::max<int64>(consumed, limit);
    padded += count - left;
    return padded <= kMaxPadding ? count : std::max<int64>(got, 0);
}

void FReadStream::finish() {
    char scrap[kDiscardPiece];
    while (consumed < limit) {
        const int64 got = base->readRaw(scrap, std::min<int64>(limit - consumed, kDiscardPiece));
        if (got <= 0) break;
        consumed += got;
    }
    consumed = std::max<int64>(consumed, limit);
}

bool FObjectEntry::isEqual(const CmObject* other) const {
    return other && other->isTypeOf(kClassName) && static_cast<const FObjectEntry*>(other)->object == object;
}

// ---- FLumoraArchive ----------------------------------------------------------------

FLumoraArchive::FLumoraArchive(FStream* stream, bool writing)
    : FArchive(stream, writing),
      baseStream(stream),
      classes(kClassArraySize, kClassArrayGrowth),
      objects(kObjectArraySize, kObjectArrayGrowth) {
    classes.setOwnership(CmContainer::kOwned);
    objects.setOwnership(writing ? CmContainer::kOwned : CmContainer::kRetained);
}

FLumoraArchive::~FLumoraArchive() = default;

bool FLumoraArchive::fail(int32 code) {
    if (result == kResultGood) result = code;
    return false;
}

// Objects write and read what they hold through these too: inside an archive
// that is one record, so that a shared object is written once and the
// counting pass is not restarted by a nested archive.
CmObject* FLumoraArchive::readObject(const char* typeName) {
    return insideArchive > 0 ? ofType(readObjectRecord(), typeName) : readArchive(typeName);
}

bool FLumoraArchive::writeObject(CmObject* object) {
    return insideArchive > 0 ? writeObjectRecord(object) : writeArchive(object);
}

bool FLumoraArchive::writeObject(CmObject* object, bool) { return writeObjectRecord(object); }

CmObject* FLumoraArchive::readObject(const char*, bool) { return readObjectRecord(); }

// ---- reading -----------------------------------------------------------------------

bool FLumoraArchive::readHeader(int32& totalSize) {
    totalSize = 0;
    if (!stream) return false;
    const int64 origin = stream->tell();
    int32 magic = 0;
    int32 size = 0;
    int32 count = 0;
    bool good = stream->readInt32(magic) && stream->readInt32(size) && stream->readInt32(count) && count >= 0;
    if (good && magic == kMagic) {
        good = readClassList(count);
        totalSize = size;
    } else if (good && magic == kOlderMagic) {
        int32 further = 0;
        int64 listBytes = 0;
        good = stream->readInt32(further) && skipOlderClassList(count, listBytes);
        totalSize = int32(std::min<int64>(int64(size) + 16 + listBytes, INT32_MAX));
    } else {
        good = false;
    }
    if (!good) stream->seek(origin, FStreamer::kSeekSet);
    return good;
}

bool FLumoraArchive::readClassList(int32 count) {
    for (int32 index = 0; index < count; ++index) {
        std::string name;
        int32 fixedSize = 0;
        int16 classVersion = 0;
        if (!readName(*stream, name) || !stream->readInt32(fixedSize) || !stream->readInt16(classVersion))
            return false;
        classes.add(new FClassEntry(std::move(name), fixedSize, classVersion, FClassEntry::kReadIndex));
    }
    return true;
}

bool FLumoraArchive::skipOlderClassList(int32 count, int64& listBytes) {
    const int64 listStart = stream->tell();
    for (int32 index = 0; index < count; ++index) {
        std::string name;
        uint16 word = 0;
        int16 first = 0;
        int16 second = 0;
        if (!readName(*stream, name) || !stream->readUInt16(word) || !stream->readInt16(first) ||
            !stream->readInt16(second))
            return false;
    }
    listBytes = stream->tell() - listStart;
    return true;
}

void FLumoraArchive::skipToEnd(int64 origin, int32 totalSize) {
    const int64 end = origin + totalSize;
    if (totalSize > 0 && stream->tell() < end) stream->seek(end, FStreamer::kSeekSet);
}

bool FLumoraArchive::readWhole(const std::function<bool()>& body) {
    if (writing || !stream) return false;
    const int64 origin = stream->tell();
    int32 totalSize = 0;
    if (!readHeader(totalSize)) return false;
    ++insideArchive;
    const bool good = body();
    --insideArchive;
    skipToEnd(origin, totalSize);
    return good;
}

CmObject* FLumoraArchive::ofType(CmObject* object, const char* typeName) {
    if (object && typeName && !object->isTypeOf(typeName)) {
        object->release();
        fail(kResultWrongClass);
        return nullptr;
    }
    return object;
}

CmObject* FLumoraArchive::readArchive(const char* typeName) {
    CmObject* object = nullptr;
    readWhole([&] {
        object = readObjectRecord();
        return object != nullptr;
    });
    return ofType(object, typeName);
}

bool FLumoraArchive::readStringArchive(Orvanta::String& string) {
    return readWhole([&] { return string.read(*this); });
}

bool FLumoraArchive::readInto(CmObject* object) {
    return object && readWhole([&] { return object->read(this); });
}

bool FLumoraArchive::acceptSize(int32 size) {
    if (size < 0) return false;
    // Inside an object the record must fit what is left of it; at the top,
    // what is left of the stream.
    if (window) return size <= window->remaining();
    const int64 left = baseStream->bytesLeft();
    return left < 0 || size <= left;
}

FLumoraArchive::Tag FLumoraArchive::readTag() {
    uint16 code = 0;
    if (!stream->readUInt16(code)) return {};
    if (code == kNilTag) return {TagKind::kNil};
    if (code == kReferenceTag) {
        int32 ordinal = 0;
        if (!stream->readInt32(ordinal) || ordinal < 0 || ordinal >= objects.size()) return {};
        if (isBeingRead(objects.at(ordinal))) return {};
        return {TagKind::kReference, objects.at(ordinal)};
    }
    const int32 index = code & kClassIndexMask;
    if (index >= classes.size()) return {};
    auto* classEntry = static_cast<FClassEntry*>(classes.at(index));
    int32 size = classEntry->fixedSize;
    if (!(code & kFixedSizeBit) && !stream->readInt32(size)) return {};
    if (!acceptSize(size)) return {};
    return {TagKind::kNewObject, nullptr, classEntry, size};
}

CmObject* FLumoraArchive::readObjectRecord() {
    if (writing || !stream || result != kResultGood) return nullptr;
    const Tag tag = readingDepth() < kMaxNestingDepth ? readTag() : Tag{};
    if (tag.kind == TagKind::kUnresolved) {
        fail(kResultUnresolved);
        return nullptr;
    }
    // Skips what the object leaves unread when it goes.
    FReadStream inner(baseStream, tag.size);
    CmObject* object = tag.object;
    if (object) object->addRef();
    if (tag.kind == TagKind::kNewObject) object = readNewObject(*tag.classEntry, inner);
    // The inner object's bytes came from the base stream, not through the
    // window of the object around it.
    if (window) window->addConsumed(inner.getLimit());
    return object;
}

CmObject* FLumoraArchive::readNewObject(const FClassEntry& classEntry, FReadStream& inner) {
    FStream* savedStream = stream;
    FReadStream* savedWindow = window;
    const int32 savedVersion = version;
    stream = &inner;
    window = &inner;
    version = classEntry.version;
    // An unknown class is no error: its data is skipped.
    CmObject* object = FClassRegistry::instance().createObject(classEntry.name.c_str());
    if (object && objects.add(object)) {
        bool good = false;
        {
            ReadingScope reading(*this, object);
            good = object->read(this);
        }
        if (!good) {
            objects.remove(object);
            object->release();
            object = nullptr;
        }
    } else if (object) {
        object->release();
        object = nullptr;
    }
    stream = savedStream;
    window = savedWindow;
    version = savedVersion;
    return object;
}

// ---- writing -----------------------------------------------------------------------

FClassEntry* FLumoraArchive::findClassEntry(CmObject* object) {
    if (!object) {
        if (!nilClass) {
            nilClass = new FClassEntry("", -1, 0, nextClassIndex++);
            classes.add(nilClass);
        }
        return nilClass;
    }
    const ClassRecord* record = object->getClassRecord();
    for (int32 index = 0; index < classes.size(); ++index) {
        auto* entry = static_cast<FClassEntry*>(classes.at(index));
        if (entry != nilClass && entry->name == record->getName()) return entry;
    }
    auto* entry = new FClassEntry(record->getName(), -1, int16(record->getVersion()), nextClassIndex++);
    classes.add(entry);
    return entry;
}

FObjectEntry* FLumoraArchive::findObjectEntry(const CmObject* object) const {
    for (int32 index = 0; index < objects.size(); ++index) {
        auto* entry = static_cast<FObjectEntry*>(objects.at(index));
        if (entry->object == object) return entry;
    }
    return nullptr;
}

void FLumoraArchive::dropObjectEntriesFrom(int32 first) {
    while (objects.size() > first) objects.removeAt(objects.size() - 1);
}

bool FLumoraArchive::writeHeader(int32 totalSize) {
    if (!stream) return false;
    // A reader appends each header's classes to those it has, so a header
    // lists only the classes met since the last one.
    bool good = stream->writeInt32(kMagic) && stream->writeInt32(totalSize) &&
                stream->writeInt32(classes.size() - listedClasses);
    for (int32 index = listedClasses; good && index < classes.size(); ++index) {
        const auto* entry = static_cast<const FClassEntry*>(classes.at(index));
        good = stream->writeCString(entry->name.c_str()) && stream->writeInt32(entry->fixedSize) &&
               stream->writeInt16(entry->version);
    }
    if (!counting) listedClasses = classes.size();
    return good || fail(kResultStreamFailed);
}

bool FLumoraArchive::writeNilTag() { return stream->writeUInt16(kNilTag) || fail(kResultStreamFailed); }

bool FLumoraArchive::writeTag(const FObjectEntry& entry, bool inFull) {
    if (!entry.object) return writeNilTag();
    const bool good = inFull ? stream->writeUInt16(entry.classEntry->index) && stream->writeInt32(entry.size)
                             : stream->writeUInt16(kReferenceTag) && stream->writeInt32(counting ? 0 : entry.ordinal);
    return good || fail(kResultStreamFailed);
}

bool FLumoraArchive::writeObjectRecord(CmObject* object) {
    if (!writing || !stream || result != kResultGood) return false;
    return counting ? countRecord(object) : writeRecord(object);
}

bool FLumoraArchive::countRecord(CmObject* object) {
    if (const FObjectEntry* known = findObjectEntry(object)) return writeTag(*known, false);
    const int32 mark = objects.size();
    auto* entry = new FObjectEntry(object, findClassEntry(object));
    objects.add(entry);
    if (!object) return writeTag(*entry, false);
    const int64 dataStart = stream->tell();
    if (!object->write(this)) {
        // Stored as null, without anything it met on the way, so that the
        // reader of the object around it finds a record where it expects one.
        dropObjectEntriesFrom(mark);
        stream->seek(dataStart, FStreamer::kSeekSet);
        return writeNilTag();
    }
    const int64 size = stream->tell() - dataStart;
    if (size > INT32_MAX) return fail(kResultNoObject);
    entry->size = int32(size);
    if (entry->classEntry->fixedSize < 0) entry->classEntry->fixedSize = entry->size;
    return writeTag(*entry, true);
}

bool FLumoraArchive::writeRecord(CmObject* object) {
    FObjectEntry* entry = findObjectEntry(object);
    // Left out in the counting pass.
    if (!entry) return writeNilTag();
    if (!object || entry->ordinal >= 0) return writeTag(*entry, false);
    // Ordinals count what the reader makes: objects written in full.
    entry->ordinal = nextOrdinal++;
    return writeTag(*entry, true) && (object->write(this) || fail(kResultNoObject));
}

int64 FLumoraArchive::countPass(const std::function<bool()>& body) {
    FStreamCounter counter;
    counter.byteOrder = baseStream->byteOrder;
    FStream* saved = stream;
    stream = &counter;
    counting = true;
    ++insideArchive;
    body();
    --insideArchive;
    writeHeader(0);
    counting = false;
    stream = saved;
    // Bytes a failed object wrote were taken back by moving the position.
    return counter.tell();
}

bool FLumoraArchive::writeWhole(const std::function<bool()>& body) {
    if (!writing || !stream || result != kResultGood) return false;
    const int64 totalSize = countPass(body);
    if (totalSize > INT32_MAX) return fail(kResultNoObject);
    if (!writeHeader(int32(totalSize))) return false;
    ++insideArchive;
    const bool written = body();
    --insideArchive;
    if (!written) return fail(kResultNoObject);
    return result == kResultGood;
}

bool FLumoraArchive::writeArchive(CmObject* object) {
    return writeWhole([&] { return writeObjectRecord(object); });
}

bool FLumoraArchive::writeStringArchive(const Orvanta::String& string) {
    return writeWhole([&] { return string.write(*this); });
}

bool FLumoraArchive::writeFrom(CmObject* object) {
    return object && writeWhole([&] { return object->write(this); });
}

int64 FLumoraArchive::measureData(CmObject* object) {
    if (!writing || !stream || !object) return 0;
    const int32 mark = objects.size();
    const int64 size = countPass([&] { return object->write(this); });
    dropObjectEntriesFrom(mark);
    return size;
}

int64 FLumoraArchive::measureRecord(CmObject* object) {
    if (!writing || !stream) return 0;
    const int32 mark = objects.size();
    const int64 size = countPass([&] { return writeObjectRecord(object); });
    dropObjectEntriesFrom(mark);
    return size;
}
