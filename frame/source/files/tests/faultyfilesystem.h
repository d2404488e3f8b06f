// A file system for tests over a real folder, whose operations can be told to
// fail. A created file is written through memory and lands on disk when its
// stream is closed; a failing close leaves half of it there, as a full disk
// would. Paths are native paths (FNPath).
#pragma once

#include "files/ffilesystem.h"
#include "files/fnpath.h"
#include "storage/fmemorystream.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

class FaultyFileSystem : public FFileSystem {
    CM_DECLARE_CLASS_NO_RECORD(FaultyFileSystem, FFileSystem)

public:
    struct Faults {
        bool create = false;
        bool close = false;
        // Writes beyond this many bytes of a file fail.
        int64 writeLimit = INT64_MAX;
        // The rename with this number (from 1) fails; 0 for none.
        int32 rename = 0;
    };

    FStream* createFile(FPath* path, int32, int32*) override {
        if (faults.create) return nullptr;
        return new PendingFile(native(path), faults.writeLimit);
    }
    FStream* openStream(FPath* path, int32, int32*) override {
        std::ifstream in(native(path), std::ios::binary);
        if (!in) return nullptr;
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        auto* stream = new FMemoryStream;
        stream->writeRaw(bytes.data(), int64(bytes.size()));
        stream->rewind();
        return stream;
    }
    bool closeStream(FStream* stream) override {
        bool closed = true;
        if (stream->isExactType(PendingFile::kClassName)) {
            auto* file = static_cast<PendingFile*>(stream);
            const int64 size = faults.close ? file->getSize() / 2 : file->getSize();
            std::ofstream(file->path, std::ios::binary).write(file->getData(), size);
            closed = !faults.close;
        }
        stream->release();
        return closed;
    }
    bool deleteFile(FPath* path) override { return std::remove(native(path).c_str()) == 0; }
    bool fileExists(FPath* path) override { return std::filesystem::exists(native(path)); }
    bool rename(FPath* path, const char* newName) override {
        if (++renames == faults.rename) return false;
        const std::string from = native(path);
        path->setName(newName);
        return std::rename(from.c_str(), native(path).c_str()) == 0;
    }

    Faults faults;
    int32 renames = 0;

private:
    class PendingFile : public FMemoryStream {
        CM_DECLARE_CLASS_NO_RECORD(PendingFile, FMemoryStream)

    public:
        PendingFile(std::string path, int64 limit) : path(std::move(path)), limit(limit) {}
        int64 writeRaw(const void* buffer, int64 count) override {
            return FMemoryStream::writeRaw(buffer, std::max<int64>(0, std::min(count, limit - getSize())));
        }

        std::string path;
        int64 limit;
    };

    static std::string native(const FPath* path) {
        char text[FNPath::kMaxNativePath];
        return static_cast<const FNPath*>(path)->getNativePath(text, sizeof text) ? text : "";
    }
};
