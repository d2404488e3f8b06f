// The resource-file layout, read field by field (big-endian):
//   header  data offset, map offset, data length, map length (4 bytes each)
//   data    per resource: its length (4 bytes), then its bytes
//   map     24 bytes of bookkeeping, the type-list offset (2), the name-list
//           offset (2); the type list holds the type count - 1 (2), then per
//           type: code (4), reference count - 1 (2), reference-list offset
//           from the type list (2); a reference is id (2), name offset (2),
//           attributes (1), data offset (3), handle (4).
// An AppleDouble container starts with its magic, a version, 16 filler bytes
// and an entry count (2); each entry is id, offset, length (4 bytes each) and
// entry 2 is the resource fork.
#include "platform/files/resourcefork.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::files {
namespace {

constexpr uint32_t kAppleDoubleMagic = 0x00051607;
constexpr uint32_t kAppleDoubleForkEntry = 2;
constexpr size_t kAppleDoubleHeader = 26;
constexpr size_t kAppleDoubleEntry = 12;
// Room for an AppleDouble container's header and Finder information beside
// a fork of the largest accepted size.
constexpr size_t kCompanionSlack = size_t(64) << 10;

constexpr size_t kForkHeader = 16;
constexpr size_t kMapTypeListField = 24;
constexpr size_t kMapMinimum = 28;
constexpr size_t kTypeEntry = 8;
constexpr size_t kReferenceEntry = 12;

uint32_t be16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t be24(const uint8_t* p) { return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]; }
uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | be24(p + 1); }

// True when [offset, offset + length) lies within a container of size bytes.
bool fits(uint64_t offset, uint64_t length, uint64_t size) { return offset <= size && length <= size - offset; }

std::optional<std::vector<uint8_t>> readCapped(const std::string& path, size_t cap) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::vector<uint8_t>> bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && uint64_t(info.st_size) <= cap) {
        std::vector<uint8_t> data(size_t(info.st_size));
        size_t done = 0;
        while (done < data.size()) {
            const ssize_t got = ::read(fd, data.data() + done, data.size() - done);
            if (got <= 0) break;
            done += size_t(got);
        }
        if (done == data.size()) bytes = std::move(data);
    }
    ::close(fd);
    return bytes;
}

}  // namespace

std::unique_ptr<ResourceFork> ResourceFork::parse(std::span<const uint8_t> fork) {
    if (fork.size() < kForkHeader || fork.size() > kMaxForkSize) return nullptr;
    const uint32_t dataOffset = be32(&fork[0]);
    const uint32_t mapOffset = be32(&fork[4]);
    const uint32_t dataLength = be32(&fork[8]);
    const uint32_t mapLength = be32(&fork[12]);
    if (!fits(dataOffset, dataLength, fork.size()) || !fits(mapOffset, mapLength, fork.size())) return nullptr;
    if (mapLength < kMapMinimum) return nullptr;

    const std::span<const uint8_t> map = fork.subspan(mapOffset, mapLength);
    const uint32_t typeListOffset = be16(&map[kMapTypeListField]);
    if (!fits(typeListOffset, 2, map.size())) return nullptr;
    const std::span<const uint8_t> typeList = map.subspan(typeListOffset);
    // The count is stored minus one; an empty map stores 0xFFFF.
    const uint32_t typeCount = (be16(&typeList[0]) + 1) & 0xFFFF;
    if (!fits(2, uint64_t(typeCount) * kTypeEntry, typeList.size())) return nullptr;

    // Reference lists may overlap; the whole table may still hold no more
    // entries than the map has room for.
    const size_t maxEntries = map.size() / kReferenceEntry;
    std::vector<Entry> table;
    for (uint32_t t = 0; t < typeCount; ++t) {
        const uint8_t* type = &typeList[2 + t * kTypeEntry];
        const uint32_t code = be32(type);
        const uint32_t referenceCount = be16(type + 4) + 1;
        const uint32_t listOffset = be16(type + 6);
        if (!fits(listOffset, uint64_t(referenceCount) * kReferenceEntry, typeList.size())) return nullptr;
        if (table.size() + referenceCount > maxEntries) return nullptr;
        for (uint32_t r = 0; r < referenceCount; ++r) {
            const uint8_t* reference = &typeList[listOffset + r * kReferenceEntry];
            const uint32_t at = be24(reference + 5);
            if (!fits(at, 4, dataLength)) return nullptr;
            const uint32_t length = be32(&fork[dataOffset + at]);
            if (!fits(uint64_t(at) + 4, length, dataLength)) return nullptr;
            table.push_back({code, int16_t(be16(reference)), dataOffset + at + 4, length});
        }
    }
    return std::unique_ptr<ResourceFork>(
        new ResourceFork(std::vector<uint8_t>(fork.begin(), fork.end()), std::move(table)));
}

std::unique_ptr<ResourceFork> ResourceFork::fromCompanion(std::span<const uint8_t> bytes) {
    if (bytes.size() < kAppleDoubleHeader || be32(bytes.data()) != kAppleDoubleMagic) return parse(bytes);
    const uint32_t entryCount = be16(&bytes[24]);
    if (!fits(kAppleDoubleHeader, uint64_t(entryCount) * kAppleDoubleEntry, bytes.size())) return nullptr;
    for (uint32_t e = 0; e < entryCount; ++e) {
        const uint8_t* entry = &bytes[kAppleDoubleHeader + e * kAppleDoubleEntry];
        if (be32(entry) != kAppleDoubleForkEntry) continue;
        const uint32_t offset = be32(entry + 4);
        const uint32_t length = be32(entry + 8);
        if (!fits(offset, length, bytes.size())) return nullptr;
        return parse(bytes.subspan(offset, length));
    }
    return nullptr;
}

std::unique_ptr<ResourceFork> ResourceFork::openFor(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) return nullptr;
    for (const std::string& companion : {folder + "._" + name, folder + "__MACOSX/._" + name, path + ".rsrc"}) {
        const auto bytes = readCapped(companion, kMaxForkSize + kCompanionSlack);
        if (!bytes) continue;
        if (auto fork = fromCompanion(*bytes)) return fork;
    }
    return nullptr;
}

std::optional<std::vector<uint8_t>> ResourceFork::get(uint32_t type, int16_t id) const {
    for (const Entry& entry : entries)
        if (entry.type == type && entry.id == id)
            return std::vector<uint8_t>(bytes.begin() + entry.offset, bytes.begin() + entry.offset + entry.length);
    return std::nullopt;
}

}  // namespace plat::files
