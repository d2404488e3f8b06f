// AudioProcessingStream: the float accessor over the source and the hook.
#include "audiofiles/audioprocessingstream.h"

#include "audiofiles/audioaccessor.h"

AudioProcessingStream::AudioProcessingStream(AudioStream* stream, int64 first, int64 frames)
    : source(stream), start(first), length(frames) {
    if (source) source->addRef();
}

AudioProcessingStream::~AudioProcessingStream() {
    if (accessor) accessor->release();
    if (source) source->release();
}

bool AudioProcessingStream::getChannelList(ASpeakerArrangement& arrangement) {
    return source ? source->getChannelList(arrangement) : AudioStream::getChannelList(arrangement);
}

AudioAccessStream* AudioProcessingStream::openAccessStream(int32 mode) {
    if (mode & AudioOpenMode::kWrite) return nullptr;
    if (accessor) {
        accessor->addRef();
        return this;
    }
    auto* opened = new AudioAccessor(source, mode, true);
    if (!opened->isValid()) {
        opened->release();
        return nullptr;
    }
    opened->setByteOrder(AudioFormatCode::kLittleEndian);
    opened->setFrameFormat(AudioFormatCode::kInterleaved);
    opened->setSampleFormat(AudioFormatCode::kFloat);
    opened->setSampleSize(32);
    accessor = opened;
    return this;
}

bool AudioProcessingStream::close() {
    if (accessor) {
        const bool last = accessor->getRefCount() == 1;
        accessor->release();
        if (last) accessor = nullptr;
    }
    return true;
}

int32 AudioProcessingStream::read(int32 frames, void* buffer) {
    if (!accessor) return kAudioStreamError;
    const int64 position = tell();
    const int32 got = accessor->read(frames, buffer);
    if (got < 1) return got;
    const bool processed = process(static_cast<float*>(buffer), uint32(got), int16(getChannelCount()), int32(position));
    return processed ? got : kAudioStreamError;
}

int64 AudioProcessingStream::seek(int64 frame) { return accessor ? accessor->seek(frame + start) - start : -1; }

int64 AudioProcessingStream::tell() { return accessor ? accessor->tell() - start : 0; }
