// Informers: attaching to a tree, reading folders lazily, telling the views,
// the default order, the objects informer and the look.
#include "treetestkit.h"

#include "base/cmlinkedlist.h"
#include "platform/testkit/fontlibrarysuppressions.h"

namespace {

class InformedTree : public testing::Test {
protected:
    InformedTree() {
        informer->folders.insert(folderItem.get());
        informer->children[folderItem.get()] = {yItem.get(), xItem.get()};
        folder = tree->insert(nullptr, folderItem.get(), nullptr, -1);
        informer->addView(view.get());
    }
    ~InformedTree() override { informer->removeView(view.get()); }

    CmOwned<GModel> folderItem = makeItem("Folder");
    CmOwned<GModel> xItem = makeItem("x");
    CmOwned<GModel> yItem = makeItem("Y");
    CmOwned<GTree> tree{new GTree("root", nullptr, GTree::kSortNew | GTree::kRetainObjects)};
    CmOwned<ScriptedInformer> informer{new ScriptedInformer(tree.get())};
    CmOwned<RecordingView> view{new RecordingView(tree.get())};
    GTreeEntry* folder;
};

TEST_F(InformedTree, FoldersAreReadWhenFirstExpanded) {
    EXPECT_EQ(informer->reads, 0);
    EXPECT_FALSE(folder->hasChildren());
    EXPECT_TRUE(tree->hasSubEntries(folder, false));
    EXPECT_EQ(informer->reads, 1);
    EXPECT_TRUE(folder->hasFlag(GTreeEntry::kTransient));
    EXPECT_EQ(childTitles(*tree, folder), "x Y");  // sorted, case ignored
    EXPECT_TRUE(tree->setExpanded(folder, true));
    EXPECT_EQ(informer->reads, 1);
    EXPECT_EQ(xItem->getRefCount(), 2);  // the test's and the entry's

    informer->readFlags = GTreeInformer::kFinalOrder;
    tree->setExpanded(folder, false);  // an expanded folder is sorted again after reading
    EXPECT_TRUE(tree->refreshFolder(folder));
    EXPECT_EQ(informer->reads, 2);
    EXPECT_EQ(childTitles(*tree, folder), "Y x");  // as given
    EXPECT_TRUE(folder->hasFlag(GTreeEntry::kSorted));
    EXPECT_EQ(xItem->getRefCount(), 2);

    // A folder the informer cannot read stays collapsed.
    CmOwned<GModel> empty = makeItem("Empty");
    informer->folders.insert(empty.get());
    GTreeEntry* unread = tree->insert(nullptr, empty.get(), nullptr, -1);
    EXPECT_TRUE(unread->isBranch());
    EXPECT_FALSE(tree->setExpanded(unread, true));
    EXPECT_FALSE(unread->hasFlag(GTreeEntry::kExpanded));
}

TEST_F(InformedTree, ARereadFolderWarnsTheViewsFirst) {
    for (bool childrenChanged : {false, true}) {
        SCOPED_TRACE(childrenChanged);
        tree->setExpanded(folder, true);
        view->notices.clear();
        view->busyWhileTold.clear();
        informer->updateEntry(folder, childrenChanged, true);
        const std::vector<Notice> expected = {{"Folder", 0, GTreeEntry::kRereadNotice},
                                              {"Folder", childrenChanged ? 768 : 512, 0}};
        EXPECT_EQ(view->notices, expected);
        EXPECT_EQ(view->busyWhileTold, (std::vector<bool>{false, childrenChanged}));
        EXPECT_FALSE(view->busy);
        EXPECT_EQ(view->layouts, childrenChanged ? 1 : 0);
        EXPECT_EQ(childTitles(*tree, folder), "x Y");
    }
    EXPECT_EQ(informer->reads, 3);
}

TEST_F(InformedTree, ARenamedEntryMovesToItsSortedPlace) {
    GTreeEntry* root = tree->getRoot();
    GTreeEntry* a = tree->insertTitled(root, "a", -1);
    tree->insertTitled(root, "b", -1);
    EXPECT_EQ(childTitles(*tree, root), "a b Folder");
    a->setName("c");
    informer->updateEntry(a, false, false);
    informer->updateEntry(a, false, false);
    informer->updateEntry(xItem.get(), false, false);  // no entry: nothing
    EXPECT_EQ(childTitles(*tree, root), "b c Folder");
    EXPECT_EQ(view->notices, (std::vector<Notice>{{"c", 0, GTreeEntry::kMovedNotice}, {"c", 0, 0}}));
    EXPECT_FALSE(a->hasFlag(GTreeEntry::kMovedNotice));
}

TEST_F(InformedTree, DefaultOrderPutsFoldersFirstAndIgnoresCase) {
    tree->setExpanded(folder, true);
    GTreeEntry* x = folder->firstChild();
    GTreeEntry* y = x->nextSibling();
    GTreeInformer& base = *informer;
    EXPECT_LT(base.compareEntries(folder, x), 0);
    EXPECT_GT(base.compareEntries(x, folder), 0);
    EXPECT_LT(base.compareEntries(x, y), 0);
    CmOwned<GModel> upper = makeItem("X");
    GTreeEntry* otherX = tree->insert(folder, upper.get(), nullptr, -1);
    EXPECT_EQ(base.compareEntries(x, otherX), 0);
    EXPECT_EQ(childTitles(*tree, folder), "x X Y");
}

TEST_F(InformedTree, SelectionsAreCollectedOnce) {
    tree->setExpanded(folder, true);
    CmOwned<RecordingView> second(new RecordingView(tree.get()));
    informer->addView(second.get());
    GTreeEntry* x = folder->firstChild();
    GTreeEntry* titled = tree->insertTitled(nullptr, "titled", -1);
    view->selection = {x, titled};
    second->selection = {x, folder};
    CmLinkedList objects;
    EXPECT_TRUE(informer->collectSelection(objects, true));
    EXPECT_EQ(objects.size(), 2);  // x's and the folder's objects; the titled entry has none
    EXPECT_FALSE(informer->collectSelection(objects, true));
    CmLinkedList entries;
    tree->collectSelectedEntries(entries);
    EXPECT_EQ(entries.size(), 3);
    CmLinkedList fromOne;
    EXPECT_TRUE(informer->collectSelection(fromOne, false, second.get()));
    EXPECT_EQ(fromOne.size(), 2);
    EXPECT_EQ(informer->findObjectOfClass(x, GModel::kClassName), xItem.get());
    EXPECT_EQ(informer->findAncestorObject(xItem.get(), GModel::kClassName), folderItem.get());
    EXPECT_EQ(informer->findObjectOfClass(titled, GModel::kClassName), nullptr);
    informer->removeView(second.get());
    EXPECT_EQ(informer->countViews(), 1);
}

TEST(TreeInformers, OnlyTheFirstAttachesAndTheTreeOutlivesThem) {
    CmOwned<GTree> tree(new GTree("root", nullptr, 0));
    auto* first = new ScriptedInformer(tree.get());
    auto* second = new ScriptedInformer(tree.get());
    EXPECT_EQ(tree->getInformer(), first);
    EXPECT_EQ(tree->getRefCount(), 3);
    second->release();  // not attached: the first stays the tree's informer
    EXPECT_EQ(tree->getInformer(), first);
    GTree* kept = tree.release();
    first->release();  // goes last but for the tree
    EXPECT_EQ(kept->getRefCount(), 1);
    EXPECT_EQ(kept->getInformer(), nullptr);
    kept->release();

    CmOwned<GTree> other(new GTree("root", nullptr, 0));
    auto* a = new ScriptedInformer(other.get());
    auto* b = new ScriptedInformer(other.get());
    a->release();
    EXPECT_EQ(other->getInformer(), nullptr);
    b->release();
}

TEST(TreeInformers, ObjectsInformerAsksItsInfos) {
    CmOwned<GTree> tree(new GTree("root", nullptr, 0));
    CmOwned<GTreeObjectsInformer> informer(new GTreeObjectsInformer(tree.get(), 0));
    CmOwned<GModel> item = makeItem("item");
    CmObject* bitmap = item.get();
    EXPECT_STREQ(informer->getTitle(item.get()), "item");
    EXPECT_EQ(informer->hasChildren(item.get(), false), 0);
    EXPECT_EQ(informer->getIcon(item.get(), false, bitmap), 0);
    EXPECT_EQ(bitmap, nullptr);
    EXPECT_FALSE(informer->isFolder(item.get(), nullptr));
    EXPECT_TRUE(informer->acceptEntry(nullptr));

    class FolderInfo : public GTreeObjectInfo {
    public:
        using GTreeObjectInfo::GTreeObjectInfo;
        bool isFolder(CmObject*, GTreeEntry*) override { return true; }
        int32 hasChildren(CmObject*, bool) override { return 3; }
        const char* getTitle(CmObject*) override { return "info"; }
    };
    auto* info = new FolderInfo(informer.get());
    informer->addObjectInfo(info);
    informer->addObjectInfo(nullptr);
    EXPECT_EQ(info->getTree(), tree.get());
    EXPECT_STREQ(informer->getTitle(item.get()), "info");
    EXPECT_EQ(informer->hasChildren(item.get(), false), 1);
    EXPECT_TRUE(informer->isFolder(item.get(), nullptr));
    EXPECT_FALSE(informer->isFolder(nullptr, nullptr));
    EXPECT_EQ(GTreeObjectInfo().getTree(), nullptr);
}

TEST(TreeInformers, LookFollowsTheScheme) {
    CmOwned<GTree> tree(new GTree("root", nullptr, 0));
    {
        CmOwned<GTreeInformer> informer(new GTreeInformer(tree.get(), 0));
        const auto& colors = informer->getLook().colors;
        EXPECT_EQ(colors[0], UColor(int32(12)));  // scheme colours 24 and 30 alike
        EXPECT_EQ(colors[4], UColor(int32(24)));
        EXPECT_EQ(informer->getBrush(), nullptr);
        informer->setBrushColor(5);
        EXPECT_EQ(informer->getBrush()->getColor(), UColor(int32(5)));
        informer->loadLook();
        EXPECT_EQ(informer->getBrush(), nullptr);
    }
    // Each colour slot in a colour of its own number.
    class NumberedScheme : public UScheme {
    public:
        NumberedScheme() {
            for (int32 slot = 0; slot < kColorCount; ++slot) numbered[size_t(slot)] = UColor(uint32(slot));
        }
        const UColor& getColor(int32 slot) override { return numbered[size_t(slot)]; }
        std::array<UColor, kColorCount> numbered;
    };
    CmOwned<UScheme> scheme(new NumberedScheme);
    UScheme::overrideScheme = scheme.get();
    CmOwned<GTreeInformer> informer(new GTreeInformer(tree.get(), 0));
    UScheme::overrideScheme = nullptr;
    EXPECT_EQ(scheme->getRefCount(), 2);
    EXPECT_EQ(informer->getBrush(), &scheme->getBrush(28));
    const auto& colors = informer->getLook().colors;
    EXPECT_EQ(colors[0], UColor(uint32(24)));
    EXPECT_EQ(colors[1], UColor(uint32(30)));
    EXPECT_EQ(colors[8], UColor(uint32(31)));
    UFont font;
    font.setSize(17);
    informer->setFont(font);
    GTreeInformer::setDrawingSelected(true);
    EXPECT_EQ(informer->getFont()->getColor(), colors[8]);
    GTreeInformer::setDrawingSelected(false);
    EXPECT_EQ(informer->getFont()->getSize(), 17);
}

}  // namespace

namespace {

TEST(ObservedObjects, EntriesFollowTheirObjects) {
    CmOwned<GTree> tree(new GTree("root", nullptr, GTree::kObserveObjects | GTree::kRetainObjects));
    CmOwned<ScriptedInformer> informer(new ScriptedInformer(tree.get()));
    CmOwned<RecordingView> view(new RecordingView(tree.get()));
    informer->addView(view.get());
    CmOwned<GModel> item = makeItem("item");
    GTreeEntry* entry = tree->insert(nullptr, item.get(), nullptr, -1);
    ASSERT_TRUE(entry->hasFlag(GTreeEntry::kObserves));

    item->changed(5);
    item->setName("renamed");
    item->changed(2);  // the object goes: its entry leaves the tree
    EXPECT_EQ(view->notices, (std::vector<Notice>{{"item", 768, 0}, {"root", 768, 0}}));
    EXPECT_FALSE(tree->getRoot()->hasChildren());
    EXPECT_EQ(item->getRefCount(), 1);
    item->changed(5);  // nobody observes it any more
    EXPECT_EQ(view->notices.size(), 2u);
    informer->removeView(view.get());

    // A moved entry follows its object in such a tree: the tree only records the change.
    GTreeEntry* folder = tree->insertTitled(nullptr, "folder", -1);
    GTreeEntry* other = tree->insertTitled(nullptr, "other", -1);
    tree->setModified(false);
    EXPECT_TRUE(tree->moveEntries({other}, folder));
    EXPECT_TRUE(tree->isModified());
    EXPECT_EQ(other->getParentEntry(), tree->getRoot());
}

}  // namespace

namespace {

TEST(InformedTrees, WholeTreeReadingDiscardingAndTakingOver) {
    CmOwned<GModel> top = makeItem("top");
    CmOwned<GModel> mid = makeItem("mid");
    CmOwned<GModel> low = makeItem("low");
    CmOwned<GTree> tree(new GTree(nullptr, top.get(), GTree::kTakeObjects));
    top->addRef();  // the root takes over this reference
    CmOwned<ScriptedInformer> informer(new ScriptedInformer(tree.get()));
    informer->folders = {top.get(), mid.get()};
    informer->children[top.get()] = {mid.get()};
    informer->children[mid.get()] = {low.get()};
    tree->readAllFolders();
    EXPECT_EQ(tree->countEntries(0x09), 3);
    EXPECT_EQ(low->getRefCount(), 2);  // the test's and the entry's own
    EXPECT_EQ(tree->getRoot()->countFolders(true), 1);
    EXPECT_EQ(tree->getRoot()->countObjects(true), 2);
    EXPECT_TRUE(tree->containsObject(low.get()));
    EXPECT_EQ(tree->indexOfObject(low.get(), 0x09), 2);
    EXPECT_EQ(tree->objectAt(1, 0x0C), mid.get());

    tree->discardTransientChildren();
    EXPECT_EQ(tree->countEntries(0x09), 1);
    EXPECT_EQ(low->getRefCount(), 1);
    EXPECT_FALSE(tree->getRoot()->hasFlag(GTreeEntry::kTransient));

    CmLinkedList objects;
    objects.add(low.get());
    EXPECT_FALSE(tree->insertObjects(tree->getRoot(), &objects));  // the informer refuses by default

    CmOwned<GTree> other(new GTree("other", nullptr, GTree::kSortNew));
    other->insertTitled(nullptr, "one", -1);
    tree->takeOver(other.get());
    EXPECT_EQ(other->getRoot(), nullptr);
    EXPECT_EQ(childTitles(*tree, tree->getRoot()), "one");
    EXPECT_EQ(tree->getFlags() & GTree::kSortNew, GTree::kSortNew);
    EXPECT_TRUE(tree->getRoot()->hasFlag(GTreeEntry::kExpanded));
    EXPECT_EQ(tree->getRoot()->getTree(), tree.get());
    EXPECT_EQ(top->getRefCount(), 1);

    tree->setRootObject(mid.get());
    EXPECT_EQ(tree->getLastId(), 0);
    EXPECT_EQ(tree->getRoot()->getObject(), mid.get());
    EXPECT_TRUE(tree->isModified());
}

}  // namespace
