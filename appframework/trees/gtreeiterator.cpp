#include "trees/gtreeiterator.h"

#include "trees/gtree.h"
#include "trees/gtreeinformer.h"

GTreeIterator::GTreeIterator(const GTree* tree, uint32 flags)
    : tree(tree), flags(flags), start(tree ? tree->getRoot() : nullptr), startAtChildren(false) {
    first();
}

GTreeIterator::GTreeIterator(const GTree* tree, GTreeEntry* entry, uint32 flags)
    : tree(tree), flags(flags), start(entry), startAtChildren(true) {
    first();
}

bool GTreeIterator::accepts(GTreeEntry* candidate) const {
    if ((flags & kAskInformer) && tree && tree->getInformer() && !tree->getInformer()->acceptEntry(candidate))
        return false;
    if ((flags & kFoldersOnly) && !candidate->hasFlag(GTreeEntry::kFolder)) return false;
    if ((flags & kObjectsOnly) && !candidate->getObject()) return false;
    return true;
}

bool GTreeIterator::descendsInto(GTreeEntry* candidate) const {
    if (!candidate->hasChildren() || !(flags & kDescend)) return false;
    if ((flags & kExpandedOnly) && !candidate->hasFlag(GTreeEntry::kExpanded)) return false;
    if ((flags & kAskInformer) && tree && tree->getInformer() && !tree->getInformer()->acceptEntry(candidate))
        return false;
    return true;
}

GTreeEntry* GTreeIterator::popParent() { return static_cast<GTreeEntry*>(parents.pop()); }

void GTreeIterator::stepForward() {
    if (descendsInto(entry)) {
        parents.push(entry);
        entry = entry->firstChild();
        return;
    }
    GTreeEntry* at = entry;
    while (at && !at->nextSibling()) at = popParent();
    entry = at ? at->nextSibling() : nullptr;
}

GTreeEntry* GTreeIterator::lastDescendant(GTreeEntry* from) {
    while (descendsInto(from)) {
        parents.push(from);
        from = from->lastChild();
    }
    return from;
}

void GTreeIterator::stepBackward() {
    GTreeEntry* before = entry->previousSibling();
    if (before) {
        entry = before == start ? before : lastDescendant(before);
        return;
    }
    entry = popParent();
}

GTreeEntry* GTreeIterator::next() {
    GTreeEntry* at = entry;
    if (!entry) return nullptr;
    do stepForward();
    while (entry && !accepts(entry));
    return at;
}

GTreeEntry* GTreeIterator::previous() {
    GTreeEntry* at = entry;
    if (!entry) return nullptr;
    do stepBackward();
    while (entry && !accepts(entry));
    return at;
}

void GTreeIterator::first() {
    parents.removeAll();
    entry = startAtChildren ? (start ? start->firstChild() : nullptr) : start;
    while (entry && !accepts(entry)) stepForward();
}

void GTreeIterator::last() {
    parents.removeAll();
    entry = startAtChildren ? (start ? start->lastChild() : nullptr) : start;
    if (entry) entry = lastDescendant(entry);
    while (entry && !accepts(entry)) stepBackward();
}
