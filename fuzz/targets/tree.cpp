// A tree's binary form: the tree record, its entries with their counted
// children and names, and the objects they hold. A failed read leaves no tree.
#include "base/cmowned.h"
#include "commands/gmodel.h"
#include "fuzztarget.h"
#include "storage/fmemorystream.h"
#include "storage/fsimplearchive.h"
#include "trees/gtree.h"

LUMORA_FUZZ_SEEDS(tree) {
    fuzz::Seeds seeds;
    for (bool transient : {false, true}) {
        CmOwned<GTree> tree(new GTree("Top", nullptr, GTree::kSortNew | GTree::kRetainObjects));
        GTreeEntry* folder = tree->insertTitled(nullptr, "Folder", -1);
        tree->insertTitled(folder, "Inner", -1);
        CmOwned<GModel> item(new GModel("Model"));
        tree->insert(folder, item.get(), nullptr, -1);
        folder->setFlag(GTreeEntry::kTransient, transient);
        FMemoryStream stream;
        {
            FSimpleArchive archive(&stream, true);
            archive.writeObject(tree.get());
        }
        seeds.emplace_back(stream.getData() ? stream.getData() : "", size_t(stream.getSize()));
    }
    return seeds;
}

LUMORA_FUZZ_TARGET(tree) {
    FMemoryStream stream(const_cast<uint8_t*>(data), int32(size));
    FSimpleArchive archive(&stream, false);
    CmOwned<CmObject> tree(archive.readObject(GTree::kClassName));
    if (auto* read = dynamic_cast<GTree*>(tree.get())) read->countEntries(0x09);
    return 0;
}
