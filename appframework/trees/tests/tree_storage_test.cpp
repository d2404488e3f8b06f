// The binary and the attribute form of trees and their entries, and what a
// damaged or hostile binary record does.
#include "treetestkit.h"

#include "base/fattributes.h"
#include "storage/fmemorystream.h"
#include "storage/fsimplearchive.h"
#include "storage/fxmlarchive.h"

#include <cstring>
#include <string>

namespace {

using Bytes = std::string;

Bytes writeBinary(GTree* tree) {
    FMemoryStream stream;
    {
        FSimpleArchive archive(&stream, true);
        EXPECT_TRUE(archive.writeObject(tree));
    }
    return Bytes(stream.getData(), size_t(stream.getSize()));
}

CmOwned<GTree> readBinary(const Bytes& bytes) {
    FMemoryStream stream;
    stream.writeRaw(bytes.data(), int64(bytes.size()));
    stream.rewind();
    FSimpleArchive archive(&stream, false);
    return CmOwned<GTree>(static_cast<GTree*>(archive.readObject(GTree::kClassName)));
}

CmOwned<GTree> throughXml(GTree* tree) {
    FMemoryStream stream;
    {
        CmOwned<FAttributes> out(new FAttributes);
        out->setObject("Tree", tree, false);
        EXPECT_TRUE(FXmlArchive(&stream, true).write("Doc", out.get()));
    }
    stream.rewind();
    CmOwned<FAttributes> in(new FAttributes);
    EXPECT_TRUE(FXmlArchive(&stream, false).read("Doc", in.get()));
    return CmOwned<GTree>(static_cast<GTree*>(in->getObject("Tree", GTree::kClassName)));
}

// Overwrites the int32 (or int16) at offset in the archive's own byte order.
Bytes patched(const Bytes& bytes, size_t offset, int32 value, bool asInt16 = false) {
    FMemoryStream stream;
    stream.writeRaw(bytes.data(), int64(bytes.size()));
    stream.seek(int64(offset), FStream::kSeekSet);
    if (asInt16)
        stream.writeInt16(int16(value));
    else
        stream.writeInt32(value);
    return Bytes(stream.getData(), size_t(stream.getSize()));
}

// Every entry as "depth:title#id/flags", depth first.
std::string describe(const GTree& tree) {
    std::string text;
    for (GTreeIterator each(&tree, 0x09); !each.done();) {
        const int32 depth = each.getDepth();
        GTreeEntry* entry = each.next();
        char flags[16];
        std::snprintf(flags, sizeof flags, "%x", entry->getFlags());
        text += std::to_string(depth) + ":" + titleOf(tree, entry) + "#" + std::to_string(entry->getId()) + "/" +
                flags + " ";
    }
    return text;
}

class TreeStorage : public testing::Test {
protected:
    TreeStorage() {
        GTreeEntry* root = tree->getRoot();
        folder = tree->insertTitled(root, "Folder", -1);
        tree->insertTitled(folder, "Inner", -1);
        read = tree->insertTitled(root, "Read", -1);
        tree->insertTitled(read, "Transient", -1);
        tree->insert(root, item.get(), nullptr, -1);
        read->setFlag(GTreeEntry::kTransient | GTreeEntry::kExpanded | GTreeEntry::kOpened, true);
        folder->setFlag(GTreeEntry::kOpened | GTreeEntry::kExpanded, true);
    }

    CmOwned<GModel> item = makeItem("Model");
    CmOwned<GTree> tree{new GTree("Top", nullptr, GTree::kSortNew | GTree::kRetainObjects)};
    GTreeEntry* folder;
    GTreeEntry* read;
};

TEST_F(TreeStorage, BinaryRoundTrip) {
    ASSERT_TRUE(tree->isModified());
    const Bytes bytes = writeBinary(tree.get());
    EXPECT_FALSE(tree->isModified());
    CmOwned<GTree> back = readBinary(bytes);
    ASSERT_TRUE(back);
    CmOwned<ScriptedInformer> informer(new ScriptedInformer(back.get()));
    // Opened flags go, transient children are dropped and their folder collapsed.
    EXPECT_EQ(describe(*back), "0:Top#0/262 1:Folder#1/272 2:Inner#2/262 1:Read#3/262 1:Model#5/263 ");
    EXPECT_EQ(back->getFlags(), GTree::kSortNew | GTree::kRetainObjects);
    EXPECT_EQ(back->getRoot()->getParent(), back.get());
    EXPECT_EQ(back->insertTitled(nullptr, "next", -1)->getId(), 6);
}

TEST_F(TreeStorage, PersistedTransientChildrenComeBack) {
    read->setFlag(GTreeEntry::kPersistTransient, true);
    CmOwned<GTree> back = readBinary(writeBinary(tree.get()));
    ASSERT_TRUE(back);
    GTreeEntry* again = back->findEntryById(3);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(childTitles(*back, again), "Transient");
    EXPECT_EQ(again->getFlags(), GTreeEntry::kCreatedFlags | GTreeEntry::kSorted | GTreeEntry::kTransient |
                                     GTreeEntry::kExpanded | GTreeEntry::kPersistTransient);
}

TEST_F(TreeStorage, ATransientRootWritesNoRoot) {
    tree->getRoot()->setFlag(GTreeEntry::kTransient, true);
    CmOwned<GTree> back = readBinary(writeBinary(tree.get()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getRoot(), nullptr);
    EXPECT_EQ(back->countEntries(0x09), 0);
    EXPECT_EQ(back->getFlags(), GTree::kSortNew | GTree::kRetainObjects);

    CmOwned<FAttributes> attributes(new FAttributes);
    tree->storeAttributes(attributes.get());
    EXPECT_EQ(attributes->getObject(GTree::kRootKey), nullptr);
    CmOwned<GTree> restored(new GTree);
    EXPECT_FALSE(restored->restoreAttributes(attributes.get()));
}

TEST_F(TreeStorage, AttributeRoundTrip) {
    CmOwned<GTree> back = throughXml(tree.get());
    ASSERT_TRUE(back);
    CmOwned<ScriptedInformer> informer(new ScriptedInformer(back.get()));
    // Transient children are not stored, yet restoring keeps the flags; only opened goes.
    EXPECT_EQ(describe(*back), "0:Top#0/262 1:Folder#1/272 2:Inner#2/262 1:Read#3/372 1:Model#5/263 ");
    EXPECT_EQ(back->getFlags(), GTree::kSortNew | GTree::kRetainObjects);
    EXPECT_EQ(back->insertTitled(nullptr, "next", -1)->getId(), 6);
}

class DamagedRecords : public TreeStorage {
protected:
    // Offset of the first entry's data: behind its class header.
    size_t entryData() const {
        const std::string header = std::string("GTreeEntry") + '\0';
        const size_t at = bytes.find(header);
        EXPECT_NE(at, std::string::npos);
        return at + header.size() + 2;
    }

    Bytes bytes = writeBinary(tree.get());
};

TEST_F(DamagedRecords, AreRefused) {
    const size_t root = entryData();
    const size_t childCount = root + 4 + 2;  // behind the null object and the flags
    struct Case {
        const char* what;
        size_t offset;
        int32 value;
        bool asInt16;
    };
    const Case cases[] = {
        {"entry version 0", root - 2, 0, true},
        {"child count beyond the bytes", childCount, 0x7FFFFFFF, false},
        {"negative child count", childCount, -5, false},
        {"child count one too many", childCount, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(readBinary(patched(bytes, c.offset, c.value, c.asInt16)));
    }
    EXPECT_TRUE(readBinary(bytes));
    for (size_t cut = 1; cut < bytes.size(); cut += 7) EXPECT_FALSE(readBinary(bytes.substr(0, cut))) << cut;
}

TEST(DamagedNames, AHugeNameIsRefused) {
    CmOwned<GTree> tree(new GTree("N", nullptr, 0));
    Bytes bytes = writeBinary(tree.get());
    // The root's name "N": count 2, then 'N' and the zero.
    const size_t name = bytes.find(std::string("N") + '\0') - 4;
    EXPECT_TRUE(readBinary(bytes));
    EXPECT_FALSE(readBinary(patched(bytes, name, 0x7FFFFFF0)));
}

}  // namespace
