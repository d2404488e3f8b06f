// Builds resource archive files byte by byte, for tests that check the exact
// format and feed the reader hand-made and hostile archives. Numbers are
// little-endian; the trailer is computed from what was added and may then be
// bent by the test.
#pragma once

#include "base/ftypes.h"

#include <cstring>
#include <functional>
#include <string>
#include <string_view>

class ArchiveBytes {
public:
    static constexpr std::string_view kHeader{"Orvanta Resource File\r\n"};

    struct Trailer {
        std::string engineId;  // 32 characters for formats 2 and 3
        int32 directorySize;
        int32 recordCount;
        int32 trailerSize;
        std::string tag;  // four characters
    };

    explicit ArchiveBytes(int16 format = 1, std::string header = std::string(kHeader))
        : format(format), data(std::move(header)) {}

    // Appends file data; answers its offset.
    int64 addData(std::string_view bytes) {
        const auto offset = int64(data.size());
        data.append(bytes);
        return offset;
    }

    void record(int32 flags, int64 offset, int64 size, std::string_view name, int64 plainSize = -1) {
        appendNumber(directory, flags, 4);
        appendField(offset);
        appendField(size);
        if (flags & 4)
            appendField(plainSize);
        directory.append(name);
        directory.push_back('\0');
        ++records;
    }
    void folder(std::string_view name) { record(1, 0, 0, name); }
    void endFolder() { record(1, 0, 0, ".."); }
    void file(std::string_view name, int64 offset, int64 size) { record(2, offset, size, name); }

    std::string build(const std::function<void(Trailer&)>& adjust = {}) const {
        Trailer trailer{format >= 2 ? std::string(32, '0') : std::string(), int32(directory.size()), records,
                        format >= 2 ? 48 : 16, format == 1 ? "ORFF" : format == 2 ? "ORF2" : "ORF3"};
        if (adjust)
            adjust(trailer);
        std::string out = data + directory + trailer.engineId;
        appendNumber(out, trailer.directorySize, 4);
        appendNumber(out, trailer.recordCount, 4);
        appendNumber(out, trailer.trailerSize, 4);
        out.append(trailer.tag);
        return out;
    }

    static void appendNumber(std::string& out, int64 value, int32 width) {
        for (int32 i = 0; i < width; ++i)
            out.push_back(char(uint64(value) >> (8 * i)));
    }

    int16 format;
    std::string data;
    std::string directory;
    int32 records = 0;

private:
    void appendField(int64 value) { appendNumber(directory, value, format >= 3 ? 8 : 4); }
};
