// The resource archive format byte for byte: what createFromFolder writes in
// formats 1 and 2, and what open accepts, including format 3 and the trailer's
// engine identifier.
#include "base/fmessenger.h"
#include "files/ffiletype.h"
#include "resourcearchivebytes.h"
#include "resourcearchivefixture.h"
#include "platform/testkit/scriptedalert.h"
#include "storage/fmemorystream.h"

#include <zlib.h>

namespace {

std::string zlibCompress(const std::string& data, int level) {
    uLongf size = compressBound(uLong(data.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
              uLong(data.size()), level);
    out.resize(size);
    return out;
}

using ResourceArchiveFormat = ResourceArchiveTest;

TEST_F(ResourceArchiveFormat, EmptyFolderGivesHeaderAndShortTrailer) {
    folder.makeFolder("source");
    build("source", FResourceArchive::kRecursive);
    ASSERT_TRUE(built);
    const std::string bytes = TempFolder::contents(folder / "test.orf");
    EXPECT_EQ(bytes, ArchiveBytes().build());
    EXPECT_EQ(bytes.size(), 23u + 16u);
    EXPECT_EQ(bytes.substr(bytes.size() - 4), "ORFF");
}

TEST_F(ResourceArchiveFormat, SubFolderWithOneFileGivesThreeRecords) {
    folder.makeFolder("source/sub");
    folder.makeFile("source/sub/a.txt", "hello");
    build("source", FResourceArchive::kRecursive);
    ASSERT_TRUE(built);

    ArchiveBytes expected;
    const int64 offset = expected.addData("hello");
    expected.folder("sub");
    expected.file("a.txt", offset, 5);
    expected.endFolder();
    EXPECT_EQ(TempFolder::contents(folder / "test.orf"), expected.build());
}

TEST_F(ResourceArchiveFormat, EngineGivesFormatTwoWithItsIdentifier) {
    const std::string text(1000, 'a');
    folder.makeFolder("source");
    folder.makeFile("source/a.txt", text);
    build("source", FResourceArchive::kRecursive | FResourceArchive::kCompress, "test.orf", &PZlibEngine::kEngineId);
    ASSERT_TRUE(built);

    ArchiveBytes expected(2);
    const std::string packed = zlibCompress(text, 4);
    const int64 offset = expected.addData(packed);
    expected.record(2 | 4, offset, int64(packed.size()), "a.txt", 1000);
    const std::string bytes = expected.build(
        [](ArchiveBytes::Trailer& trailer) { trailer.engineId = "443752F15680439CAC5CB48A13A8D6DE"; });
    EXPECT_EQ(TempFolder::contents(folder / "test.orf"), bytes);

    CmOwned<FResourceArchive> archive = openBytes(bytes);
    ASSERT_TRUE(archive);
    EXPECT_TRUE(archive->getEngine()->isEngine(PZlibEngine::kEngineId));
    EXPECT_EQ(readEntry(*archive, "/a.txt"), text);
}

TEST_F(ResourceArchiveFormat, FormatThreeWithWideFieldsOpens) {
    ArchiveBytes bytes(3);
    const int64 offset = bytes.addData("wide fields");
    bytes.folder("docs");
    bytes.file("note.txt", offset, 11);
    bytes.endFolder();
    CmOwned<FResourceArchive> archive = openBytes(bytes.build());
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->getEngine(), nullptr);
    EXPECT_EQ(readEntry(*archive, "/docs/note.txt"), "wide fields");
}

TEST_F(ResourceArchiveFormat, HeaderMustEndInCarriageReturnAndLineFeed) {
    ArchiveBytes bytes(1, "Orvanta Resource File\n");
    EXPECT_FALSE(openBytes(bytes.build()));
    EXPECT_EQ(lastError, FResourceArchive::kNotAnArchive);
}

TEST_F(ResourceArchiveFormat, UnknownTagIsNoArchive) {
    EXPECT_FALSE(openBytes(ArchiveBytes().build([](ArchiveBytes::Trailer& trailer) { trailer.tag = "ORF9"; })));
    EXPECT_EQ(lastError, FResourceArchive::kNotAnArchive);
    EXPECT_FALSE(openBytes("Orvanta"));
}

TEST_F(ResourceArchiveFormat, ZeroEngineIdentifierMeansNoEngine) {
    ArchiveBytes bytes(2);
    const int64 offset = bytes.addData("plain");
    bytes.file("p.txt", offset, 5);
    CmOwned<FResourceArchive> archive = openBytes(bytes.build());
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->getEngine(), nullptr);
    EXPECT_EQ(readEntry(*archive, "/p.txt"), "plain");
}

TEST_F(ResourceArchiveFormat, UnknownEngineFailsAndAlertsOnTheMainThread) {
    ScriptedAlert alerts(1);
    const std::string bytes = ArchiveBytes(2).build(
        [](ArchiveBytes::Trailer& trailer) { trailer.engineId = "0102030405060708090A0B0C0D0E0F10"; });

    EXPECT_FALSE(openBytes(bytes));
    EXPECT_EQ(lastError, FResourceArchive::kEngineMissing);
    FMessenger::instance()->dispatchPostedMessages();
    EXPECT_TRUE(alerts.asked.empty());

    FResourceArchive::setAlertsEnabled(true);
    EXPECT_FALSE(openBytes(bytes));
    FResourceArchive::setAlertsEnabled(false);
    EXPECT_TRUE(alerts.asked.empty()) << "shown before the main loop ran";
    FMessenger::instance()->dispatchPostedMessages();
    ASSERT_EQ(alerts.asked.size(), 1u);
    EXPECT_EQ(alerts.asked[0].message, "Resource File Error: Compression not supported!");
    EXPECT_EQ(alerts.asked[0].kind, ScriptedAlert::Kind::information);
}

TEST_F(ResourceArchiveFormat, ArchivesAreRecognisedByExtensionAndContent) {
    FMemoryStream head;
    head.writeRaw(ArchiveBytes::kHeader.data(), int64(ArchiveBytes::kHeader.size()));
    head.rewind();
    EXPECT_EQ(FFileType::sniff(head), &FResourceArchive::fileType());
    EXPECT_EQ(FFileType::find("orf"), &FResourceArchive::fileType());
    EXPECT_STREQ(FResourceArchive::fileType().getName().text(), "Orvanta Resource File");
}

TEST_F(ResourceArchiveFormat, DumpListsTheTree) {
    ArchiveBytes bytes;
    const int64 offset = bytes.addData("12345");
    bytes.folder("sub");
    bytes.file("a.txt", offset, 5);
    bytes.endFolder();
    CmOwned<FResourceArchive> archive = openBytes(bytes.build());
    ASSERT_TRUE(archive);
    CmOwned<FMemoryStream> out(new FMemoryStream);
    archive->dumpTree(out.get());
    EXPECT_EQ(std::string(out->getData(), size_t(out->getSize())),
              "<root>\n\t<sub>\n\t\t\"a.txt\" size = 5 Bytes, offset = 23\n");
}

TEST_F(ResourceArchiveFormat, FormatTagsAndDescriptors) {
    EXPECT_EQ(ResourceTrailer::getFormat(ResourceTrailer::kFormat1Tag), 1);
    EXPECT_EQ(ResourceTrailer::getFormat(ResourceTrailer::kFormat2Tag), 2);
    EXPECT_EQ(ResourceTrailer::getFormat(ResourceTrailer::kFormat3Tag), 3);
    EXPECT_EQ(ResourceTrailer::getFormat(0x12345678), 0);
    EXPECT_EQ(formatTagFor(0), ResourceTrailer::kFormat1Tag);
    EXPECT_EQ(formatTagFor(2), ResourceTrailer::kFormat2Tag);
    EXPECT_EQ(formatTagFor(7), ResourceTrailer::kFormat3Tag);

    // A disabled descriptor is read but never chosen for writing.
    registerArchiveFormat(0x5846524F, 3, false);
    EXPECT_EQ(ResourceTrailer::getFormat(0x5846524F), 3);
    EXPECT_EQ(formatTagFor(3), ResourceTrailer::kFormat3Tag);

    ResourceTrailer trailer;
    trailer.init(1, 3, 49);
    EXPECT_EQ(trailer.trailerSize, 16);
    trailer.init(2, 0, 0);
    EXPECT_EQ(trailer.trailerSize, 48);
    EXPECT_FALSE(trailer.hasEngineId());
}

}  // namespace
