// Hostile and damaged archives: bad names, offsets and sizes outside the
// data, lying counts and sizes, deep nesting. Each is refused as a whole, or
// (for a lying plain size) read only as far as the data goes; nothing is ever
// placed outside the archive's own folders.
#include "files/fnfilesystem.h"
#include "resourcearchivebytes.h"
#include "resourcearchivefixture.h"
#include "storage/fcompressionstream.h"

#include <filesystem>
#include <functional>
#include <zlib.h>

namespace {

using ResourceArchiveHostileInput = ResourceArchiveTest;

struct HostileCase {
    const char* what;
    std::function<std::string()> bytes;
};

std::string oneFile(const std::string& name, int64 offset, int64 size, int32 flags = 2, int64 plainSize = -1) {
    ArchiveBytes bytes;
    bytes.addData("0123456789");
    bytes.record(flags, offset, size, name, plainSize);
    return bytes.build();
}

std::string nested(int32 depth) {
    ArchiveBytes bytes;
    const int64 offset = bytes.addData("deep");
    for (int32 i = 0; i < depth; ++i)
        bytes.folder("d");
    bytes.file("f", offset, 4);
    for (int32 i = 0; i < depth; ++i)
        bytes.endFolder();
    return bytes.build();
}

std::string withTrailer(const std::function<void(ArchiveBytes::Trailer&)>& adjust) {
    ArchiveBytes bytes;
    const int64 offset = bytes.addData("abc");
    bytes.file("f", offset, 3);
    return bytes.build(adjust);
}

TEST_F(ResourceArchiveHostileInput, DamagedDirectoriesAreRefused) {
    const HostileCase cases[] = {
        {"file named ..", [] { return oneFile("..", 23, 5); }},
        {"name with a slash", [] { return oneFile("a/b", 23, 5); }},
        {"name with a line feed", [] { return oneFile("a\nb", 23, 5); }},
        {"name with a carriage return", [] { return oneFile("a\rb", 23, 5); }},
        {"empty name", [] { return oneFile("", 23, 5); }},
        {"name .", [] { return oneFile(".", 23, 5); }},
        {"name without its zero in 256 bytes", [] { return oneFile(std::string(300, 'n'), 23, 5); }},
        {"negative offset", [] { return oneFile("f", -1, 5); }},
        {"offset inside the header", [] { return oneFile("f", 0, 5); }},
        {"data running into the directory", [] { return oneFile("f", 30, 5); }},
        {"huge stored size", [] { return oneFile("f", 23, 0x7FFFFFFF); }},
        {"negative stored size", [] { return oneFile("f", 23, -5); }},
        {"negative plain size", [] { return oneFile("f", 23, 5, 6, -1); }},
        {"end marker at the root", [] {
             ArchiveBytes bytes;
             bytes.endFolder();
             return bytes.build();
         }},
        {"more records counted than present",
         [] { return withTrailer([](ArchiveBytes::Trailer& t) { t.recordCount += 1; }); }},
        {"record count beyond what the directory can hold",
         [] { return withTrailer([](ArchiveBytes::Trailer& t) { t.recordCount = 1000000000; }); }},
        {"negative record count", [] { return withTrailer([](ArchiveBytes::Trailer& t) { t.recordCount = -1; }); }},
        {"negative directory size",
         [] { return withTrailer([](ArchiveBytes::Trailer& t) { t.directorySize = -20; }); }},
        {"directory larger than the file",
         [] { return withTrailer([](ArchiveBytes::Trailer& t) { t.directorySize = 100000; }); }},
        {"lying trailer size", [] { return withTrailer([](ArchiveBytes::Trailer& t) { t.trailerSize = 20; }); }},
        {"nesting beyond the limit", [] { return nested(FResourceArchive::kMaxDepth + 1); }},
    };
    for (const HostileCase& c : cases) {
        EXPECT_FALSE(openBytes(c.bytes())) << c.what;
        EXPECT_EQ(lastError, FResourceArchive::kDamaged) << c.what;
    }
}

TEST_F(ResourceArchiveHostileInput, NestingUpToTheLimitIsRead) {
    CmOwned<FResourceArchive> archive = openBytes(nested(FResourceArchive::kMaxDepth));
    ASSERT_TRUE(archive);
    std::string path;
    for (int32 i = 0; i < FResourceArchive::kMaxDepth; ++i)
        path += "/d";
    EXPECT_EQ(readEntry(*archive, (path + "/f").c_str()), "deep");
}

TEST_F(ResourceArchiveHostileInput, LyingPlainSizeReadsOnlyTheData) {
    const std::string plain = "a small entry that claims to be huge";
    uLongf size = compressBound(uLong(plain.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(plain.data()),
              uLong(plain.size()), 4);
    packed.resize(size);

    ArchiveBytes bytes(2);
    const int64 offset = bytes.addData(packed);
    bytes.record(6, offset, int64(packed.size()), "big", 0x7FFFFFFF);
    CmOwned<FResourceArchive> archive = openBytes(bytes.build(
        [](ArchiveBytes::Trailer& trailer) { trailer.engineId = "443752F15680439CAC5CB48A13A8D6DE"; }));
    ASSERT_TRUE(archive);
    EXPECT_EQ(readEntry(*archive, "/big"), plain);

    FPath entry("/big", FPath::kFile);
    FStream* stream = archive->openStream(&entry, FFileSystem::kModeRead, nullptr);
    ASSERT_NE(stream, nullptr);
    {
        FDecompressedView view(stream);
        EXPECT_EQ(view.getStream(), stream) << "no buffer of the claimed size";
    }
    archive->closeStream(stream);
}

TEST_F(ResourceArchiveHostileInput, DamagedCompressedEntryIsAnErrorNotAShortFile) {
    ArchiveBytes bytes(2);
    const std::string damaged = "\x78\x5E garbage that is no deflate data";
    const int64 offset = bytes.addData(damaged);
    bytes.record(6, offset, int64(damaged.size()), "bad", 100);
    CmOwned<FResourceArchive> archive = openBytes(bytes.build(
        [](ArchiveBytes::Trailer& trailer) { trailer.engineId = "443752F15680439CAC5CB48A13A8D6DE"; }));
    ASSERT_TRUE(archive);
    FPath entry("/bad", FPath::kFile);
    FStream* stream = archive->openStream(&entry, FFileSystem::kModeRead, nullptr);
    ASSERT_NE(stream, nullptr);
    char block[100];
    EXPECT_EQ(stream->readRaw(block, sizeof(block)), -1);
    archive->closeStream(stream);
}

TEST_F(ResourceArchiveHostileInput, PathsCannotClimbOutOfTheArchive) {
    ArchiveBytes bytes;
    const int64 offset = bytes.addData("inside");
    bytes.file("f", offset, 6);
    CmOwned<FResourceArchive> archive = openBytes(bytes.build());
    ASSERT_TRUE(archive);

    for (const char* text : {"/../escape.txt", "/a/../../escape.txt", "/./x.txt", "/sub/../x.txt"}) {
        FPath path(text, FPath::kFile);
        EXPECT_EQ(archive->createFile(&path, FFileSystem::kModeWrite, nullptr), nullptr) << text;
        FPath outside((folder / "planted.txt").c_str(), FPath::kFile);
        EXPECT_FALSE(archive->setFile(&path, &outside)) << text;
        CmOwned<FNPath> cache(archive->getCachePath(&path, nullptr));
        EXPECT_EQ(cache, nullptr) << text;
    }
    FPath entry("/f", FPath::kFile);
    for (const char* name : {"..", "../x", "a/b", "", "a\nb"})
        EXPECT_FALSE(archive->rename(&entry, name)) << name;
    EXPECT_FALSE(std::filesystem::exists(folder / "escape.txt"));
}

TEST_F(ResourceArchiveHostileInput, ExtractionStaysInsideTheDestination) {
    ArchiveBytes bytes;
    const int64 a = bytes.addData("first");
    const int64 b = bytes.addData("second");
    bytes.folder("sub");
    bytes.file("a.txt", a, 5);
    bytes.endFolder();
    bytes.file("b.txt", b, 6);
    CmOwned<FResourceArchive> archive = openBytes(bytes.build());
    ASSERT_TRUE(archive);

    const std::string out = folder.makeFolder("out/inner");
    FNPath destination(out.c_str(), FPath::kFolder);
    ASSERT_TRUE(archive->extractAll(&destination, nullptr));
    EXPECT_EQ(TempFolder::contents(out + "/sub/a.txt"), "first");
    EXPECT_EQ(TempFolder::contents(out + "/b.txt"), "second");
    size_t created = 0;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder.path())) {
        const std::string name = item.path().string();
        if (name.find("/out") == std::string::npos && name.find("test.orf") == std::string::npos)
            ADD_FAILURE() << "written outside the destination: " << name;
        ++created;
    }
    EXPECT_GT(created, 0u);
}

}  // namespace
