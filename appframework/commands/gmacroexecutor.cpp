// The composite executor.
#include "commands/gmacroexecutor.h"

#include "base/cmowned.h"
#include "commands/gaction.h"

#include <cstring>

CM_DEFINE_CLASS(GMacroExecutor)

namespace {

bool sameClass(const CmObject* a, const CmObject* b) { return std::strcmp(a->getClassName(), b->getClassName()) == 0; }

}  // namespace

GMacroExecutor::GMacroExecutor(GAction* action) {
    children.setOwnership(CmContainer::kOwned);
    GExecutor* executor = ofAction(action);
    if (!executor || executor->getState() != kDone) return;
    GExecutor::setState(kDone);
    setUndoable(executor->isUndoable());
    executor->addRef();
    addExecutor(executor);
    // The action's reference to the executor goes with the entry it replaces.
    addRef();
    action->setObject(GAction::kExecutorKey, this, true);
    action->setHandler(this);
}

std::vector<GExecutor*> GMacroExecutor::getExecutors() const { return cmElementsOf<GExecutor>(children); }

bool GMacroExecutor::getDescription(Orvanta::String& out) {
    int32 described = 0;
    const std::vector<GExecutor*> executors = getExecutors();
    for (size_t i = 0; i < executors.size(); ++i) {
        if (described == kMaxDescriptions) {
            out.append("...");
            break;
        }
        Orvanta::String text;
        if (!executors[i]->getDescription(text)) continue;
        if (described > 0) out.append(", ");
        out.append(text);
        ++described;
    }
    return described > 0;
}

bool GMacroExecutor::isOfType(const char* className) const {
    if (isTypeOf(className)) return true;
    for (GExecutor* child : getExecutors())
        if (child->isOfType(className)) return true;
    return false;
}

void GMacroExecutor::perform() {
    if (children.isEmpty()) {
        setUndoable(false);
        return;
    }
    std::vector<GExecutor*> kept;
    for (GExecutor* child : getExecutors()) {
        child->perform();
        child->setState(kDone);
        if (child->hasFailed()) {
            rollBack(kept);
            setFailed(true);
            setUndoable(false);
            children.removeAll();
            return;
        }
        if (child->isUndoable())
            kept.push_back(child);
        else
            children.remove(child);
    }
    if (kept.empty()) setUndoable(false);
}

void GMacroExecutor::rollBack(const std::vector<GExecutor*>& performed) {
    for (auto child = performed.rbegin(); child != performed.rend(); ++child) {
        (*child)->undo();
        (*child)->setState(kUndone);
    }
}

void GMacroExecutor::undo() { rollBack(getExecutors()); }

void GMacroExecutor::redo() {
    for (GExecutor* child : getExecutors()) {
        child->redo();
        child->setState(kDone);
    }
}

bool GMacroExecutor::unite(GExecutor* next) {
    if (!next || !next->isTypeOf(kClassName)) return false;
    auto* other = static_cast<GMacroExecutor*>(next);
    const std::vector<GExecutor*> mine = getExecutors();
    const std::vector<GExecutor*> theirs = other->getExecutors();
    if (mine.size() != theirs.size()) return false;
    // United into copies first, so that a pair that refuses leaves every
    // child as it was.
    std::vector<CmOwned<GExecutor>> united;
    for (size_t i = 0; i < mine.size(); ++i) {
        if (!sameClass(mine[i], theirs[i])) return false;
        united.emplace_back(static_cast<GExecutor*>(mine[i]->clone()));
        if (!united.back() || !united.back()->unite(theirs[i])) return false;
    }
    children.removeAll();
    for (CmOwned<GExecutor>& copy : united) children.add(copy.release());
    return true;
}

void GMacroExecutor::setState(int16 newState) {
    GExecutor::setState(newState);
    for (GExecutor* child : getExecutors()) child->setState(newState);
}

void GMacroExecutor::addExecutor(GExecutor* executor) {
    if (executor) children.add(executor);
}

void GMacroExecutor::performAndAdd(GExecutor* executor) {
    if (!executor) return;
    CmOwned<GExecutor> held(executor);
    if (getState() != kDone) return;
    executor->perform();
    executor->setState(kDone);
    if (executor->isUndoable()) children.add(held.release());
}

bool GMacroExecutor::removeExecutor(GExecutor* executor) {
    if (!executor) return false;
    if (children.remove(executor)) return true;
    for (GExecutor* child : getExecutors())
        if (child->isExactType(kClassName) && static_cast<GMacroExecutor*>(child)->removeExecutor(executor))
            return true;
    return false;
}
