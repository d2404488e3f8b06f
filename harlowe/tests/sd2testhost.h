// The host's side of the decoder, as small as the decoder needs it: a path
// object, a file stream over a descriptor,
// and a plug-in context that offers host classes. Each counts its
// references so that tests can see what the decoder still holds.
#pragma once

#include "files/ipath2.h"
#include "media/attributes/pattributes.h"
#include "storage/hostclasses.h"
#include "storage/ibstream.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <string>

namespace sd2test {

// Reference counting for the fakes; they live on the stack, so the last
// release does not delete.
template <class Interface>
class Counted : public Interface {
public:
    tresult queryInterface(const Orvanta::TUID id, void** obj) override {
        if (Orvanta::FUnknown::iid.matches(id) || Interface::iid.matches(id)) {
            addRef();
            *obj = static_cast<Interface*>(this);
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    int32 addRef() override { return ++references; }
    int32 release() override { return --references; }

    // References beyond the owner's own.
    int32 held() const { return references - 1; }

private:
    std::atomic<int32> references{1};
};

class TestPath : public Counted<Orvanta::IPath> {
public:
    explicit TestPath(std::string text) : text(std::move(text)) {}

    tresult copyFullPath(char* buffer, int32 bufferSize) override {
        if (int32(text.size()) >= bufferSize) return kResultFalse;
        text.copy(buffer, text.size());
        buffer[text.size()] = 0;
        return kResultOk;
    }
    tresult setPathText(const char*, int32) override { return kResultFalse; }
    tresult setName(const char*) override { return kResultFalse; }
    tresult copyName(char*, int32) override { return kResultFalse; }
    tresult copyFolder(char*, int32) override { return kResultFalse; }
    tresult getType(int32*) override { return kResultFalse; }
    tresult descend(const char*, int32) override { return kResultFalse; }
    tresult ascend() override { return kResultFalse; }
    tresult getFileTypeRecord(FileTypeRecord*) override { return kResultFalse; }
    tresult setFileTypeRecord(const FileTypeRecord*) override { return kResultFalse; }
    tresult makeUnique() override { return kResultFalse; }

    std::string text;
};

// A read-only stream over a file's data; readable() is false when it could
// not be opened.
class FileStream : public Counted<Orvanta::IBStream> {
public:
    explicit FileStream(const std::string& path) : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~FileStream() {
        if (fd >= 0) ::close(fd);
    }
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    bool readable() const { return fd >= 0; }

    tresult read(void* buffer, int32 numBytes, int32* numBytesRead) override {
        if (failReads || numBytes < 0) return kResultFalse;
        int32 done = 0;
        while (done < numBytes) {
            const ssize_t got = ::read(fd, static_cast<char*>(buffer) + done, size_t(numBytes - done));
            if (got < 0) return kResultFalse;
            if (got == 0) break;
            done += int32(got);
        }
        if (numBytesRead) *numBytesRead = done;
        return kResultOk;
    }
    tresult write(const void*, int32, int32*) override { return kResultFalse; }
    tresult seek(int64 pos, int32 mode, int64* result) override {
        const int whence = mode == kSeekEnd ? SEEK_END : mode == kSeekCur ? SEEK_CUR : SEEK_SET;
        const off_t at = ::lseek(fd, off_t(pos), whence);
        if (at < 0) return kResultFalse;
        if (result) *result = at;
        return kResultOk;
    }
    tresult tell(int64* pos) override { return seek(0, kSeekCur, pos); }

    bool failReads = false;

private:
    int fd;
};

class NoHostClasses : public Counted<Orvanta::IHostClasses> {
public:
    tresult createInstance(const Orvanta::TUID, void** obj) override {
        *obj = nullptr;
        return kResultFalse;
    }
};

// The plug-in context: answers the host classes it was given.
class HostContext : public Counted<Orvanta::FUnknown> {
public:
    explicit HostContext(Orvanta::IHostClasses* classes) : classes(classes) {}
    tresult queryInterface(const Orvanta::TUID id, void** obj) override {
        if (classes && Orvanta::IHostClasses::iid.matches(id)) {
            classes->addRef();
            *obj = classes;
            return kResultOk;
        }
        return Counted<Orvanta::FUnknown>::queryInterface(id, obj);
    }

private:
    Orvanta::IHostClasses* classes;
};

// What an audio file object hands a decoder: the stream of its data and its
// attribute set holding the path.
struct OpenedFile {
    explicit OpenedFile(const std::string& path) : path(path), stream(path) {
        FVariantValue value;
        value.setObject(&this->path, false);
        attributes->set("FilePath", value, 0);
    }
    ~OpenedFile() { attributes->release(); }
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    int64 integer(const char* key) const {
        int64 value = -999;
        attributes->getInt(key, value);
        return value;
    }
    double number(const char* key) const {
        double value = -999;
        attributes->getFloat(key, value);
        return value;
    }

    TestPath path;
    FileStream stream;
    OvMedia::PAttributes* attributes = new OvMedia::PAttributes;
};

}  // namespace sd2test
