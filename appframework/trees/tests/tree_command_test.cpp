// Tree commands through a real action processor: perform, undo and redo,
// what stays out of the history, refused edits, and a history that outlives
// its tree.
#include "treetestkit.h"

#include "commands/gactionprocessor.h"
#include "commands/tests/actiontestkit.h"
#include "services/fdependencies.h"
#include "trees/gtreecommand.h"

namespace {

class TreeCommands : public ActionTest {
protected:
    TreeCommands() {
        root = tree->getRoot();
        a = tree->insertTitled(root, "a", -1);
        b = tree->insertTitled(root, "b", -1);
        tree->insertTitled(a, "a1", -1);
        GActionProcessorBase::setDefaultProcessor(processor.get());
    }

    int32 history() const { return processor->getUndoStack().size(); }

    // Executes the command in the default processor and lets go of it.
    template <class Command>
    Command* run(Command* command) {
        command->execute("Edit");
        command->release();
        return command;
    }

    CmOwned<GActionProcessor> processor{new GActionProcessor};
    CmOwned<GTree> tree{new GTree("root", nullptr, 0)};
    GTreeEntry* root;
    GTreeEntry* a;
    GTreeEntry* b;
};

TEST_F(TreeCommands, InsertUndoRedoKeepsTheSameEntry) {
    auto* command = new GTreeInsertCommand(tree.get(), b, nullptr, "new", false);
    command->execute("Insert");
    GTreeEntry* entry = command->getEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(command->getState(), GTreeCommand::kPerformed);
    EXPECT_EQ(history(), 1);
    EXPECT_EQ(childTitles(*tree, b), "new");
    EXPECT_TRUE(b->hasFlag(GTreeEntry::kExpanded));

    EXPECT_TRUE(processor->undo());
    EXPECT_EQ(command->getState(), GTreeCommand::kUndone);
    EXPECT_FALSE(b->hasChildren());
    EXPECT_EQ(entry->getRefCount(), 1);  // the command's
    EXPECT_TRUE(processor->redo());
    EXPECT_EQ(b->firstChild(), entry);
    EXPECT_EQ(entry->getRefCount(), 2);

    CmOwned<GTreeEntry> loose(new GTreeEntry(tree.get(), "loose", nullptr, nullptr));
    run(new GTreeInsertCommand(tree.get(), root, loose.get(), nullptr, false));
    EXPECT_EQ(childTitles(*tree, root), "a b loose");
    EXPECT_EQ(loose->getParent(), root);
    command->release();
}

TEST_F(TreeCommands, ChangesAreAnnouncedToTheTreesDependants) {
    HintRecorder views;
    tree->addDependent(&views);
    run(new GTreeInsertCommand(tree.get(), a, nullptr, "x", false));
    processor->undo();
    FDependencies::instance()->processDeferredChanges(tree.get());
    EXPECT_EQ(views.hints, std::vector<int32>{1});  // queued changes of one kind merge
    tree->removeDependent(&views);
}

TEST_F(TreeCommands, UndoingARemovalAppendsOrSorts) {
    for (bool sorted : {false, true}) {
        SCOPED_TRACE(sorted);
        root->setFlag(GTreeEntry::kSorted, sorted);
        run(new GTreeRemoveCommand(tree.get(), a, false));
        EXPECT_EQ(childTitles(*tree, root), "b");
        EXPECT_EQ(a->getRefCount(), 1);  // held by the command only
        processor->undo();
        EXPECT_EQ(childTitles(*tree, root), sorted ? "a b" : "b a");
        processor->redo();
        processor->undo();
        EXPECT_EQ(a->getParent(), root);
        EXPECT_EQ(childTitles(*tree, a), "a1");
        processor->clearHistory();
        tree->moveEntry(b, root);  // back to "a b" for the next round
        ASSERT_EQ(childTitles(*tree, root), "a b");
    }
}

TEST_F(TreeCommands, AMoveTogglesItsTarget) {
    auto* move = run(new GTreeMoveCommand(tree.get(), a, b, false));
    GTreeEntry* a1 = a->firstChild();
    move->addRef();
    EXPECT_EQ(childTitles(*tree, b), "a");
    EXPECT_EQ(move->getTarget(), root);
    for (int round = 0; round < 2; ++round) {
        processor->undo();
        EXPECT_EQ(childTitles(*tree, root), "b a");
        EXPECT_EQ(move->getTarget(), b);
        processor->redo();
        EXPECT_EQ(a->getParent(), b);
        EXPECT_EQ(move->getTarget(), root);
    }
    EXPECT_EQ(a1->getParent(), a);

    FMessage affected(GTreeCommand::kTestAffected);
    CmOwned<GModel> unrelated = makeItem("x");
    for (CmObject* candidate : {static_cast<CmObject*>(a), static_cast<CmObject*>(root)}) {
        affected.putObject(GTreeCommand::kObjectKey, candidate, FMessage::kReferTo);
        EXPECT_EQ(move->receiveMessage(&affected), 1);
    }
    affected.putObject(GTreeCommand::kObjectKey, unrelated.get(), FMessage::kReferTo);
    EXPECT_EQ(move->receiveMessage(&affected), 0);
    move->release();
}

TEST_F(TreeCommands, TestAffectedNamesTheMovedEntrysObject) {
    CmOwned<GModel> item = makeItem("item");
    GTreeEntry* holder = tree->insert(root, item.get(), nullptr, -1);
    auto* move = new GTreeMoveCommand(tree.get(), holder, a, false);
    FMessage affected(GTreeCommand::kTestAffected);
    affected.putObject(GTreeCommand::kObjectKey, item.get(), FMessage::kReferTo);
    EXPECT_EQ(move->receiveMessage(&affected), 1);
    move->release();
}

// Content read from the informer stays out of the history unless forced.
TEST_F(TreeCommands, TransientParentsAndEmptyMacros) {
    b->setFlag(GTreeEntry::kTransient, true);
    run(new GTreeInsertCommand(tree.get(), b, nullptr, "plain", false));
    EXPECT_EQ(history(), 0);
    EXPECT_EQ(childTitles(*tree, b), "plain");
    run(new GTreeInsertCommand(tree.get(), b, nullptr, "forced", true));
    EXPECT_EQ(history(), 1);

    auto* macro = new GTreeMacroCommand(tree.get());
    macro->addCommand(new GTreeInsertCommand(tree.get(), b, nullptr, "m1", false));
    macro->addCommand(new GTreeRemoveCommand(tree.get(), b->firstChild(), false));
    run(macro);
    EXPECT_EQ(history(), 1);
    EXPECT_EQ(childTitles(*tree, b), "forced m1");

    run(new GTreeMacroCommand(tree.get()));
    EXPECT_EQ(history(), 1);

    auto* mixed = new GTreeMacroCommand(tree.get());
    mixed->addRef();
    mixed->addCommand(new GTreeInsertCommand(tree.get(), b, nullptr, "kept out", false));
    mixed->addCommand(new GTreeInsertCommand(tree.get(), a, nullptr, "kept", false));
    mixed->addCommand(new GTreeRemoveCommand(tree.get(), root, false));  // refused
    run(mixed);
    EXPECT_EQ(mixed->countCommands(), 1);
    EXPECT_EQ(history(), 2);
    processor->undo();
    EXPECT_EQ(childTitles(*tree, a), "a1");
    EXPECT_EQ(childTitles(*tree, b), "forced m1 kept out");
    mixed->release();
}

TEST_F(TreeCommands, ARefusedRemovalLeavesOneLink) {
    CmOwned<GModel> parentItem = makeItem("parent");
    CmOwned<GModel> childItem = makeItem("child");
    CmOwned<ScriptedInformer> informer(new ScriptedInformer(tree.get()));
    informer->allowRemove = false;
    GTreeEntry* parent = tree->insert(root, parentItem.get(), nullptr, -1);
    GTreeEntry* child = tree->insert(parent, childItem.get(), nullptr, -1);
    auto* remove = new GTreeRemoveCommand(tree.get(), child, false);
    remove->addRef();
    run(remove);
    EXPECT_TRUE(remove->hasFailed());
    EXPECT_EQ(history(), 0);
    for (const char* step : {GAction::kUndo, GAction::kRedo, GAction::kUndo}) {
        FMessage message(step);
        remove->receiveMessage(&message);
    }
    remove->undo();  // even when called directly, the entry is not linked twice
    EXPECT_EQ(parent->countChildren(false), 1);
    EXPECT_EQ(parent->firstChild(), child);
    EXPECT_EQ(child->getNext(), nullptr);
    remove->release();

    CmOwned<GModel> targetItem = makeItem("target");
    GTreeEntry* target = tree->insert(root, targetItem.get(), nullptr, -1);
    informer->allowMove = false;
    auto* move = new GTreeMoveCommand(tree.get(), child, target, false);
    move->addRef();
    run(move);
    EXPECT_TRUE(move->hasFailed());
    move->release();
    EXPECT_EQ(history(), 0);
    EXPECT_EQ(child->getParent(), parent);
}

TEST_F(TreeCommands, TheHistoryMayOutliveTheTree) {
    run(new GTreeInsertCommand(tree.get(), a, nullptr, "x", false));
    run(new GTreeRemoveCommand(tree.get(), b, false));
    run(new GTreeMoveCommand(tree.get(), a, root->lastChild(), false));
    EXPECT_EQ(history(), 2);  // moving onto the last child, a itself, is refused
    tree.reset();
    EXPECT_TRUE(processor->undo());
    EXPECT_TRUE(processor->undo());
    EXPECT_TRUE(processor->redo());
    processor->clearHistory();
}

}  // namespace
