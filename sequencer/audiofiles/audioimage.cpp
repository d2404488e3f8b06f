// AudioImage: the entry blocks, computing them from the audio, the peak file
// (header, identity, naming, loading and saving) and the archive form.
#include "audiofiles/audioimage.h"

#include "audiofiles/audioaccessor.h"
#include "audiofiles/audiostream.h"
#include "base/cmtime.h"
#include "dialogs/uprogressdialog.h"
#include "files/ffiletype.h"
#include "files/fnfilesystem.h"
#include "files/fnpath.h"
#include "storage/farchive.h"
#include "storage/fstream.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

CM_DEFINE_CLASS(AudioImage)

// Entries are stored as raw host floats, as the files written on Intel machines hold them.
static_assert(std::endian::native == std::endian::little);

namespace {

constexpr int32 kPeakFileMode = 19;  // read and write, made when missing
constexpr uint16 kArchiveVersion = 200;
constexpr uint16 kArchiveFormat = 1;

void put16(uint8* at, uint16 value) {
    at[0] = uint8(value >> 8);
    at[1] = uint8(value);
}

void put32(uint8* at, uint32 value) {
    for (int i = 0; i < 4; ++i) at[i] = uint8(value >> (24 - 8 * i));
}

uint16 get16(const uint8* at) { return uint16(at[0] << 8 | at[1]); }

uint32 get32(const uint8* at) { return uint32(at[0]) << 24 | uint32(at[1]) << 16 | uint32(at[2]) << 8 | at[3]; }

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool equalIgnoringAsciiCase(const char* a, const char* b, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
        if (a[i] == 0) return true;
    }
    return true;
}

// The text without trailing "/" (the root keeps its own).
std::string withoutTrailingSlash(std::string text) {
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : withoutTrailingSlash(path.substr(0, slash + 1));
}

std::string lastComponent(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Cuts a name to limit bytes by removing bytes from the second on, at
// character boundaries so that the name stays valid UTF-8.
std::string cutName(const std::string& name, size_t limit) {
    if (name.size() <= limit) return name;
    size_t from = name.size() - (limit - 1);
    while (from < name.size() && (uint8(name[from]) & 0xC0) == 0x80) ++from;
    size_t first = 1;
    while (first < name.size() && (uint8(name[first]) & 0xC0) == 0x80) ++first;
    return name.substr(0, first) + name.substr(from);
}

}  // namespace

// ---- header ------------------------------------------------------------------------

void PeakHeader::toBytes(uint8 (&bytes)[kSize]) const {
    std::memcpy(bytes, magic, 4);
    put16(bytes + 4, format);
    put16(bytes + 6, uint16(version));
    put32(bytes + 8, dataOffset);
    put32(bytes + 12, uint32(channels));
    put32(bytes + 16, frames);
    put32(bytes + 20, uint32(framesPerPeak));
    put32(bytes + 24, reserved);
    put32(bytes + 28, locationHash);
    std::memcpy(bytes + 32, name, kNameSize);
    bytes[kSize - 1] = 0;
}

bool PeakHeader::fromBytes(const uint8* bytes, int64 size) {
    if (!bytes || size < kSize) return false;
    std::memcpy(magic, bytes, 4);
    format = get16(bytes + 4);
    version = int16(get16(bytes + 6));
    dataOffset = get32(bytes + 8);
    channels = int32(get32(bytes + 12));
    frames = get32(bytes + 16);
    framesPerPeak = int32(get32(bytes + 20));
    reserved = get32(bytes + 24);
    locationHash = get32(bytes + 28);
    std::memcpy(name, bytes + 32, kNameSize);
    name[kNameSize - 1] = 0;
    return true;
}

bool PeakHeader::isValid() const {
    return std::memcmp(magic, "PIFF", 4) == 0 && version <= kVersion && channels >= 1 &&
           framesPerPeak == kFramesPerPeak && format == kFormat;
}

bool PeakHeader::matches(const PeakHeader& stored, const PeakHeader& expected, bool strict) {
    const bool same = std::memcmp(stored.magic, expected.magic, 4) == 0 && stored.version == expected.version &&
                      stored.channels == expected.channels && stored.frames == expected.frames;
    if (!same || !strict) return same;
    return stored.locationHash == expected.locationHash && equalIgnoringAsciiCase(stored.name, expected.name, kNameSize);
}

// ---- identity and naming --------------------------------------------------------------

FFileType& AudioImage::fileType() {
    static FFileType type("Audio Image File", "PEAK", "peak", "peak", "application/x-vnd.Orvanta-Peak", nullptr);
    static const bool registered = (FFileType::registerType(&type), true);
    (void)registered;
    return type;
}

std::string AudioImage::fullPath(const FPath& path) {
    Orvanta::String text;
    path.getFullPath(text);
    return text.text() ? std::string(text.text()) : std::string();
}

uint32 AudioImage::hashPath(const char* text) {
    uint32 sum = 0, part = 0;
    for (const char* c = text; c && *c; ++c) {
        if (*c == '/') {
            sum += part;
            part = 0;
        } else {
            part = part * 2 + uint8(lowerAscii(*c));
        }
    }
    return sum + part;
}

void AudioImage::fillHeader(PeakHeader& header, AudioStream* stream, FPath* substitute) {
    header.init();
    FPath* path = substitute ? substitute : (stream ? stream->getPath() : nullptr);
    const std::string full = path ? fullPath(*path) : std::string();
    const std::string component = lastComponent(full);
    constexpr size_t kFits = PeakHeader::kNameSize - 1;
    if (full.size() <= kFits) {
        std::memcpy(header.name, full.data(), full.size());
    } else if (component.size() <= kFits) {
        std::memcpy(header.name, component.data(), component.size());
        header.locationHash = hashPath(full.substr(0, full.size() - component.size()).c_str());
    } else {
        header.locationHash = hashPath(full.c_str());
    }
    if (stream) {
        header.channels = stream->getChannelCount();
        header.frames = uint32(stream->getFrameCount());
    }
}

bool AudioImage::isForeignLocation(FPath* imageFolder, FPath* audioPath) {
    if (!imageFolder || !audioPath) return true;
    const std::string images = withoutTrailingSlash(fullPath(*imageFolder));
    const std::string audioFolder = folderOf(fullPath(*audioPath));
    if (audioFolder == images) return false;
    return !(lastComponent(audioFolder) == "Audio" && folderOf(audioFolder) == folderOf(images));
}

FPath* AudioImage::makeImagePath(AudioStream* stream, FPath* imageFolder, FPath* substitute) {
    FPath* audio = substitute;
    if (!audio && stream && stream->getPath() && stream->getPath()->isTypeOf(FNPath::kClassName)) audio = stream->getPath();
    if (!audio || !imageFolder) return nullptr;
    Orvanta::String base;
    if (!audio->getNameWithoutExtension(base, false)) base = audio->getName().text();
    std::string name = base.text() ? base.text() : "";
    if (!(stream && stream->getFlag0()) && isForeignLocation(imageFolder, audio)) {
        char number[16];
        std::snprintf(number, sizeof number, "%02lld", std::llabs(int64(int32(hashPath(fullPath(*audio).c_str())))));
        name += number;
    }
    auto* image = new FNPath(cutName(name, 1024).c_str(), *imageFolder, FPath::kFile);
    image->setFileType(fileType());
    image->appendTypeExtension(false);
    return image;
}

// ---- life ---------------------------------------------------------------------------

AudioImage::AudioImage(AudioStream* source, FPath* path, bool fromFile) {
    setStream(source);
    setImagePath(path);
    if (fromFile && stream && imagePath) {
        flags |= kFileBacked;
        load();
    }
}

AudioImage::~AudioImage() {
    setStream(nullptr);
    setImagePath(nullptr);
}

void AudioImage::setStream(AudioStream* source) {
    if (source) source->addRef();
    if (stream) stream->release();
    stream = source;
}

void AudioImage::setImagePath(FPath* path) {
    if (path) path->addRef();
    if (imagePath) imagePath->release();
    imagePath = path;
}

AudioImage::AudioImage(AudioStream* source, const AudioImage& image, int32 startFrame, int64 frameCount)
    : framesPerPeak(image.framesPerPeak) {
    setStream(source);
    const uint32 bytes = allocate(frameCount);
    const int32 channels = stream ? stream->getChannelCount() : 0;
    if (bytes == 0 || channels < 1 || startFrame < 0) return;
    AudioImageCursor from(const_cast<AudioImage&>(image)), to(*this);
    const uint32 offset = uint32(channels) * uint32(startFrame / framesPerPeak);
    uint32 copied = 0;
    for (; copied < bytes / sizeof(Entry) && offset + copied < image.entryCount; ++copied) {
        const float* entry = from.at(offset + copied);
        if (!entry || !to.at(copied)) break;
        to.set(copied, entry[0], entry[1]);
    }
    entryCount = copied;
    flags |= kModified;
}

bool AudioImage::write(FArchive* archive) const { return archive && archive->writeObject(imagePath); }

bool AudioImage::read(FArchive* archive) {
    if (!archive) return false;
    CmObject* path = archive->readObject(FNPath::kClassName);
    setImagePath(static_cast<FPath*>(path));
    if (path) {
        path->release();
        flags |= kFileBacked;
    }
    return true;
}

FFileSystem* AudioImage::fileSystem() { return FNFileSystem::instance(); }

// ---- entries ------------------------------------------------------------------------

uint32 AudioImage::bytesForFrames(int64 frames) const {
    if (frames < 0) frames = stream ? stream->getFrameCount() : 0;
    const int64 channels = stream ? stream->getChannelCount() : 0;
    if (frames <= 0 || channels <= 0 || framesPerPeak < 1) return 0;
    const uint64 peaks = uint64(frames + framesPerPeak - 1) / uint64(framesPerPeak);
    const uint64 bytes = peaks * uint64(channels) * sizeof(Entry);
    return bytes > std::numeric_limits<uint32>::max() ? 0 : uint32(bytes);
}

uint32 AudioImage::allocate(int64 frames) {
    const uint32 needed = bytesForFrames(frames);
    uint64 held = 0;
    size_t kept = 0;
    while (kept < blocks.size() && held < needed) held += blocks[kept++].getSize();
    blocks.resize(kept);
    while (held < needed) {
        const uint32 size = uint32(std::min<uint64>(kMaxBlockBytes, needed - held));
        Orvanta::Buffer block(size);
        if (block.getSize() != size) {
            blocks.clear();
            return 0;
        }
        blocks.push_back(std::move(block));
        held += size;
    }
    return needed;
}

const Orvanta::Buffer* AudioImage::blockOf(uint32 index, uint32& first) const {
    first = 0;
    for (const Orvanta::Buffer& block : blocks) {
        const uint32 count = block.getSize() / sizeof(Entry);
        if (index - first < count) return &block;
        first += count;
    }
    return nullptr;
}

const AudioImage::Entry* AudioImage::entryAt(uint32 index) const {
    uint32 first = 0;
    const Orvanta::Buffer* block = blockOf(index, first);
    return block ? reinterpret_cast<const Entry*>(block->getData()) + (index - first) : nullptr;
}

bool AudioImage::setEntry(uint32 index, float positive, float negative) {
    auto* entry = const_cast<Entry*>(entryAt(index));
    if (!entry) return false;
    *entry = {positive, negative};
    return true;
}

float* AudioImageCursor::at(uint32 index) {
    if (!block || index < first || index >= end) {
        uint32 start = 0;
        const Orvanta::Buffer* found = image->blockOf(index, start);
        if (!found) {
            block = nullptr;
            first = end = 0;
            return nullptr;
        }
        block = found->getData();
        first = start;
        end = start + found->getSize() / uint32(sizeof(AudioImage::Entry));
    }
    return reinterpret_cast<float*>(block + size_t(index - first) * sizeof(AudioImage::Entry));
}

void AudioImageCursor::set(uint32 index, float positive, float negative) {
    if (float* entry = at(index)) {
        entry[0] = positive;
        entry[1] = negative;
    }
}

bool AudioImage::isIncomplete() const {
    if (flags & kModified) return false;
    return uint64(entryCount) * sizeof(Entry) < bytesForFrames(-1);
}

// ---- computing ----------------------------------------------------------------------

namespace {

// Per channel, the largest sample above 0 and the largest magnitude of the others.
void takeMaxima(const float* frames, int32 count, int32 channels, std::vector<AudioImage::Entry>& maxima) {
    std::fill(maxima.begin(), maxima.end(), AudioImage::Entry{0.0f, 0.0f});
    for (int32 frame = 0; frame < count; ++frame) {
        for (int32 channel = 0; channel < channels; ++channel) {
            const float sample = frames[frame * channels + channel];
            AudioImage::Entry& peak = maxima[size_t(channel)];
            if (sample > 0.0f) {
                if (sample > peak.positive) peak.positive = sample;
            } else if (-sample > peak.negative) {
                peak.negative = -sample;
            }
        }
    }
}

// Scans of more audio bytes than this show a progress dialog when asked to.
constexpr int64 kDialogScanBytes = 2000000;
constexpr const char* kProgressTitle = "Update Image";

int32 clampedToInt32(int64 value) { return int32(std::min<int64>(value, std::numeric_limits<int32>::max())); }

// The progress of one scan: reported to the caller's hook, or else, when the
// caller wants progress shown and the scan is long, in a dialog of its own.
// Ends with the scan.
class ScanProgress {
public:
    ScanProgress(UProgressHook* hook, bool showDialog, int64 framesToScan, AudioStream* stream) : hook(hook) {
        if (hook) {
            hook->start();
            hook->setMinimum(0);
            hook->setMaximum(clampedToInt32(framesToScan));
            hook->setValue(0);
            hook->setText(kProgressTitle);
        } else if (showDialog && framesToScan * stream->getFrameSize() > kDialogScanBytes) {
            openDialog(framesToScan, stream->getPath());
        }
    }
    ScanProgress(const ScanProgress&) = delete;
    ScanProgress& operator=(const ScanProgress&) = delete;
    ~ScanProgress() {
        if (hook) hook->finish();
        if (dialog) dialog->close();
    }

    void report(int64 scanned) {
        if (hook) hook->setValue(clampedToInt32(scanned));
        if (dialog) dialog->setProgress(clampedToInt32(scanned));
    }

private:
    void openDialog(int64 framesToScan, FPath* audio) {
        dialog = new UProgressDialog(kProgressTitle, nullptr, 16);
        const std::string info = std::string("Updating Image on \"") + (audio ? audio->getName().text() : "") + "\"";
        dialog->setInfoText(info.c_str());
        dialog->setMinimum(0);
        dialog->setMaximum(clampedToInt32(framesToScan));
        dialog->setProgress(0);
        dialog->show();
    }

    UProgressHook* hook;
    UProgressDialog* dialog = nullptr;  // its close releases it
};

}  // namespace

bool AudioImage::compute(bool showProgress, int64 start, int64 length, bool* cancel, UProgressHook* progress) {
    if (!stream) return false;
    const int64 frames = stream->getFrameCount();
    if (entryCount == 0 && frames > 0) start = length = 0;
    AudioAccessor accessor(stream, AudioOpenMode::kParse, true);
    if (!accessor.isValid()) {
        flags |= kFailed;
        return false;
    }
    accessor.setSampleSize(32);
    accessor.setSampleFormat(AudioFormatCode::kFloat);
    accessor.setFrameFormat(AudioFormatCode::kInterleaved);
    const int64 aligned = start >= framesPerPeak ? start - start % framesPerPeak : 0;
    if (length > 0) length += start - aligned;
    start = aligned;
    if (accessor.seek(start) != start) {
        flags |= kFailed;
        return false;
    }
    flags |= kComputing;
    const int64 rest = std::max<int64>(0, frames - start);
    const int64 toScan = length > 0 ? std::min(rest, framesPerPeak - length % framesPerPeak + length) : rest;
    const int32 channels = int16(stream->getChannelCount());
    if (channels < 1 || allocate(-1) == 0) {
        flags &= ~kComputing;
        return toScan == 0;
    }
    uint32 next = uint32(channels * (start / framesPerPeak));
    std::vector<float> samples(size_t(channels) * kScanFrames);
    std::vector<Entry> maxima(static_cast<size_t>(channels));
    ScanProgress scanProgress(progress, showProgress, toScan, stream);
    AudioImageCursor cursor(*this);
    int64 scanned = 0;
    int32 got = 0;
    while (scanned < toScan) {
        got = accessor.read(int32(std::min<int64>(toScan - scanned, kScanFrames)), samples.data());
        if (got <= 0 || (cancel && *cancel)) break;
        for (int32 run = 0; run < got; run += framesPerPeak) {
            takeMaxima(samples.data() + size_t(run) * size_t(channels), std::min(framesPerPeak, got - run), channels, maxima);
            for (const Entry& peak : maxima) cursor.set(next++, peak.positive, peak.negative);
        }
        scanned += got;
        scanProgress.report(scanned);
    }
    flags &= ~kComputing;
    if (scanned >= toScan) {
        entryCount = std::max(entryCount, next);
        flags |= kModified;
        return true;
    }
    if (got < 0) {
        flags |= kFailed;
        return false;
    }
    return !(cancel && *cancel);
}

void AudioImage::reserve(int64 frames, uint32 granularity) {
    const uint64 unit = uint64(std::max(stream ? stream->getChannelCount() : 0, 1)) * granularity;
    const uint64 need = bytesForFrames(frames);
    const uint64 target = unit * ((need + 2 * unit / 3) / unit + 1);
    if (target > std::numeric_limits<uint32>::max()) return;
    std::erase_if(blocks, [](const Orvanta::Buffer& block) { return block.getSize() == 0; });
    uint64 held = 0;
    for (const Orvanta::Buffer& block : blocks) held += block.getSize();
    if (held >= target) return;
    const uint32 size = uint32(blocks.empty() ? target : std::max(unit, target - held));
    Orvanta::Buffer block(size);
    if (block.getSize() == size) blocks.push_back(std::move(block));
}

void AudioImage::appendEntries(const float* entries, uint32 count) {
    AudioImageCursor cursor(*this);
    for (uint32 i = 0; i < count && cursor.at(entryCount); ++i, ++entryCount)
        cursor.set(entryCount, entries[2 * i], entries[2 * i + 1]);
}

bool AudioImage::applyLengthChange(int64 position, int64 delta) {
    if (!stream) return false;
    if (entryCount == 0 && stream->getFrameCount() > 0) return compute(true, 0, 0, nullptr, nullptr);
    if (delta == 0) return true;
    const int32 channels = stream->getChannelCount();
    if (channels < 1 || position < 0) return false;
    const uint32 removed = delta < 0 ? std::min(entryCount, uint32(bytesForFrames(-delta) / sizeof(Entry))) : 0;
    const uint32 total = delta < 0 ? entryCount - removed : uint32(bytesForFrames(-1) / sizeof(Entry));
    if (total == entryCount) return false;
    const uint32 first = uint32(channels) * uint32(position / framesPerPeak);
    AudioImageCursor from(*this), to(*this);
    bool result = true;
    if (delta < 0) {
        for (uint32 i = first; i < total; ++i) {
            if (const float* entry = from.at(i + removed)) to.set(i, entry[0], entry[1]);
        }
        if (blocks.size() > 1) allocate(-1);
    } else {
        allocate(-1);
        const uint32 moved = total - entryCount;
        for (uint32 i = entryCount; i-- > first;) {
            if (const float* entry = from.at(i)) to.set(i + moved, entry[0], entry[1]);
        }
        result = compute(true, position, delta, nullptr, nullptr);
    }
    entryCount = total;
    flags |= kModified;
    return result;
}

bool AudioImage::ensure(bool showProgress, bool* cancel) {
    if (!stream || stream->getFlag0()) return false;
    if (!isIncomplete() || load()) return true;
    if (!compute(showProgress, 0, 0, cancel, nullptr) || (cancel && *cancel)) return false;
    saveAll();
    return true;
}

// ---- peak files ---------------------------------------------------------------------

bool AudioImage::readHeader(FPath* peakFile, PeakHeader& header) {
    FStream* in = peakFile ? fileSystem()->openStream(peakFile, FFileSystem::kModeRead, nullptr) : nullptr;
    if (!in) return false;
    uint8 bytes[PeakHeader::kSize];
    const bool read = in->readRaw(bytes, PeakHeader::kSize) == PeakHeader::kSize && header.fromBytes(bytes, PeakHeader::kSize);
    fileSystem()->closeStream(in);
    return read && header.isValid();
}

bool AudioImage::fileMatches(FPath* peakFile, AudioStream* stream, FPath* formerAudioPath) {
    PeakHeader stored;
    if (!stream || !readHeader(peakFile, stored)) return false;
    Orvanta::String folderText;
    peakFile->getFolder(folderText);
    FNPath folder(folderText.text(), FPath::kFolder);
    auto matchesFor = [&](FPath* audio) {
        PeakHeader expected;
        fillHeader(expected, stream, audio);
        return PeakHeader::matches(stored, expected, isForeignLocation(&folder, audio ? audio : stream->getPath()));
    };
    return matchesFor(nullptr) || (formerAudioPath && matchesFor(formerAudioPath));
}

AudioImage* AudioImage::open(AudioStream* stream, FPath* imageFolder, FPath* formerAudioPath) {
    FPath* current = makeImagePath(stream, imageFolder, nullptr);
    if (!current) return nullptr;
    AudioImage* image = nullptr;
    if (fileMatches(current, stream, nullptr)) {
        image = new AudioImage(stream, current, true);
    } else if (formerAudioPath) {
        FPath* former = makeImagePath(stream, imageFolder, formerAudioPath);
        if (former && fileMatches(former, stream, formerAudioPath)) {
            image = new AudioImage(stream, former, true);
            image->renameFile(current);
        }
        if (former) former->release();
    }
    current->release();
    return image;
}

bool AudioImage::isFileCurrent() {
    if (!imagePath || !fileSystem()->fileExists(imagePath)) {
        flags &= ~kFileBacked;
        return false;
    }
    flags |= kCheckingFile;
    CmTime peakTime, audioTime, created;
    FPath* audio = stream ? stream->getPath() : nullptr;
    if (audio && fileSystem()->getFileTimes(imagePath, &peakTime, &created) &&
        fileSystem()->getFileTimes(audio, &audioTime, &created) && audioTime.getSeconds() <= peakTime.getSeconds()) {
        flags &= ~kCheckingFile;
        return true;
    }
    return false;
}

bool AudioImage::readBlocks(FStream& in, uint32 bytes) {
    uint32 left = bytes;
    for (Orvanta::Buffer& block : blocks) {
        if (left == 0) break;
        const uint32 size = std::min(left, block.getSize());
        if (size == 0 || in.readRaw(block.getData(), size) != size) return false;
        left -= size;
    }
    return left == 0;
}

bool AudioImage::writeBlocks(FStream& out, uint32 bytes) const {
    uint32 left = bytes;
    for (const Orvanta::Buffer& block : blocks) {
        if (left == 0) break;
        const uint32 size = std::min(left, block.getSize());
        if (out.writeRaw(block.getData(), size) != size) return false;
        left -= size;
    }
    return left == 0;
}

bool AudioImage::load() {
    if (!(flags & kFileBacked) || !imagePath || !stream || !isFileCurrent()) return false;
    flags &= ~kFileBacked;
    FStream* in = fileSystem()->openStream(imagePath, FFileSystem::kModeRead, nullptr);
    if (!in) return false;
    uint8 bytes[PeakHeader::kSize];
    PeakHeader header;
    bool loaded = in->readRaw(bytes, PeakHeader::kSize) == PeakHeader::kSize &&
                  header.fromBytes(bytes, PeakHeader::kSize) && header.isValid();
    uint32 size = 0;
    if (loaded) {
        framesPerPeak = header.framesPerPeak;
        size = allocate(-1);
        loaded = size == 0 || (in->seek(header.dataOffset, FStream::kSeekSet) == int64(header.dataOffset) &&
                               readBlocks(*in, size));
    }
    fileSystem()->closeStream(in);
    if (!loaded) return false;
    entryCount = size / sizeof(Entry);
    flags |= kFileBacked;
    return true;
}

bool AudioImage::save(bool withData) {
    if (!imagePath || !stream || (withData && isIncomplete())) return false;
    FStream* out = nullptr;
    if (flags & kFileBacked) {
        if (!fileSystem()->fileExists(imagePath)) {
            flags &= ~kFileBacked;
            return false;
        }
        out = fileSystem()->openStream(imagePath, kPeakFileMode, nullptr);
    } else {
        out = fileSystem()->createFile(imagePath, kPeakFileMode, nullptr);
        withData = true;
    }
    if (!out) return false;
    flags &= ~kFromArchive;
    PeakHeader header;
    fillHeader(header, stream, nullptr);
    uint8 bytes[PeakHeader::kSize];
    header.toBytes(bytes);
    bool written = out->seek(0, FStream::kSeekSet) == 0 && out->writeRaw(bytes, PeakHeader::kSize) == PeakHeader::kSize;
    if (written && withData) {
        written = writeBlocks(*out, entryCount * uint32(sizeof(Entry)));
        if (written) flags &= ~kModified;
    }
    written = fileSystem()->closeStream(out) && written;
    if (written) flags |= kFileBacked;
    return written;
}

bool AudioImage::renameFile(FPath* newPath) {
    if (!imagePath || !newPath || !fileSystem()->rename(imagePath, newPath->getName().text())) return false;
    return saveHeader();
}

void AudioImage::followAudioName() {
    if (!imagePath || !stream) return;
    Orvanta::String folderText;
    imagePath->getFolder(folderText);
    FNPath folder(folderText.text(), FPath::kFolder);
    FPath* now = makeImagePath(stream, &folder, nullptr);
    if (!now) return;
    if (!now->isEqual(imagePath)) {
        const bool moveFile = (flags & kFileBacked) && !isIncomplete() && fileSystem()->fileExists(imagePath);
        if (!moveFile || !renameFile(now)) setImagePath(now);
    }
    now->release();
}

void AudioImage::clear(bool deleteFile) {
    if ((flags & kFileBacked) && deleteFile) {
        if (imagePath && fileSystem()->fileExists(imagePath)) fileSystem()->deleteFile(imagePath);
        flags &= ~kFileBacked;
    }
    if (flags & kComputing) return;
    blocks.clear();
    entryCount = 0;
    flags &= ~kModified;
}

// ---- project archives ---------------------------------------------------------------

bool AudioImage::writeData(FArchive* archive) const {
    FStream* out = archive ? archive->getStream() : nullptr;
    if (!out) return false;
    const uint32 bytes = entryCount * uint32(sizeof(Entry));
    const bool written = out->writeInt32(framesPerPeak) && out->writeInt16(int16(kArchiveVersion)) &&
                         out->writeInt16(int16(kArchiveFormat)) && out->writeInt32(int32(bytes)) &&
                         writeBlocks(*out, bytes);
    return written && archive->getResult() == FArchive::kResultGood;
}

bool AudioImage::readData(FArchive* archive) {
    FStream* in = archive ? archive->getStream() : nullptr;
    if (!in || !stream) return false;
    int32 peakSize = 0, bytes = 0;
    int16 version = 0, format = 0;
    if (!in->readInt32(peakSize) || !in->readInt16(version) || !in->readInt16(format) || !in->readInt32(bytes))
        return false;
    if (peakSize != PeakHeader::kFramesPerPeak || uint16(version) != kArchiveVersion || uint16(format) != kArchiveFormat)
        return false;
    framesPerPeak = peakSize;
    if (bytes < 0 || uint32(bytes) != bytesForFrames(-1) || allocate(-1) != uint32(bytes) || !readBlocks(*in, uint32(bytes)))
        return false;
    entryCount = uint32(bytes) / sizeof(Entry);
    flags = kFromArchive;
    return archive->getResult() == FArchive::kResultGood;
}

// ---- the live image -----------------------------------------------------------------

AudioImageBuilder::AudioImageBuilder(AudioImage& target)
    : image(target),
      channels(std::max(target.getStream() ? target.getStream()->getChannelCount() : 0, 0)),
      positive(size_t(channels)),
      negative(size_t(channels)) {}

void AudioImageBuilder::startLive() {
    image.reserve(0, kGranularity);
    ring.setSize(uint32(channels) * kRingFrames);
    ring.resetFill();
    readPosition = wrapEnd = 0;
    framesSinceWrap = 0;
}

int32 AudioImageBuilder::accumulatePeaks(const float* samples, int32 frames, float* out) {
    const int32 perPeak = image.getFramesPerPeak();
    int32 peaks = 0;
    for (int32 frame = 0; frame < frames; ++frame) {
        if (framesInPeak == 0) {
            std::fill(positive.begin(), positive.end(), 0.0f);
            std::fill(negative.begin(), negative.end(), 0.0f);
        }
        ++framesInPeak;
        for (int32 channel = 0; channel < channels; ++channel) {
            const float sample = samples[frame * channels + channel];
            if (sample > 0.0f) {
                if (sample > positive[size_t(channel)]) positive[size_t(channel)] = sample;
            } else if (-sample > negative[size_t(channel)]) {
                negative[size_t(channel)] = -sample;
            }
        }
        if (framesInPeak == perPeak) {
            framesInPeak = 0;
            for (int32 channel = 0; channel < channels; ++channel) {
                *out++ = positive[size_t(channel)];
                *out++ = negative[size_t(channel)];
            }
            ++peaks;
        }
    }
    return peaks;
}

bool AudioImageBuilder::addSamples(const float* samples, int32 frames) {
    if (stopped) return false;
    if (!samples || frames < 1 || channels < 1) return true;
    framesAdded += frames;
    framesSinceWrap += frames;
    const uint32 entryBytes = uint32(channels) * uint32(sizeof(AudioImage::Entry));
    uint64 need = image.bytesForFrames(framesSinceWrap) + uint64(channels) * 16;
    const uint32 fill = ring.getFillSize();
    // Entries behind the read position not yet transferred, and whether
    // some of them lie before it since the ring wrapped.
    const bool unread = fill != readPosition;
    const bool wrapPending = fill < readPosition;
    uint32 write = fill;
    const bool wraps = need >= ring.getSize();
    if (wraps) {
        framesSinceWrap = frames;
        need = image.bytesForFrames(frames) + uint64(channels) * 8;
        write = 0;
    }
    // The peaks this call can complete must fit behind the write position,
    // and never land on entries not yet transferred.
    const uint64 bytes = uint64((framesInPeak + int64(frames)) / image.getFramesPerPeak()) * entryBytes;
    const uint64 reach = write + std::max<uint64>(need, bytes);
    const bool overrun = wraps ? wrapPending || (unread && reach >= readPosition) : wrapPending && reach >= readPosition;
    if (ring.getSize() == 0 || overrun || write + bytes > ring.getSize()) {
        stopped = true;
        return false;
    }
    const int32 peaks = accumulatePeaks(samples, frames, reinterpret_cast<float*>(ring.getData() + write));
    if (wraps) wrapEnd = fill;
    ring.setFillSize(write + uint32(peaks) * entryBytes);
    return true;
}

void AudioImageBuilder::appendRing(uint32 from, uint32 to) {
    if (to > from) image.appendEntries(reinterpret_cast<const float*>(ring.getData() + from), (to - from) / 8);
}

void AudioImageBuilder::transfer() {
    if (stopped) return;
    image.reserve(framesAdded, kGranularity);
    const uint32 fill = ring.getFillSize();
    if (fill == readPosition) return;
    if (fill < readPosition) {
        appendRing(readPosition, wrapEnd);
        readPosition = 0;
        if (fill == 0) return;
    }
    appendRing(readPosition, fill);
    readPosition = fill;
}

int64 AudioImageBuilder::getFramesCovered() const {
    return int64(image.getEntryCount()) * image.getFramesPerPeak() / std::max(channels, 1);
}

bool AudioImageBuilder::finish() {
    AudioStream* stream = image.getStream();
    if (framesAdded == 0 || stopped || !stream) return false;
    const int64 covered = getFramesCovered();
    if (covered >= stream->getFrameCount()) return true;
    if (image.compute(false, covered, 0, nullptr, nullptr)) return true;
    image.entryCount = uint32(int64(channels) * framesAdded / image.getFramesPerPeak());
    image.flags &= ~AudioImage::kFailed;
    return false;
}
