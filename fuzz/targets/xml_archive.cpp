// The XML attribute archive: an options byte (bit 0 asks for the form with
// root objects), then the document. What is read is written back.
#include "base/cmstring.h"
#include "fuzzinput.h"
#include "fuzztarget.h"
#include "storage/fxmlarchive.h"

namespace {

constexpr const char* kDocument = "Doc";
constexpr uint8_t kRootFormOption = 0x01;

}  // namespace

LUMORA_FUZZ_SEEDS(xml_archive) {
    fuzz::Seeds seeds;
    CmOwned<FAttributes> list(fuzz::sampleAttributes());
    {
        FMemoryStream stream;
        FXmlArchive(&stream, true).write(kDocument, list.get());
        seeds.push_back(std::string(1, '\0') + fuzz::bytesOf(stream));
    }
    FMemoryStream stream;
    FXmlArchive archive(&stream, true);
    CmString root("root object");
    archive.addRoot("Root", &root);
    archive.addMember("Settings", list.get());
    archive.writeWithRootObjects(kDocument);
    seeds.push_back(std::string(1, char(kRootFormOption)) + fuzz::bytesOf(stream));
    return seeds;
}

LUMORA_FUZZ_TARGET(xml_archive) {
    if (size == 0) return 0;
    fuzz::InputStream input(data + 1, size - 1);
    FXmlArchive archive(&input.get(), false);
    if (data[0] & kRootFormOption) {
        archive.readWithRootObjects(kDocument);
        if (CmObject* root = archive.getRoot("Root", nullptr)) root->release();
        return 0;
    }
    CmOwned<FAttributes> list(new FAttributes);
    if (!archive.read(kDocument, list.get())) return 0;
    FMemoryStream output;
    FXmlArchive(&output, true).write(kDocument, list.get());
    return 0;
}
