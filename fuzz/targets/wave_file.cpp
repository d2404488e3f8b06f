// Outside bytes as a WAVE file: the header must be refused or parsed into a
// frame count the file can hold, its frames read without passing the end,
// and a forced header rewrite (which places a new iXML chunk) must stay
// inside the file's chunks.
#include "audiofiles/audiofile.h"
#include "audiofiles/tests/wavetestbytes.h"
#include "audiofiles/wavefilehandler.h"
#include "fuzztarget.h"
#include "audiofileexercise.h"
#include "tempfile.h"


using namespace WaveBytes;

LUMORA_FUZZ_SEEDS(wave_file) {
    const std::string frames(64, '\x10');
    const std::string ixml = "<?xml version=\"1.0\"?><BWFXML><NOTE>n</NOTE><ORVANTA><ATTR_LIST><ATTR><TYPE>int</TYPE>"
                             "<NAME>k</NAME><VALUE>5</VALUE></ATTR></ATTR_LIST></ORVANTA></BWFXML>";
    std::string strc = le32(0) + le32(1) + std::string(20, '\0') + le32(0) + le32(0) + le32(8) + le32(0) + le32(1) +
                       std::string(12, '\0');
    return {riff(chunk("fmt ", fmt(1, 2, 44100, 16)) + chunk("data", frames)),
            riff(chunk("bext", std::string(602, '\0') + "A=PCM ") + chunk("fmt ", fmt(3, 1, 48000, 32)) +
                 chunk("iXML", ixml) + chunk("data", frames)),
            riff(chunk("fmt ", extensibleFmt(2, 44100, 24, 3)) + chunk("acid", acid(2, 60, 8, 4, 4, 120)) +
                 chunk("strc", strc) + chunk("Fake", std::string(40, ' ')) + chunk("data", frames)),
            riff(chunk("fmt ", fmt(0, 1, 8000, 8).substr(0, 14)) + chunk("data", frames))};
}

LUMORA_FUZZ_TARGET(wave_file) {
    WaveFileHandler::registerOnce();
    fuzz::withTempFile(data, size, ".wav", [&](const char* name) {
        fuzz::exerciseAudioFile(name, size, [](AudioFile& file) {
            file.setTextAttribute("AudioNotes", "fuzz", 0);
        });
    });
    return 0;
}
