// Resource forks: where a file's fork is found on Linux, and that a damaged
// fork is refused whole rather than read past its ends.
#include "platform/files/resourcefork.h"
#include "platform/testkit/resourceforkwriter.h"
#include "platform/testkit/scratchfolder.h"

#include <gtest/gtest.h>

#include <functional>

using plat::files::ResourceFork;

namespace {

constexpr uint32_t kStr = 0x53545220;  // 'STR '

std::vector<uint8_t> goodFork() {
    return ResourceForkWriter()
        .add(kStr, 1000, ResourceForkWriter::pascal("3"))
        .add(kStr, 1001, ResourceForkWriter::pascal("48000"))
        .add(0x6D544473, 999, "notes")
        .fork();
}

std::string text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

void writeBytes(const ScratchFolder& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
    folder.write(name, text(bytes));
}

}  // namespace

TEST(ResourceFork, ReadsEveryResourceOfAWrittenFork) {
    const auto fork = ResourceFork::parse(goodFork());
    ASSERT_NE(fork, nullptr);
    EXPECT_EQ(fork->count(), 3u);
    EXPECT_EQ(text(*fork->get(kStr, 1001)), "\x05" "48000");
    EXPECT_EQ(text(*fork->get(0x6D544473, 999)), "notes");
    EXPECT_FALSE(fork->get(kStr, 1002));
    EXPECT_FALSE(fork->get(0x6D544473, 1000));
}

struct LocationCase {
    const char* name;
    std::function<void(const ScratchFolder&)> place;
    bool found;
};

void PrintTo(const LocationCase& c, std::ostream* os) { *os << c.name; }

class ForkLocation : public ::testing::TestWithParam<LocationCase> {};

TEST_P(ForkLocation, FindsTheCompanion) {
    ScratchFolder folder;
    folder.write("take.sd2", "data");
    GetParam().place(folder);
    const auto fork = ResourceFork::openFor(folder / "take.sd2");
    ASSERT_EQ(fork != nullptr, GetParam().found);
    if (fork) {
        EXPECT_EQ(text(*fork->get(kStr, 1000)), "\x01" "3");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Companions, ForkLocation,
    ::testing::Values(
        LocationCase{"BareForkInDotUnderscore", [](auto& f) { writeBytes(f, "._take.sd2", goodFork()); }, true},
        LocationCase{"AppleDoubleInDotUnderscore",
                     [](auto& f) { writeBytes(f, "._take.sd2", ResourceForkWriter::appleDouble(goodFork())); },
                     true},
        LocationCase{"ZipExtraction",
                     [](auto& f) { writeBytes(f, "__MACOSX/._take.sd2", ResourceForkWriter::appleDouble(goodFork())); },
                     true},
        LocationCase{"RsrcFile", [](auto& f) { writeBytes(f, "take.sd2.rsrc", goodFork()); }, true},
        LocationCase{"DamagedFirstGoodSecond",
                     [](auto& f) {
                         f.write("._take.sd2", "not a fork at all");
                         writeBytes(f, "take.sd2.rsrc", goodFork());
                     },
                     true},
        LocationCase{"OtherFilesCompanion", [](auto& f) { writeBytes(f, "._other.sd2", goodFork()); }, false},
        LocationCase{"AFolderNamedLikeTheCompanion", [](auto& f) { f.makeFolder("._take.sd2"); }, false},
        LocationCase{"None", [](auto&) {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct DamageCase {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedFork : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFork, IsRefused) {
    auto bytes = goodFork();
    GetParam().damage(bytes);
    EXPECT_EQ(ResourceFork::parse(bytes), nullptr);
    EXPECT_EQ(ResourceFork::fromCompanion(ResourceForkWriter::appleDouble(bytes)), nullptr);
}

// Field positions of the written fork: the map follows the data.
uint32_t mapAt(const std::vector<uint8_t>& b) { return ResourceForkWriter::get32(b, 4); }
uint32_t typeListAt(const std::vector<uint8_t>& b) { return mapAt(b) + ResourceForkWriter::kMapTypeList; }

INSTANTIATE_TEST_SUITE_P(
    Hostile, DamagedFork,
    ::testing::Values(
        DamageCase{"DataOffsetPastTheEnd", [](auto& b) { ResourceForkWriter::set32(b, 0, uint32_t(b.size())); }},
        DamageCase{"DataLengthPastTheEnd", [](auto& b) { ResourceForkWriter::set32(b, 8, 0xFFFFFF00); }},
        DamageCase{"MapOffsetPastTheEnd", [](auto& b) { ResourceForkWriter::set32(b, 4, 0xFFFFFFF0); }},
        DamageCase{"MapLengthPastTheEnd", [](auto& b) { ResourceForkWriter::set32(b, 12, 0x7FFFFFFF); }},
        DamageCase{"MapTooShort", [](auto& b) { ResourceForkWriter::set32(b, 12, 20); }},
        DamageCase{"TypeListOutsideTheMap", [](auto& b) { ResourceForkWriter::set16(b, mapAt(b) + 24, 0xFFF0); }},
        DamageCase{"TypeCountOverTheMap", [](auto& b) { ResourceForkWriter::set16(b, typeListAt(b), 0xFFFE); }},
        DamageCase{"ReferenceCountOverTheMap",
                   [](auto& b) { ResourceForkWriter::set16(b, typeListAt(b) + 2 + 4, 0xFFFF); }},
        DamageCase{"ReferenceListOutsideTheMap",
                   [](auto& b) { ResourceForkWriter::set16(b, typeListAt(b) + 2 + 6, 0xFFF0); }},
        DamageCase{"ResourceOffsetPastTheData",
                   [](auto& b) {
                       const size_t reference = typeListAt(b) + 2 + 2 * 8;
                       ResourceForkWriter::set32(b, reference + 4, 0x00FFFFFF);
                   }},
        DamageCase{"ResourceLengthPastTheData",
                   [](auto& b) { ResourceForkWriter::set32(b, ResourceForkWriter::kDataOffset, 0xFFFFFFF0); }},
        DamageCase{"Empty", [](auto& b) { b.clear(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResourceFork, AnEmptyMapHoldsNoResources) {
    // The format stores "no types" as a count of 0xFFFF.
    const auto fork = ResourceFork::parse(ResourceForkWriter().fork());
    ASSERT_NE(fork, nullptr);
    EXPECT_EQ(fork->count(), 0u);
}

TEST(ResourceFork, OverlappingListsCannotMultiplyTheTable) {
    // Many types all pointing at one reference list: refused once the table
    // would hold more entries than the map has room for.
    ResourceForkWriter writer;
    for (uint32_t t = 0; t < 200; ++t) writer.add(0x41414100 + t, 1, "x");
    auto bytes = writer.fork();
    const uint32_t typeList = typeListAt(bytes);
    for (uint32_t t = 0; t < 200; ++t) {
        ResourceForkWriter::set16(bytes, typeList + 2 + t * 8 + 4, 199);  // 200 references each
        ResourceForkWriter::set16(bytes, typeList + 2 + t * 8 + 6, 2 + 200 * 8);
    }
    EXPECT_EQ(ResourceFork::parse(bytes), nullptr);
}

TEST(ResourceFork, EveryTruncationIsRefused) {
    const auto bytes = goodFork();
    for (size_t length = 0; length < bytes.size(); ++length) {
        const std::span<const uint8_t> cut(bytes.data(), length);
        EXPECT_EQ(ResourceFork::parse(cut), nullptr) << length;
        const auto wrapped = ResourceForkWriter::appleDouble(std::vector<uint8_t>(cut.begin(), cut.end()));
        EXPECT_EQ(ResourceFork::fromCompanion(std::span(wrapped.data(), wrapped.size())), nullptr) << length;
    }
}

TEST(ResourceFork, AnAppleDoubleWithoutForkEntryHasNoFork) {
    auto container = ResourceForkWriter::appleDouble(goodFork());
    ResourceForkWriter::set32(container, 26 + 12, 3);  // the fork entry becomes a name entry
    EXPECT_EQ(ResourceFork::fromCompanion(container), nullptr);
    ResourceForkWriter::set32(container, 26 + 12, 2);
    ResourceForkWriter::set32(container, 26 + 12 + 8, 0xFFFFFFF0);  // its length past the end
    EXPECT_EQ(ResourceFork::fromCompanion(container), nullptr);
}
