// Sound Designer II files for the tests: a data fork of counted bytes
// (byte i holds i mod 256) and a companion "._name" built by the test kit's
// fork writer, or the committed files that sndfile-convert wrote.
#pragma once

#include "platform/testkit/resourceforkwriter.h"
#include "platform/testkit/scratchfolder.h"

#include <string>
#include <vector>

namespace sd2test {

constexpr uint32_t kStr = 0x53545220;
constexpr uint32_t kNotes = 0x6D544473;

// A fork with the three format texts; a null text leaves its resource out.
inline ResourceForkWriter formatFork(const char* size, const char* rate, const char* channels) {
    ResourceForkWriter writer;
    if (size) writer.add(kStr, 1000, ResourceForkWriter::pascal(size));
    if (rate) writer.add(kStr, 1001, ResourceForkWriter::pascal(rate));
    if (channels) writer.add(kStr, 1002, ResourceForkWriter::pascal(channels));
    return writer;
}

inline std::string countedBytes(size_t length) {
    std::string data(length, 0);
    for (size_t i = 0; i < length; ++i) data[i] = char(i & 0xFF);
    return data;
}

// Writes name with dataBytes counted bytes and its "._" companion; answers the path.
inline std::string writeSd2(const ScratchFolder& folder, const std::string& name, size_t dataBytes,
                            const std::vector<uint8_t>& companion) {
    folder.write("._" + name, std::string(companion.begin(), companion.end()));
    return folder.write(name, countedBytes(dataBytes));
}

inline std::string fixture(const std::string& name) { return std::string(HARLOWE_FIXTURES) + "/" + name; }

}  // namespace sd2test
