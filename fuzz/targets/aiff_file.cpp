// Outside bytes as an AIFF or AIFC file: the header must be refused or
// parsed into a frame count the file can hold, its frames read without
// passing the end, and a forced header rewrite with loops and iXML must keep
// to the file's chunks.
#include "audiofiles/aifffilehandler.h"
#include "audiofiles/audiofile.h"
#include "audiofiles/tests/aifftestbytes.h"
#include "fuzztarget.h"
#include "audiofileexercise.h"
#include "tempfile.h"


using namespace AiffBytes;

LUMORA_FUZZ_SEEDS(aiff_file) {
    const std::string frames(64, '\x10');
    const std::vector<std::array<int32_t, 3>> slices = {{{0, 10, 0}}, {{12, 20, 480}}};
    return {form("AIFF", chunk("COMM", comm(2, 16, 16, 44100)) + chunk("SSND", ssnd(frames))),
            form("AIFC", chunk("COMM", aifcComm(1, 16, 32, 48000, "fl32", "32-bit Floating Point")) +
                             chunk("SSND", ssnd(frames))),
            form("AIFC", chunk("COMM", aifcComm(2, 8, 32, 44100, "sowt", "")) + chunk("SSND", ssnd(frames, 4))),
            form("AIFF", chunk("COMM", comm(1, 32, 16, 44100)) + chunk("MARK", mark({{1, 0}, {2, 8}, {3, 9}, {4, 20}})) +
                             chunk("INST", inst(1, 2, 3, 4)) + chunk("APPL", rex(999, 480, 2, slices)) +
                             chunk("APPL", "bext" + std::string(602, '\0')) + chunk("SSND", ssnd(frames)))};
}

LUMORA_FUZZ_TARGET(aiff_file) {
    AIFFFileHandler::registerOnce();
    fuzz::withTempFile(data, size, ".aif", [&](const char* name) {
        fuzz::exerciseAudioFile(name, size, [](AudioFile& file) {
            file.setMaxLoopCount(2);
            file.addLoop(0, file.getFrameCount());
        });
    });
    return 0;
}
