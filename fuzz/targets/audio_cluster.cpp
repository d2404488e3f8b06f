// An audio cluster read from project bytes: whatever the archive holds, the
// cluster either refuses it or comes out whole (its time line starts at 0,
// runs on without gaps or negative lengths, and names only streams it holds),
// and reading it plays silence where no file can be opened.
#include "audiofiles/audiocluster.h"
#include "audiofiles/audiofile.h"
#include "files/fnpath.h"
#include "fuzztarget.h"
#include "storage/fmemorystream.h"
#include "storage/fnewarchive.h"

#include <cstdlib>
#include <vector>

namespace {

// Files in a folder that does not exist, so that no input reaches a real one.
AudioFile* missingFile(const char* name) {
    std::string text = "/nonexistent-lumora-fuzz/";
    text += name;
    FNPath* path = new FNPath(text.c_str(), FPath::kFile);
    auto* file = new AudioFile(path, true);
    path->release();
    file->setChannelCount(2);
    file->setSampleSize(16);
    file->setFrameCount(1000);
    return file;
}

std::string archived(AudioCluster* cluster) {
    FMemoryStream stream;
    {
        FNewArchive writer(&stream, true);
        writer.writeObject(cluster);
    }
    const int64 size = stream.tell();
    std::string bytes(size_t(size), '\0');
    stream.seek(0, FStream::kSeekSet);
    stream.readRaw(bytes.data(), size);
    return bytes;
}

void checkWhole(AudioCluster& cluster) {
    int64 start = 0;
    for (AClusterSegment* segment : cluster.segmentList()) {
        if (segment->getStart() != start || segment->getLength() < 0 || segment->getOffset() < 0) std::abort();
        if (segment->getStream() && !cluster.hasSubstream(segment->getStream())) std::abort();
        start = segment->getEnd();
    }
}

}  // namespace

LUMORA_FUZZ_SEEDS(audio_cluster) {
    fuzz::Seeds seeds;
    AudioFile* a = missingFile("a.wav");
    AudioFile* b = missingFile("b.wav");
    auto* plain = new AudioCluster(a);
    seeds.push_back(archived(plain));
    auto* spliced = new AudioCluster(*plain);
    spliced->insertRange(100, 50, nullptr);
    spliced->insertRange(300, 200, b);
    spliced->removeRange(20, 10);
    seeds.push_back(archived(spliced));
    spliced->release();
    plain->release();
    a->release();
    b->release();
    return seeds;
}

LUMORA_FUZZ_TARGET(audio_cluster) {
    std::vector<uint8_t> bytes(data, data + size);
    FMemoryStream stream(bytes.data(), int32(bytes.size()));
    FNewArchive reader(&stream, false);
    CmObject* object = reader.readObject(AudioCluster::kClassName);
    if (!object) return 0;
    auto* cluster = static_cast<AudioCluster*>(object);
    checkWhole(*cluster);
    if (AudioAccessStream* access = cluster->openAccessStream(AudioOpenMode::kRead)) {
        std::vector<uint8_t> frames(size_t(64) * 64);
        const int32 frameSize = cluster->getFrameSize();
        if (frameSize > 0 && frameSize <= 64) access->read(64, frames.data());
        access->close();
        AudioAccessStream::release(access);
    }
    object->release();
    return 0;
}
