// A model's stored name: a counted text in the binary form. A failed read
// keeps the name the model had.
#include "base/cmowned.h"
#include "commands/gmodel.h"
#include "fuzztarget.h"
#include "storage/fmemorystream.h"
#include "storage/fsimplearchive.h"

#include <cstring>

LUMORA_FUZZ_SEEDS(model_name) {
    fuzz::Seeds seeds;
    for (const char* name : {"Mixer", "", "Ünïcode ∞"}) {
        CmOwned<GModel> model(new GModel(name));
        FMemoryStream stream;
        FSimpleArchive archive(&stream, true);
        model->write(&archive);
        seeds.emplace_back(stream.getData() ? stream.getData() : "", size_t(stream.getSize()));
    }
    return seeds;
}

LUMORA_FUZZ_TARGET(model_name) {
    FMemoryStream stream(const_cast<uint8_t*>(data), int32(size));
    FSimpleArchive archive(&stream, false);
    CmOwned<GModel> model(new GModel("kept"));
    if (!model->read(&archive) && std::strcmp(model->getName().text(), "kept") != 0) __builtin_trap();
    return 0;
}
