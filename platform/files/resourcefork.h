// A file's resource fork, which Linux file systems do not have. Files that
// come from the other platform carry it beside them: in an AppleDouble
// companion "._name" (or a bare fork stored under that name, as some tools
// write it), in "__MACOSX/._name" where a zip archive was unpacked, or in
// "name.rsrc". The fork is read whole (up to kMaxForkSize) and parsed into a
// table of resources; every offset and count in it comes from the file and is
// checked against its container before use.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plat::files {

class ResourceFork {
public:
    // Larger forks are refused rather than read.
    static constexpr size_t kMaxForkSize = size_t(16) << 20;

    // [any-thread] The fork of the file at path, from the first companion that
    // holds a well-formed one; null when none does.
    static std::unique_ptr<ResourceFork> openFor(const std::string& path);
    // [any-thread] A companion's bytes: an AppleDouble container (its
    // resource-fork entry) or a bare fork. Null when malformed.
    static std::unique_ptr<ResourceFork> fromCompanion(std::span<const uint8_t> bytes);
    // [any-thread] Bare fork bytes; null when malformed.
    static std::unique_ptr<ResourceFork> parse(std::span<const uint8_t> bytes);

    // [any-thread] A copy of the first resource of that type and number.
    std::optional<std::vector<uint8_t>> get(uint32_t type, int16_t id) const;
    // [any-thread] How many resources the fork holds.
    size_t count() const { return entries.size(); }

private:
    struct Entry {
        uint32_t type;
        int16_t id;
        uint32_t offset;  // of the resource's bytes, from the start of the fork
        uint32_t length;
    };

    ResourceFork(std::vector<uint8_t> bytes, std::vector<Entry> entries)
        : bytes(std::move(bytes)), entries(std::move(entries)) {}

    std::vector<uint8_t> bytes;
    std::vector<Entry> entries;
};

}  // namespace plat::files
