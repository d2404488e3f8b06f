// Test kit: writes resource forks byte by byte, so that tests can build good
// ones and then damage single fields. The layout matches what common tools
// write: a 16-byte header, data from offset 0x100, the map after the data,
// one reference list per type in the order types were first added.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ResourceForkWriter {
public:
    static constexpr uint32_t kDataOffset = 0x100;
    // Offsets inside the map.
    static constexpr uint32_t kMapTypeList = 28;

    // Adds a resource; types keep the order in which they first appear.
    ResourceForkWriter& add(uint32_t type, int16_t id, std::string_view content) {
        resources.push_back({type, id, std::string(content)});
        return *this;
    }

    // A length-prefixed text, as the format's short strings are stored.
    static std::string pascal(std::string_view text) {
        std::string stored(1, char(uint8_t(text.size())));
        stored.append(text);
        return stored;
    }

    std::vector<uint8_t> fork() const {
        std::vector<uint8_t> out(kDataOffset, 0);
        std::vector<uint32_t> at;
        for (const Resource& r : resources) {
            at.push_back(uint32_t(out.size()) - kDataOffset);
            put32(out, uint32_t(r.content.size()));
            out.insert(out.end(), r.content.begin(), r.content.end());
        }
        const uint32_t dataLength = uint32_t(out.size()) - kDataOffset;
        const uint32_t mapOffset = uint32_t(out.size());

        std::vector<uint32_t> types;
        for (const Resource& r : resources)
            if (std::find(types.begin(), types.end(), r.type) == types.end()) types.push_back(r.type);
        std::vector<uint8_t> map(kMapTypeList, 0);
        map[24] = 0;
        map[25] = uint8_t(kMapTypeList);
        put16(map, uint16_t(types.size() - 1));
        uint32_t listOffset = 2 + 8 * uint32_t(types.size());
        for (uint32_t type : types) {
            const uint32_t n = countOf(type);
            put32(map, type);
            put16(map, uint16_t(n - 1));
            put16(map, uint16_t(listOffset));
            listOffset += 12 * n;
        }
        for (uint32_t type : types)
            for (size_t i = 0; i < resources.size(); ++i) {
                if (resources[i].type != type) continue;
                put16(map, uint16_t(resources[i].id));
                put16(map, 0xFFFF);
                map.push_back(0);
                map.push_back(uint8_t(at[i] >> 16));
                put16(map, uint16_t(at[i]));
                put32(map, 0);
            }
        const uint32_t nameList = uint32_t(map.size());
        map[26] = uint8_t(nameList >> 8);
        map[27] = uint8_t(nameList);
        out.insert(out.end(), map.begin(), map.end());

        set32(out, 0, kDataOffset);
        set32(out, 4, mapOffset);
        set32(out, 8, dataLength);
        set32(out, 12, uint32_t(map.size()));
        std::copy(out.begin(), out.begin() + 16, out.begin() + mapOffset);
        return out;
    }

    // The fork wrapped in an AppleDouble container (Finder information first,
    // then the fork), as the other platform's archivers write it.
    static std::vector<uint8_t> appleDouble(const std::vector<uint8_t>& fork) {
        std::vector<uint8_t> out;
        put32(out, 0x00051607);
        put32(out, 0x00020000);
        out.resize(out.size() + 16, 0);
        put16(out, 2);
        const uint32_t finderAt = 26 + 2 * 12;
        put32(out, 9);
        put32(out, finderAt);
        put32(out, 32);
        put32(out, 2);
        put32(out, finderAt + 32);
        put32(out, uint32_t(fork.size()));
        out.resize(out.size() + 32, 0);
        out.insert(out.end(), fork.begin(), fork.end());
        return out;
    }

    static void set32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> (24 - 8 * i));
    }
    static void set16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
        bytes[at] = uint8_t(value >> 8);
        bytes[at + 1] = uint8_t(value);
    }
    static uint32_t get32(const std::vector<uint8_t>& bytes, size_t at) {
        return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 |
               bytes[at + 3];
    }

private:
    struct Resource {
        uint32_t type;
        int16_t id;
        std::string content;
    };

    uint32_t countOf(uint32_t type) const {
        uint32_t n = 0;
        for (const Resource& r : resources) n += r.type == type;
        return n;
    }
    static void put16(std::vector<uint8_t>& out, uint16_t value) {
        out.push_back(uint8_t(value >> 8));
        out.push_back(uint8_t(value));
    }
    static void put32(std::vector<uint8_t>& out, uint32_t value) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(value >> (24 - 8 * i)));
    }

    std::vector<Resource> resources;
};
