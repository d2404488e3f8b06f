#include "trees/gtreecommand.h"

#include "base/fmessage.h"
#include "commands/gaction.h"
#include "commands/gactionprocessorbase.h"
#include "trees/gtree.h"

#include <vector>

CM_DEFINE_ABSTRACT_CLASS(GTreeCommand)
CM_DEFINE_CLASS(GTreeInsertCommand)
CM_DEFINE_CLASS(GTreeRemoveCommand)
CM_DEFINE_CLASS(GTreeMoveCommand)
CM_DEFINE_CLASS(GTreeMacroCommand)

namespace {

constexpr int32 kChangedHint = 1;

bool isEntryOrItsObject(const CmObject* candidate, const GTreeEntry* entry) {
    return entry && candidate && (candidate == entry || candidate == entry->getObject());
}

}  // namespace

// ---- the command -----------------------------------------------------------------------------------

GTreeCommand::GTreeCommand(GTree* tree, bool force)
    : tree(cmRetained(tree)), processor(GActionProcessorBase::getDefaultProcessor()) {
    setFlag(kForced, force);
}

GTreeCommand::~GTreeCommand() = default;

int32 GTreeCommand::receiveMessage(FMessage* message) {
    if (!message) return 0;
    if (message->hasId(GAction::kExecute)) {
        perform();
        if (isUndoable() && !hasFailed())
            if (auto* action = dynamic_cast<GAction*>(message->getCmObject(GAction::kActionKey)))
                action->setUndoable(1);
        state = kPerformed;
        return 1;
    }
    if (message->hasId(GAction::kUndo)) {
        if (!hasFailed()) undo();
        state = kUndone;
        return 1;
    }
    if (message->hasId(GAction::kRedo)) {
        if (!hasFailed()) redo();
        state = kPerformed;
        return 1;
    }
    if (message->hasId(kTestAffected)) return isAffectedBy(message->getCmObject(kObjectKey)) ? 1 : 0;
    return 0;
}

GAction* GTreeCommand::createAction(const char* title, GAction* action) {
    if (!action) action = new GAction("Edit", "Command");
    addRef();
    action->setObject(kTreeCommandKey, this, true);
    action->setTitle(title);
    action->setHandler(this);
    return action;
}

void GTreeCommand::execute(const char* title, GActionProcessorBase* newProcessor) {
    if (newProcessor) processor = newProcessor;
    if (!processor) return;
    CmOwned<GAction> action(createAction(title, nullptr));
    processor->performAction(action.get());
}

void GTreeCommand::executeInAction(GAction* action, const char* title, GActionProcessorBase* newProcessor) {
    if (newProcessor) processor = newProcessor;
    if (!processor || !action) return;
    createAction(title, action);
    processor->performAction(action);
}

void GTreeCommand::leaveHistoryUnderTransient(const GTreeEntry* parent) {
    if (parent && parent->hasFlag(GTreeEntry::kTransient) && !(flags & kForced)) setFlag(kUndoable, false);
}

void GTreeCommand::announce() {
    if (tree) tree->deferChanged(kChangedHint);
}

bool GTreeCommand::addHeldEntry(GTreeEntry* parent, GTreeEntry* entry) {
    if (!tree || !parent || !entry) return false;
    entry->addRef();
    if (tree->addEntry(parent, entry, -1)) return true;
    entry->release();
    return false;
}

// ---- insert ------------------------------------------------------------------------------------------

GTreeInsertCommand::GTreeInsertCommand(GTree* tree, GTreeEntry* parent, CmObject* object, const char* title,
                                       bool force)
    : GTreeCommand(tree, force), parent(cmRetained(parent)), object(cmRetained(object)), title(title) {}

void GTreeInsertCommand::perform() {
    leaveHistoryUnderTransient(parent.get());
    if (auto* given = dynamic_cast<GTreeEntry*>(object.get())) {
        entry = cmRetained(given);
        if (!addHeldEntry(parent.get(), given)) return setFlag(kFailed, true);
    } else {
        GTreeEntry* made = tree && parent ? parent->insertNewChild(tree.get(), title.isEmpty() ? nullptr : title.text(),
                                                                   object.get(), -1)
                                          : nullptr;
        if (!made) return setFlag(kFailed, true);
        entry = cmRetained(made);
    }
    tree->setExpanded(parent.get(), true);
    announce();
}

void GTreeInsertCommand::undo() {
    if (!entry || !tree || !tree->removeEntry(entry.get())) return;
    announce();
}

void GTreeInsertCommand::redo() {
    if (!entry || !addHeldEntry(parent.get(), entry.get())) return;
    announce();
}

bool GTreeInsertCommand::isAffectedBy(CmObject* candidate) {
    return candidate && (isEntryOrItsObject(candidate, entry.get()) || candidate == object.get() ||
                         isEntryOrItsObject(candidate, parent.get()));
}

// ---- remove ------------------------------------------------------------------------------------------

GTreeRemoveCommand::GTreeRemoveCommand(GTree* tree, GTreeEntry* entry, bool force)
    : GTreeCommand(tree, force), entry(cmRetained(entry)) {}

void GTreeRemoveCommand::perform() {
    parent = cmRetained(entry ? entry->getParentEntry() : nullptr);
    leaveHistoryUnderTransient(parent.get());
    if (!tree || !entry || !tree->removeEntry(entry.get())) return setFlag(kFailed, true);
    announce();
}

void GTreeRemoveCommand::undo() {
    if (!addHeldEntry(parent.get(), entry.get())) return;
    announce();
}

bool GTreeRemoveCommand::isAffectedBy(CmObject* candidate) { return isEntryOrItsObject(candidate, entry.get()); }

// ---- move --------------------------------------------------------------------------------------------

GTreeMoveCommand::GTreeMoveCommand(GTree* tree, GTreeEntry* entry, GTreeEntry* target, bool force)
    : GTreeCommand(tree, force), entry(cmRetained(entry)), target(cmRetained(target)) {}

void GTreeMoveCommand::perform() {
    GTreeEntry* oldParent = entry ? entry->getParentEntry() : nullptr;
    leaveHistoryUnderTransient(oldParent);
    if (!tree || !oldParent || !tree->moveEntry(entry.get(), target.get())) {
        if (getState() == kCreated) setFlag(kFailed, true);
        return;
    }
    target = cmRetained(oldParent);
    if (!oldParent->hasChildren()) oldParent->setFlag(GTreeEntry::kExpanded | GTreeEntry::kOpened, false);
    announce();
}

bool GTreeMoveCommand::isAffectedBy(CmObject* candidate) {
    return isEntryOrItsObject(candidate, entry.get()) || isEntryOrItsObject(candidate, target.get());
}

// ---- macro -------------------------------------------------------------------------------------------

GTreeMacroCommand::GTreeMacroCommand(GTree* tree) : GTreeCommand(tree, false) {
    commands.setOwnership(CmContainer::kOwned);
}

void GTreeMacroCommand::addCommand(GTreeCommand* command) {
    if (command) commands.add(command);
}

void GTreeMacroCommand::perform() {
    std::vector<CmObject*> dropped;
    for (int32 i = 0; i < commands.size(); ++i) {
        auto* command = static_cast<GTreeCommand*>(commands.at(i));
        command->perform();
        command->setState(kPerformed);
        if (!command->isUndoable() || command->hasFailed()) dropped.push_back(command);
    }
    for (CmObject* command : dropped) commands.remove(command);
    if (commands.size() == 0) setFlag(kUndoable, false);
}

void GTreeMacroCommand::undo() {
    for (int32 i = commands.size() - 1; i >= 0; --i) {
        auto* command = static_cast<GTreeCommand*>(commands.at(i));
        command->undo();
        command->setState(kUndone);
    }
}

void GTreeMacroCommand::redo() {
    for (int32 i = 0; i < commands.size(); ++i) {
        auto* command = static_cast<GTreeCommand*>(commands.at(i));
        command->redo();
        command->setState(kPerformed);
    }
}

bool GTreeMacroCommand::isAffectedBy(CmObject* candidate) {
    for (int32 i = 0; i < commands.size(); ++i)
        if (static_cast<GTreeCommand*>(commands.at(i))->isAffectedBy(candidate)) return true;
    return false;
}
