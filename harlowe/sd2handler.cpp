// The handler keeps the host classes it was initialised with and passes them
// on to each decoder it makes (which then may publish a file's notes).
#include "sd2handler.h"

#include "sd2decoder.h"
#include "services/interfaceobjectcount.h"
#include "storage/hostclasses.h"

#include <cstring>

using namespace Orvanta;

namespace {

FileTypeRecord makeFileType() {
    FileTypeRecord record{};
    record.typeCode = 0x53643266;  // 'Sd2f'
    std::strcpy(record.extension, "sd2");
    std::strcpy(record.name, "SoundDesigner II File");
    return record;
}

}  // namespace

SD2Handler::SD2Handler() { incrementInterfaceObjectCount(); }

SD2Handler::~SD2Handler() {
    terminate();
    decrementInterfaceObjectCount();
}

FUnknown* SD2Handler::create(void*) { return static_cast<IAudioFileHandler*>(new SD2Handler); }

tresult SD2Handler::queryInterface(const TUID id, void** obj) {
    if (FUnknown::iid.matches(id) || IPluginBase::iid.matches(id) || IAudioFileHandler::iid.matches(id)) {
        addRef();
        *obj = static_cast<IAudioFileHandler*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

int32 SD2Handler::addRef() { return ++references; }

int32 SD2Handler::release() {
    const int32 left = --references;
    if (left == 0) delete this;
    return left;
}

tresult SD2Handler::initialize(FUnknown* context) {
    terminate();
    if (!context) return kResultFalse;
    void* answer = nullptr;
    const tresult result = context->queryInterface(IHostClasses::iid.toTUID(), &answer);
    if (result == kResultOk) hostClasses = static_cast<IHostClasses*>(answer);
    return result;
}

tresult SD2Handler::terminate() {
    if (hostClasses) hostClasses->release();
    hostClasses = nullptr;
    return kResultOk;
}

void SD2Handler::getFileType(FileTypeRecord* record) {
    static const FileTypeRecord fileType = makeFileType();
    if (record) *record = fileType;
}

IAudioDecoder* SD2Handler::createDecoder() { return new SD2Decoder(hostClasses); }
