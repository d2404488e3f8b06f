// A memory stream read from project bytes: its frame count and format come
// from outside and must never make a read leave the data it carries.
#include "audiofiles/audiomemorystream.h"
#include "fuzztarget.h"
#include "storage/fmemorystream.h"
#include "storage/fnewarchive.h"

#include <vector>

LUMORA_FUZZ_SEEDS(audio_memory_stream) {
    fuzz::Seeds seeds;
    for (int16 channels : {1, 2}) {
        auto* stream = new AudioMemoryStream;
        stream->setChannelCount(channels);
        std::vector<uint8_t> frames(size_t(40) * size_t(channels), 0x21);
        stream->write(20, frames.data());
        FMemoryStream bytes;
        {
            FNewArchive writer(&bytes, true);
            writer.writeObject(stream);
        }
        seeds.emplace_back(bytes.getData(), size_t(bytes.getSize()));
        stream->release();
    }
    return seeds;
}

LUMORA_FUZZ_TARGET(audio_memory_stream) {
    std::vector<uint8_t> bytes(data, data + size);
    FMemoryStream stream(bytes.data(), int32(bytes.size()));
    FNewArchive reader(&stream, false);
    CmObject* object = reader.readObject(AudioMemoryStream::kClassName);
    if (!object) return 0;
    auto* memory = static_cast<AudioMemoryStream*>(object);
    const int32 frameSize = memory->getFrameSize();
    if (frameSize > 0 && frameSize <= 1024) {
        std::vector<uint8_t> out(size_t(frameSize) * 64);
        for (int64 at : {int64(-8), int64(0), memory->getFrameCount() - 8}) {
            memory->seek(at);
            memory->read(64, out.data());
        }
    }
    object->release();
    return 0;
}
