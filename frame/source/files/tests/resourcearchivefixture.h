// What the resource archive tests share: a fresh folder per test, the zlib
// engine and the archive format registered, and helpers that write, open and
// read archives.
#pragma once

#include "base/cmowned.h"
#include "files/fnpath.h"
#include "files/fresourcearchive.h"
#include "storage/fstream.h"
#include "storage/pzlibengine.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <string>

class ResourceArchiveTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PZlibEngine::registerEngine();
        FResourceArchive::registerResourceArchives();
        FResourceArchive::setAlertsEnabled(false);
    }

    // A native path of a file (or folder) in the test's folder.
    FNPath nativePath(const std::string& name, uint16 kind = FPath::kFile) const {
        return FNPath((folder / name).c_str(), kind);
    }

    // An archive object on the file, not yet opened.
    CmOwned<FResourceArchive> archiveOn(const std::string& name) const {
        FNPath file = nativePath(name);
        return CmOwned<FResourceArchive>(new FResourceArchive(&file));
    }

    // Writes bytes as the file and opens it; the archive is null when open fails.
    CmOwned<FResourceArchive> openBytes(const std::string& bytes, const std::string& name = "test.orf") {
        folder.makeFile(name, bytes);
        CmOwned<FResourceArchive> archive = archiveOn(name);
        lastError = FResourceArchive::kNoError;
        if (!archive->open()) {
            lastError = archive->getLastError();
            archive.reset();
        }
        return archive;
    }

    // Builds an archive from a sub-folder of the test's folder.
    CmOwned<FResourceArchive> build(const std::string& source, int16 flags, const std::string& name = "test.orf",
                                    const Orvanta::FUID* engine = nullptr, UProgressHook* progress = nullptr) {
        CmOwned<FResourceArchive> archive = archiveOn(name);
        FNPath sourceFolder = nativePath(source, FPath::kFolder);
        built = archive->createFromFolder(&sourceFolder, flags, progress, engine);
        archive->close();
        return archive;
    }

    // The whole content of an entry; "<none>" when it cannot be opened.
    static std::string readEntry(FFileSystem& fileSystem, const char* path) {
        FPath entry(path, FPath::kFile);
        FStream* stream = fileSystem.openStream(&entry, FFileSystem::kModeRead, nullptr);
        if (!stream)
            return "<none>";
        std::string content;
        char block[4096];
        for (int64 got; (got = stream->readRaw(block, sizeof(block))) > 0;)
            content.append(block, size_t(got));
        fileSystem.closeStream(stream);
        return content;
    }

    TempFolder folder;
    FResourceArchive::Error lastError = FResourceArchive::kNoError;
    bool built = false;
};
