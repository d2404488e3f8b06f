// AudioStream: the base answers of the format queries, the published
// interface part and the ordering of streams by path.
#include "audiofiles/audiostream.h"

#include "audiofiles/aspeakerarrangement.h"
#include "audiofiles/audioaccessor.h"
#include "files/fpath.h"

CM_DEFINE_ABSTRACT_CLASS(AudioStream)

tresult AudioStream::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::IAudioStream::iid.matches(id)) {
        addRef();
        *obj = static_cast<Orvanta::IAudioStream*>(this);
        return kResultOk;
    }
    return CmObject::queryInterface(id, obj);
}

namespace {

FPath* pathOf(const CmObject* object) {
    if (!object || !object->isTypeOf(AudioStream::kClassName)) return nullptr;
    return static_cast<const AudioStream*>(object)->getPath();
}

}  // namespace

bool AudioStream::isEqual(const CmObject* other) const {
    FPath* mine = getPath();
    FPath* theirs = pathOf(other);
    return mine && theirs && mine->isEqual(theirs);
}

int32 AudioStream::compare(const CmObject* other) const {
    FPath* mine = getPath();
    FPath* theirs = pathOf(other);
    return mine && theirs ? mine->compare(theirs) : 0;
}

bool AudioStream::read(FArchive* archive) {
    flags &= ~kChanged;
    return CmObject::read(archive);
}

bool AudioStream::write(FArchive*) const {
    flags &= ~kChanged;
    return true;
}

bool AudioStream::storeAttributes(FAttributes*) const { return true; }

bool AudioStream::restoreAttributes(FAttributes*) { return true; }

void AudioStream::setFlag0(bool state) { setFlags(kFlag0, state); }

bool AudioStream::getChannelList(ASpeakerArrangement& arrangement) {
    const int32 channels = getChannelCount();
    switch (channels) {
        case 1: arrangement.setType(0); break;
        case 2: arrangement.setType(1); break;
        case 6: arrangement.setType(15); break;
        case 8: arrangement.setType(22); break;
        default: arrangement.setGenericChannels(channels); break;
    }
    return true;
}

int32 AudioStream::getSampleSize() {
    const int32 channels = getChannelCount();
    return channels < 1 ? 0 : getFrameSize() / channels * 8;
}

float AudioStream::getBitRate() { return getSampleRate() * float(getFrameSize()) * 8.0f; }

Orvanta::IPath2* AudioStream::getPathInterface() {
    FPath* path = getPath();
    return path ? path->getPathInterface() : nullptr;
}

Orvanta::IAudioStreamAccessor* AudioStream::createAccessor() {
    return new AudioAccessor(this, AudioOpenMode::kParse, true);
}

FFileType* AudioStream::getFileType() const {
    FPath* path = getPath();
    return path ? &path->getFileType() : nullptr;
}
