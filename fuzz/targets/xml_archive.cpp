// The XML attribute archive. Bit 0 of the first byte (which stays part of
// the document, so that a real document, starting with '<', reads in plain
// form) asks for the form with root objects. What is read is written back.
#include "base/cmstring.h"
#include "fuzzinput.h"
#include "fuzztarget.h"
#include "storage/fxmlarchive.h"

namespace {

constexpr const char* kDocument = "Doc";

}  // namespace

LUMORA_FUZZ_SEEDS(xml_archive) {
    fuzz::Seeds seeds;
    CmOwned<FAttributes> list(fuzz::sampleAttributes());
    {
        FMemoryStream stream;
        FXmlArchive(&stream, true).write(kDocument, list.get());
        seeds.push_back(fuzz::bytesOf(stream));
    }
    FMemoryStream stream;
    FXmlArchive archive(&stream, true);
    CmString root("root object");
    archive.addRoot("Root", &root);
    archive.addMember("Settings", list.get());
    archive.writeWithRootObjects(kDocument);
    // A leading "i" (odd) selects the root form.
    seeds.push_back("i" + fuzz::bytesOf(stream));
    return seeds;
}

LUMORA_FUZZ_TARGET(xml_archive) {
    if (size == 0) return 0;
    fuzz::InputStream input(data, size);
    FXmlArchive archive(&input.get(), false);
    if (data[0] & 1) {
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
