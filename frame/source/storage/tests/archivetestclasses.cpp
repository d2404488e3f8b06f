// The persistent classes of the object archive tests.
#include "archivetestclasses.h"

#include "storage/fstream.h"

#include <cstring>

CM_DEFINE_CLASS_VERSION(ArchP, 3)
CM_DEFINE_CLASS_VERSION(ArchC, 5)
CM_DEFINE_CLASS(ArchNode)
CM_DEFINE_CLASS(ArchFailing)
CM_DEFINE_CLASS(ArchShortReader)
CM_DEFINE_CLASS(ArchLongReader)
CM_DEFINE_CLASS(ArchUnwritable)

int32 ArchNode::alive = 0;

ArchiveBytes& ArchiveBytes::i16(int16 value) {
    const auto bits = uint16(value);
    data.insert(data.end(), {uint8_t(bits), uint8_t(bits >> 8)});
    return *this;
}

ArchiveBytes& ArchiveBytes::i32(int32 value) {
    const auto bits = uint32(value);
    data.insert(data.end(), {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24)});
    return *this;
}

ArchiveBytes& ArchiveBytes::name(const char* text) {
    const size_t length = std::strlen(text) + 1;
    i32(int32(length));
    data.insert(data.end(), text, text + length);
    return *this;
}

ArchiveBytes& ArchiveBytes::raw(std::vector<uint8_t> bytes) {
    data.insert(data.end(), bytes.begin(), bytes.end());
    return *this;
}

bool ArchP::write(FArchive* archive) const { return archive->getStream()->writeInt32(a); }

bool ArchP::read(FArchive* archive) {
    seenVersion = archive->getVersion();
    return archive->getStream()->readInt32(a);
}

bool ArchC::write(FArchive* archive) const {
    return ArchP::write(archive) && archive->getStream()->writeInt16(b);
}

bool ArchC::read(FArchive* archive) {
    seenParentVersion = archive->getClassVersion(ArchP::kClassName);
    return ArchP::read(archive) && archive->getStream()->readInt16(b);
}

ArchNode::ArchNode(int32 value, CmObject* child) : value(value) {
    ++alive;
    setChild(child);
}

ArchNode::ArchNode(const ArchNode& other) : CmObject(other), value(other.value) {
    ++alive;
    setChild(other.child);
}

ArchNode::~ArchNode() {
    if (child) child->release();
    --alive;
}

CmObject* ArchNode::takeChild() {
    CmObject* taken = child;
    child = nullptr;
    return taken;
}

void ArchNode::setChild(CmObject* object) {
    if (object) object->addRef();
    if (child) child->release();
    child = object;
}

bool ArchNode::write(FArchive* archive) const {
    return archive->getStream()->writeInt32(value) && archive->writeObject(child, !unsharedChild);
}

bool ArchNode::read(FArchive* archive) {
    if (!archive->getStream()->readInt32(value)) return false;
    if (child) child->release();
    child = archive->readObject(nullptr, !unsharedChild);
    return true;
}

bool ArchFailing::write(FArchive* archive) const { return archive->getStream()->writeInt32(1); }

bool ArchFailing::read(FArchive* archive) {
    int32 ignored = 0;
    archive->getStream()->readInt32(ignored);
    return false;
}

bool ArchShortReader::write(FArchive* archive) const {
    FStream* stream = archive->getStream();
    return stream->writeInt32(1) && stream->writeInt32(2) && stream->writeInt32(3);
}

bool ArchShortReader::read(FArchive* archive) { return archive->getStream()->readInt32(first); }

bool ArchLongReader::write(FArchive* archive) const { return archive->getStream()->writeInt32(1); }

bool ArchLongReader::read(FArchive* archive) {
    FStream* stream = archive->getStream();
    stream->readInt32(first);
    stream->readInt32(second);
    return true;
}

bool ArchUnwritable::write(FArchive*) const { return false; }
