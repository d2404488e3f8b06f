// AudioCluster: persistence, validity, the range edits on the time line,
// takes, playback segments and the purge of unused files.
#include "audiofiles/audiocluster.h"

#include "audiofiles/audioaccessor.h"
#include "audiofiles/audioclusteraccessstream.h"
#include "audiofiles/audiofile.h"
#include "base/cmcontainer.h"
#include "base/fattributes.h"
#include "files/fpath.h"
#include "storage/farchive.h"
#include "transport/ttime.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

CM_DEFINE_CLASS(AudioCluster)

namespace {

// Constant-initialised, so that makers registered by static initialisers of
// other libraries are never overwritten.
AudioCluster::PlaybackSegmentMaker playbackSegmentMaker = nullptr;

constexpr const char* kSubstreamsKey = "Substreams";
constexpr const char* kSegmentsKey = "Segments";

AudioFile* asAudioFile(CmObject* object) {
    return object && object->isTypeOf(AudioFile::kClassName) ? static_cast<AudioFile*>(object) : nullptr;
}

template <class Visit>
void forEachElement(const CmLinkedList& list, Visit visit) {
    CmIterator* iterator = list.newIterator();
    while (!iterator->isDone()) {
        if (!visit(iterator->next())) break;
    }
    delete iterator;
}


// A name cut before its trailing decimal digits, and their value (-1 without
// digits). The value saturates rather than overflow.
struct NumberedName {
    std::string base;
    int64 number = -1;
};

NumberedName splitTrailingNumber(const std::string& name) {
    size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
    NumberedName split{name.substr(0, digits), -1};
    if (digits == name.size()) return split;
    constexpr int64 limit = std::numeric_limits<int32>::max() - 1;
    split.number = 0;
    for (size_t i = digits; i < name.size(); ++i) split.number = std::min(limit, split.number * 10 + (name[i] - '0'));
    return split;
}

std::string nameWithoutExtension(const FPath& path) {
    Orvanta::String text;
    if (!path.getNameWithoutExtension(text, false)) return std::string(path.getName().text());
    return std::string(text.text());
}

}  // namespace

// ---- life ---------------------------------------------------------------------------

AudioCluster::AudioCluster() {
    substreams.setOwnership(CmContainer::kRetained);
    segments.setOwnership(CmContainer::kOwned);
}

AudioCluster::AudioCluster(FPath* path, bool created) : AudioCluster() {
    auto* file = new AudioFile(path, created);
    substreams.add(file);
    file->release();
    segments.add(new AClusterSegment(file, 0, 0, file->getFrameCount()));
}

AudioCluster::AudioCluster(AudioStream* stream) : AudioCluster() {
    if (!stream) return;
    substreams.add(stream);
    segments.add(new AClusterSegment(stream, 0, 0, stream->getFrameCount()));
}

AudioCluster::AudioCluster(const AudioCluster& other)
    : AudioStream(other), substreams(other.substreams), segments(other.segments) {}

AudioCluster::~AudioCluster() { clear(); }

// ---- substreams ---------------------------------------------------------------------

AudioStream* AudioCluster::mainSubstream() const { return static_cast<AudioStream*>(substreams.at(0)); }

AudioStream* AudioCluster::getAudioFile() { return asAudioFile(mainSubstream()); }

bool AudioCluster::moveSubstreamToFront(AudioStream* stream) {
    if (!stream || !substreams.contains(stream)) return false;
    stream->addRef();
    substreams.remove(stream);
    substreams.prepend(stream);
    stream->release();
    return true;
}

void AudioCluster::adoptSubstream(AudioStream* stream) {
    if (stream && !substreams.contains(stream)) substreams.add(stream);
}

int32 AudioCluster::countFiles() const {
    int32 files = 0;
    forEachElement(substreams, [&](CmObject* element) {
        files += asAudioFile(element) != nullptr;
        return true;
    });
    return files;
}

AudioFile* AudioCluster::fileAt(int32 index) const {
    AudioFile* found = nullptr;
    forEachElement(substreams, [&](CmObject* element) {
        AudioFile* file = asAudioFile(element);
        if (file && index-- == 0) found = file;
        return found == nullptr;
    });
    return found;
}

bool AudioCluster::isUsedBySegment(const AudioStream* stream) const {
    bool used = false;
    forEachElement(segments, [&](CmObject* element) {
        used = static_cast<AClusterSegment*>(element)->getStream() == stream;
        return !used;
    });
    return used;
}

// ---- segments -----------------------------------------------------------------------

AClusterSegment* AudioCluster::segmentAt(int32 index) const {
    return static_cast<AClusterSegment*>(segments.at(index));
}

AClusterSegment* AudioCluster::lastSegment() const { return segmentAt(segments.size() - 1); }

void AudioCluster::appendSegment(AClusterSegment* segment) { segments.add(segment); }

void AudioCluster::removeLastSegment() {
    if (CmObject* last = segments.removeLast()) last->release();
}

std::vector<AClusterSegment*> AudioCluster::segmentList() const {
    std::vector<AClusterSegment*> list;
    list.reserve(size_t(segments.size()));
    forEachElement(segments, [&](CmObject* element) {
        list.push_back(static_cast<AClusterSegment*>(element));
        return true;
    });
    return list;
}

std::vector<AClusterSegment*> AudioCluster::takeSegments() {
    std::vector<AClusterSegment*> list;
    list.reserve(size_t(segments.size()));
    while (CmObject* element = segments.removeFirst()) list.push_back(static_cast<AClusterSegment*>(element));
    return list;
}

void AudioCluster::putSegments(const std::vector<AClusterSegment*>& list) {
    for (AClusterSegment* segment : list) segments.add(segment);
}

AClusterSegment* AudioCluster::findStreamSegment(int64 position) const {
    for (AClusterSegment* segment : segmentList()) {
        const bool before = position > 0 && segment->getLastFrame() < position;
        if (!before && segment->getStream()) return segment;
    }
    return nullptr;
}

AClusterSegment* AudioCluster::nextStreamSegment(const AClusterSegment* segment) const {
    bool passed = false;
    for (AClusterSegment* candidate : segmentList()) {
        if (passed && candidate->getStream()) return candidate;
        passed = passed || candidate == segment;
    }
    return nullptr;
}

void AudioCluster::collectSegments(CmContainer* container, int64 firstFrame, int64 lastFrame) const {
    if (!container) return;
    for (AClusterSegment* segment : segmentList()) {
        if (segment->getStart() > lastFrame) break;
        if (segment->getEnd() > firstFrame) container->add(segment);
    }
}

// ---- format: the main substream's ---------------------------------------------------

FPath* AudioCluster::getPath() const {
    AudioStream* main = mainSubstream();
    return main ? main->getPath() : nullptr;
}

template <class Answer>
Answer AudioCluster::mainAnswer(Answer (AudioStream::*query)(), Answer without) const {
    AudioStream* main = mainSubstream();
    return main ? (main->*query)() : without;
}

// Without a substream: the base stream's answers for one channel.
int32 AudioCluster::getFrameFormat() { return mainAnswer(&AudioStream::getFrameFormat, AudioFormatCode::kInterleaved); }
int32 AudioCluster::getFrameSize() { return mainAnswer(&AudioStream::getFrameSize, 0); }
int32 AudioCluster::getByteOrder() { return mainAnswer(&AudioStream::getByteOrder, int32(AudioFormatCode::kLittleEndian)); }
int32 AudioCluster::getChannelCount() { return mainAnswer(&AudioStream::getChannelCount, 1); }
float AudioCluster::getSampleRate() { return mainAnswer(&AudioStream::getSampleRate, 1.0f); }
int32 AudioCluster::getSampleFormat() { return mainAnswer(&AudioStream::getSampleFormat, AudioFormatCode::kSignedInt); }
int32 AudioCluster::getSampleSize() { return mainAnswer(&AudioStream::getSampleSize, 0); }

bool AudioCluster::getChannelList(ASpeakerArrangement& arrangement) {
    AudioStream* main = mainSubstream();
    return main ? main->getChannelList(arrangement) : AudioStream::getChannelList(arrangement);
}

int64 AudioCluster::getFrameCount() {
    int64 frames = 0;
    forEachElement(segments, [&](CmObject* element) {
        frames += static_cast<AClusterSegment*>(element)->getLength();
        return true;
    });
    return frames;
}

void AudioCluster::setFlag0(bool state) {
    if (AudioStream* file = getAudioFile()) file->setFlag0(state);
}

bool AudioCluster::getFlag0() {
    AudioStream* file = getAudioFile();
    return file && file->getFlag0();
}

bool AudioCluster::deleteFile() {
    bool deleted = true;
    forEachElement(substreams, [&](CmObject* element) {
        if (AudioFile* file = asAudioFile(element)) deleted = file->deleteFile() && deleted;
        return true;
    });
    return deleted;
}

bool AudioCluster::isReadOnly() {
    if (segments.size() > 1) return true;
    AudioStream* file = getAudioFile();
    return file && file->isReadOnly();
}

// ---- access ------------------------------------------------------------------------

AudioAccessStream* AudioCluster::newAccessStream(int32 mode) {
    AudioStream* main = mainSubstream();
    if (!main || substreams.size() > 1) return nullptr;
    AudioAccessStream* access = main->newAccessStream(mode);
    if (!access) return nullptr;
    auto* accessor = new AudioAccessor(access, true, true);
    return new AudioClusterAccessStream(this, accessor);
}

AudioAccessStream* AudioCluster::openAccessStream(int32 mode) {
    auto* access = new AudioClusterAccessStream(this, mode);
    if (access->hasAccessors()) return access;
    AudioAccessStream::release(access);
    return nullptr;
}

// ---- validity and paths -------------------------------------------------------------

bool AudioCluster::repairSegmentsOf(AudioStream* stream) {
    const bool single = segments.size() == 1;
    bool sound = true;
    forEachElement(segments, [&](CmObject* element) {
        auto* segment = static_cast<AClusterSegment*>(element);
        AudioStream* source = segment->getStream();
        if (!source || (stream && source != stream)) return true;
        const int64 frames = source->getFrameCount();
        if (segment->getOffset() + segment->getLength() <= frames) return true;
        if (!single) return sound = false;
        const int64 rest = frames - segment->getOffset();
        if (rest < 0) return sound = false;
        segment->setLength(rest);
        return true;
    });
    return sound;
}

bool AudioCluster::isValid() {
    const bool only = substreams.size() == 1;
    bool valid = true;
    forEachElement(substreams, [&](CmObject* element) {
        auto* stream = static_cast<AudioStream*>(element);
        if (!stream->isValid() && (only || isUsedBySegment(stream))) valid = false;
        return valid;
    });
    return valid && repairSegmentsOf(nullptr);
}

bool AudioCluster::validateFile(int32 index) {
    AudioFile* file = fileAt(index);
    return file && file->isValid() && repairSegmentsOf(file);
}

bool AudioCluster::isPlainFile() {
    AudioStream* file = getAudioFile();
    if (segments.size() > 1) return false;
    AClusterSegment* segment = segmentAt(0);
    if (!segment) return !file || file->getFrameCount() == 0;
    if (!file) return true;
    return segment->getStream() == file && segment->getOffset() == 0 &&
           segment->getLength() == file->getFrameCount();
}

bool AudioCluster::syncLengthToFile() {
    AudioStream* file = getAudioFile();
    AClusterSegment* first = segmentAt(0);
    if (!file || !first) return false;
    const int64 frames = file->getFrameCount();
    if (first->getLength() == frames) return false;
    first->setLength(frames);
    return true;
}

bool AudioCluster::setPath(FPath* path) {
    AudioStream* file = getAudioFile();
    if (!file) return true;
    const bool missingPlainFile = isPlainFile() && !file->isValid();
    file->setPath(path);
    if (missingPlainFile && file->isValid()) {
        if (AClusterSegment* first = segmentAt(0)) first->setLength(file->getFrameCount());
    }
    return true;
}

// ---- persistence --------------------------------------------------------------------

bool AudioCluster::write(FArchive* archive) const {
    if (!archive || !AudioStream::write(archive)) return false;
    AudioStream* file = asAudioFile(mainSubstream());
    archive->writeObject(file ? file->getPath() : nullptr);
    substreams.write(archive);
    segments.write(archive);
    return archive->getResult() == FArchive::kResultGood;
}

bool AudioCluster::read(FArchive* archive) {
    if (!archive) return false;
    clear();
    discardFiles = false;
    if (CmObject* path = archive->readObject("FPath")) path->release();
    substreams.setOwnership(CmContainer::kRetained);
    segments.setOwnership(CmContainer::kOwned);
    const bool complete = substreams.read(archive) && segments.read(archive);
    AudioStream::read(archive);
    return finishRestore() && complete && archive->getResult() == FArchive::kResultGood;
}

bool AudioCluster::storeAttributes(FAttributes* attributes) const {
    if (!attributes || !AudioStream::storeAttributes(attributes)) return false;
    forEachElement(substreams, [&](CmObject* element) { return attributes->queueObject(kSubstreamsKey, element, false); });
    forEachElement(segments, [&](CmObject* element) { return attributes->queueObjectAttributes(kSegmentsKey, element); });
    return true;
}

bool AudioCluster::restoreAttributes(FAttributes* attributes) {
    if (!attributes || !AudioStream::restoreAttributes(attributes)) return false;
    substreams.setOwnership(CmContainer::kPointed);
    for (int32 i = attributes->queueItemCount(kSubstreamsKey); i > 0; --i) {
        if (CmObject* stream = attributes->unqueueObject(kSubstreamsKey, AudioStream::kClassName)) substreams.add(stream);
    }
    substreams.setOwnership(CmContainer::kRetained);
    bool complete = true;
    for (int32 i = attributes->queueItemCount(kSegmentsKey); i > 0 && complete; --i) {
        AClusterSegment read;
        complete = attributes->unqueueObjectAttributes(kSegmentsKey, &read);
        // The stream lives in the list until this call ends: adopt it now.
        if (complete) adoptSubstream(read.getStream());
        if (complete) segments.add(read.clone());
    }
    return finishRestore() && complete;
}

bool AudioCluster::finishRestore() {
    substreams.setOwnership(CmContainer::kRetained);
    segments.setOwnership(CmContainer::kOwned);
    bool sound = true;
    forEachElement(substreams, [&](CmObject* element) { return sound = element->isTypeOf(AudioStream::kClassName); });
    int64 expectedStart = 0;
    forEachElement(segments, [&](CmObject* element) {
        sound = sound && element->isTypeOf(AClusterSegment::kClassName);
        if (!sound) return false;
        auto* segment = static_cast<AClusterSegment*>(element);
        sound = segment->getStart() == expectedStart && segment->getLength() >= 0 && segment->getOffset() >= 0 &&
                segment->getLength() <= std::numeric_limits<int64>::max() - expectedStart;
        if (sound) {
            adoptSubstream(segment->getStream());
            expectedStart = segment->getEnd();
        }
        return sound;
    });
    if (!sound) {
        // Nothing of a broken cluster is kept, and no file is deleted for it.
        segments.removeAll();
        substreams.removeAll();
    }
    return sound;
}

// ---- comparing ----------------------------------------------------------------------

bool AudioCluster::isEqual(const CmObject* other) const {
    if (!other || !other->isTypeOf(kClassName)) return false;
    auto* self = const_cast<AudioCluster*>(this);
    return rangeEquals(static_cast<const AudioCluster*>(other), 0, self->getFrameCount(), false);
}

bool AudioCluster::rangeEquals(const AudioCluster* other, int64 start, int64 length, bool sameStreams) const {
    if (!other) return false;
    if (start < 0) {
        length += start;
        if (length <= 0) return true;
        start = 0;
    }
    const std::vector<AClusterSegment*> mine = segmentList(), theirs = other->segmentList();
    auto firstFrom = [start](const std::vector<AClusterSegment*>& list) {
        return std::find_if(list.begin(), list.end(), [start](AClusterSegment* s) { return s->getLastFrame() >= start; });
    };
    auto a = firstFrom(mine), b = firstFrom(theirs);
    int64 passedA = 0, passedB = 0;
    for (; a != mine.end() && b != theirs.end(); ++a, ++b) {
        AudioStream* streamA = (*a)->getStream();
        AudioStream* streamB = (*b)->getStream();
        const bool sameSource = streamA == streamB ||
                                (!sameStreams && streamA && streamB && streamA->isEqual(streamB));
        if (!sameSource) return false;
        const int64 positionA = start + passedA, positionB = start + passedB;
        if ((*a)->sourceFrameAt(positionA) != (*b)->sourceFrameAt(positionB)) return false;
        passedA += (*a)->getEnd() - positionA;
        passedB += (*b)->getEnd() - positionB;
        if (passedA >= length && passedB >= length) return true;
    }
    return a == mine.end() && b == theirs.end();
}

// ---- range edits --------------------------------------------------------------------

void AudioCluster::mergeSegments() {
    std::vector<AClusterSegment*> kept;
    for (AClusterSegment* segment : takeSegments()) {
        AClusterSegment* previous = kept.empty() ? nullptr : kept.back();
        const bool continues =
            previous && segment->getStream() == previous->getStream() &&
            (segment->isSilent() || segment->getOffset() == previous->getOffset() + previous->getLength());
        if (segment->getLength() <= 0 || continues) {
            if (continues) previous->setLength(previous->getLength() + segment->getLength());
            segment->release();
        } else {
            kept.push_back(segment);
        }
    }
    putSegments(kept);
}

AudioCluster* AudioCluster::createRangeCluster(int64 start, int64 length) const {
    auto* range = new AudioCluster;
    range->adoptSubstream(mainSubstream());
    int64 leading = 0;
    if (start < 0) {
        leading = -start;
        range->segments.add(new AClusterSegment(nullptr, 0, 0, leading));
        length -= leading;
        start = 0;
    }
    int64 taken = 0;
    for (AClusterSegment* segment : segmentList()) {
        if (length - taken <= 0) break;
        if (segment->getLastFrame() < start) continue;
        const int64 skip = start + taken - segment->getStart();
        const int64 n = std::min(segment->getLength() - skip, length - taken);
        if (n > 0) {
            range->segments.add(new AClusterSegment(segment->getStream(), segment->getOffset() + skip, leading + taken, n));
            range->adoptSubstream(segment->getStream());
            taken += n;
        }
    }
    if (range->segments.size() > 0) return range;
    range->release();
    return nullptr;
}

bool AudioCluster::removeRange(int64 start, int64 length) {
    if (length < 0) return false;
    if (start < 0) {
        // Only frames of the cluster can go.
        length = std::max<int64>(0, length + start);
        start = 0;
    }
    if (start == 0 && length >= getFrameCount()) {
        segments.removeAll();
        segments.add(new AClusterSegment);
        return true;
    }
    const int64 end = start + length;
    std::vector<AClusterSegment*> kept;
    for (AClusterSegment* segment : takeSegments()) {
        const int64 from = segment->getStart(), to = segment->getEnd();
        if (to <= start) {
            kept.push_back(segment);
        } else if (from >= end) {
            segment->shift(-length);
            kept.push_back(segment);
        } else if (from >= start && to <= end) {
            segment->release();  // covered
        } else {
            // Overlapping one end of the range, or holding it inside: keep the
            // head before start and the tail after end.
            const AClusterSegment range(nullptr, 0, start, length);
            if (from < start) kept.push_back(range.headOf(*segment));
            if (to > end) {
                AClusterSegment* tail = range.tailOf(*segment);
                tail->shift(-length);
                kept.push_back(tail);
            }
            segment->release();
        }
    }
    putSegments(kept);
    mergeSegments();
    return true;
}

std::vector<AClusterSegment*> AudioCluster::segmentsToInsert(int64 position, int64 length, AudioStream* stream,
                                                             std::vector<AudioStream*>& sources) const {
    std::vector<AClusterSegment*> inserted;
    if (!stream) {
        inserted.push_back(new AClusterSegment(nullptr, 0, position, length));
        return inserted;
    }
    if (!stream->isTypeOf(kClassName)) {
        inserted.push_back(new AClusterSegment(stream, 0, position, length));
        sources.push_back(stream);
        return inserted;
    }
    int64 covered = 0;
    for (AClusterSegment* segment : static_cast<AudioCluster*>(stream)->segmentList()) {
        if (covered >= length) break;
        const int64 n = std::min(segment->getLength(), length - covered);
        inserted.push_back(new AClusterSegment(segment->getStream(), segment->getOffset(), position + covered, n));
        if (segment->getStream()) sources.push_back(segment->getStream());
        covered += n;
    }
    return inserted;
}

bool AudioCluster::insertRange(int64 position, int64 length, AudioStream* stream) {
    if (position < 0 || length < 0 || (stream && stream->getFrameCount() < length)) return false;
    std::vector<AClusterSegment*> list = segmentList();
    const int64 frames = getFrameCount();
    size_t at = list.size();
    AClusterSegment* split = nullptr;
    if (!list.empty() && position < frames) {
        if (position == 0) {
            at = 0;
        } else {
            auto found = std::find_if(list.begin(), list.end(), [position](AClusterSegment* s) {
                return s->getEnd() == position || (s->getStart() < position && position < s->getEnd());
            });
            if (found == list.end()) return false;  // a gap, or before the start
            at = size_t(found - list.begin()) + 1;
            if ((*found)->getEnd() != position) split = *found;
        }
    }
    std::vector<AudioStream*> sources;
    std::vector<AClusterSegment*> inserted = segmentsToInsert(position, length, stream, sources);
    for (AudioStream* source : sources) adoptSubstream(source);

    std::vector<AClusterSegment*> result = takeSegments();
    if (at == result.size() && position > frames) {
        inserted.insert(inserted.begin(), new AClusterSegment(nullptr, 0, frames, position - frames));
    }
    for (size_t i = at; i < result.size(); ++i) result[i]->shift(length);
    if (split) {
        const AClusterSegment point(nullptr, 0, position, 0);
        AClusterSegment* tail = point.tailOf(*split);
        tail->shift(length);
        point.clipBefore(*split);
        inserted.push_back(tail);
    }
    result.insert(result.begin() + std::ptrdiff_t(at), inserted.begin(), inserted.end());
    putSegments(result);
    mergeSegments();
    return true;
}

bool AudioCluster::replaceRange(int64 position, int64 length, AudioStream* stream) {
    return removeRange(position, length) && insertRange(position, length, stream);
}

AudioCluster* AudioCluster::cutToSilence(int64 start, int64 length) {
    AudioCluster* extracted = createRangeCluster(start, length);
    if (!extracted) return nullptr;
    AudioCluster silence;
    silence.adoptSubstream(mainSubstream());
    silence.segments.add(new AClusterSegment(nullptr, 0, 0, length));
    if (replaceRange(start, length, &silence)) return extracted;
    extracted->release();
    return nullptr;
}

// ---- takes and playback -------------------------------------------------------------

AudioCluster* AudioCluster::createTakeCluster(FPath* folder) const {
    FPath* path = getPath();
    if (!path || (folder && !folder->isFolder())) return nullptr;
    auto* takePath = static_cast<FPath*>(folder ? folder->clone() : path->clone());
    if (!takePath) return nullptr;
    if (folder) takePath->descend(path->getName().text(), FPath::kFile);
    const NumberedName own = splitTrailingNumber(nameWithoutExtension(*takePath));
    int64 number = own.number + 1;
    if (own.number < 0) number = 1;
    forEachElement(substreams, [&](CmObject* element) {
        AudioFile* file = asAudioFile(element);
        FPath* filePath = file ? file->getPath() : nullptr;
        if (!filePath || (folder && !filePath->isInside(folder))) return true;
        const NumberedName taken = splitTrailingNumber(nameWithoutExtension(*filePath));
        if (taken.base == own.base) number = std::max(number, std::max<int64>(taken.number, 0) + 1);
        return true;
    });
    char name[1024];
    std::snprintf(name, sizeof name, "%s%d", own.base.c_str(), int32(number));
    takePath->setName(name);
    takePath->setFileType(path->getFileType());
    takePath->appendTypeExtension(true);
    takePath->makeUnique();

    auto* take = new AudioCluster(takePath, true);
    takePath->release();
    if (AudioFile* file = asAudioFile(take->mainSubstream())) file->copyFormatFrom(mainSubstream(), false);
    if (AClusterSegment* first = take->segmentAt(0)) first->setLength(0);
    return take;
}

void AudioCluster::setPlaybackSegmentMaker(PlaybackSegmentMaker maker) { playbackSegmentMaker = maker; }

void AudioCluster::collectPlaybackSegments(CmContainer* list, int64 start, int64 length) const {
    if (!list) return;
    list->setOwnership(CmContainer::kRetained);
    auto* self = const_cast<AudioCluster*>(this);
    const TTimeDomain frames = TTimeDomain::samples(self->getSampleRate());
    const TTimeDomain seconds = TTimeDomain::seconds();
    auto inSeconds = [&](int64 value) { return TTime(double(value), frames).valueIn(seconds); };
    const int64 end = start + length;
    int64 running = 0;
    for (AClusterSegment* segment : segmentList()) {
        const int64 from = std::max(start, segment->getStart());
        const int64 n = std::min(end, segment->getEnd()) - from;
        if (n <= 0) continue;
        if (segment->getStream() && playbackSegmentMaker) {
            CmObject* event = playbackSegmentMaker(segment->getStream(), inSeconds(running),
                                                   inSeconds(segment->sourceFrameAt(from)), inSeconds(running + n));
            if (event) {
                list->add(event);
                event->release();
            }
        }
        running += n;
    }
}

// ---- purge --------------------------------------------------------------------------

void AudioCluster::purgeSubstreams() {
    std::vector<AudioFile*> unused;
    AudioStream* main = mainSubstream();
    forEachElement(substreams, [&](CmObject* element) {
        AudioFile* file = asAudioFile(element);
        if (file && file != main && (discardFiles || !isUsedBySegment(file))) unused.push_back(file);
        return true;
    });
    for (AudioFile* file : unused) {
        if (file->getRefCount() == 1 && (file->getFlags() & AudioStream::kChanged)) file->deleteFile();
        // Segments never keep a stream the cluster no longer holds.
        forEachElement(segments, [file](CmObject* element) {
            auto* segment = static_cast<AClusterSegment*>(element);
            if (segment->getStream() == file) segment->setStream(nullptr);
            return true;
        });
        substreams.remove(file);
    }
}

void AudioCluster::clear() {
    purgeSubstreams();
    segments.removeAll();
    substreams.removeAll();
}

void AudioCluster::assign(const AudioCluster& other) {
    if (&other == this) return;
    clear();
    setPath(other.getPath());
    segments.addAll(&other.segments);
    substreams.addAll(&other.substreams);
}
