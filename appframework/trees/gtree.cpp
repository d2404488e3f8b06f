#include "trees/gtree.h"

#include "base/cmlinkedlist.h"
#include "base/cmowned.h"
#include "base/fattributes.h"
#include "storage/farchive.h"
#include "storage/fstream.h"
#include "trees/gtreeinformer.h"
#include "trees/gtreeiterator.h"

#include <algorithm>
#include <cstring>
#include <memory>

CM_DEFINE_CLASS_VERSION(GTree, GTree::kVersion)
CM_DEFINE_CLASS(GContainerTree)

namespace {

constexpr uint32 kAllEntries = GTreeIterator::kPassAlong | GTreeIterator::kDescend;
constexpr uint32 kAllObjects = GTreeIterator::kObjectsOnly | GTreeIterator::kDescend;
constexpr int32 kChangedHint = 1;

// A list pointing at the objects, for the informer's consent.
void listObjects(const std::vector<CmObject*>& objects, CmLinkedList& list) {
    for (CmObject* object : objects) list.add(object);
}

}  // namespace

GTree::GTree() : root(new GTreeEntry(this, nullptr, this, nullptr)) {}

GTree::GTree(const char* title, CmObject* object, uint32 flags) : flags(flags) {
    root = new GTreeEntry(this, title, this, object);
}

GTree::~GTree() {
    if (root) root->release();
}

void GTree::replaceRoot(GTreeEntry* newRoot) {
    if (root) root->release();
    root = newRoot;
    if (root) root->setParent(this);
}

void GTree::setRootObject(CmObject* object) {
    replaceRoot(new GTreeEntry(this, nullptr, this, object));
    lastId = 0;
    setModified(true);
}

void GTree::takeOver(GTree* other) {
    if (!other || other == this) return;
    GTreeEntry* taken = other->root;
    other->root = nullptr;
    replaceRoot(taken);
    lastId = other->lastId;
    flags = other->flags;
    if (root) root->setFlag(GTreeEntry::kExpanded, true);
    deferChanged(kChangedHint);
}

const char* GTree::getTitle(const GTreeEntry* entry) const {
    if (!entry) return nullptr;
    if (!entry->getObject()) return entry->getName();
    return informer ? informer->getTitle(entry->getObject()) : nullptr;
}

bool GTree::getPath(const GTreeEntry* entry, Orvanta::String& out, char separator, const GTreeEntry* upTo) const {
    std::vector<const char*> titles;  // bottom up
    bool complete = true;
    for (const GTreeEntry* at = entry; at && at != upTo; at = at->getParentEntry()) {
        const char* title = getTitle(at);
        if (!title) {
            complete = false;
            break;
        }
        titles.push_back(title);
    }
    out.assign("");
    for (auto title = titles.rbegin(); title != titles.rend(); ++title) {
        if (title != titles.rbegin()) out.appendChars(separator, 1);
        out.append(*title);
    }
    return complete;
}

// ---- inserting ------------------------------------------------------------------------------

GTreeEntry* GTree::insert(GTreeEntry* parent, CmObject* object, const char* title, int32 index) {
    if (!parent) parent = root;
    return parent ? parent->insertNewChild(this, title, object, index) : nullptr;
}

GTreeEntry* GTree::insertTitled(GTreeEntry* parent, const char* title, int32 index) {
    return insert(parent, nullptr, title, index);
}

bool GTree::insertObjects(GTreeEntry* parent, CmContainer* objects) {
    if (!informer || !parent || !parent->getObject() || !objects || objects->size() == 0) return false;
    if (!informer->canInsertObjects(objects, parent)) return false;
    std::unique_ptr<CmIterator> each(objects->newIterator());
    while (CmObject* object = each->next()) insert(parent, object, nullptr, -1);
    return true;
}

void GTree::applyFolderTest(GTreeEntry* parent, GTreeEntry* entry) const {
    if (informer && entry->getObject() && !informer->isFolder(entry->getObject(), parent))
        entry->setFlag(GTreeEntry::kFolder, false);
}

bool GTree::addEntry(GTreeEntry* parent, GTreeEntry* entry, int32 index) {
    if (!parent || !entry) return false;
    applyFolderTest(parent, entry);
    return parent->addChild(this, entry, index);
}

// ---- removing ---------------------------------------------------------------------------------

bool GTree::removeEntry(GTreeEntry* entry) {
    GTreeEntry* parent = entry ? entry->getParentEntry() : nullptr;
    if (!parent || entry == root) return false;
    if (informer && entry->getObject() && parent->getObject()) {
        CmLinkedList objects;
        objects.add(entry->getObject());
        if (!informer->removeObjects(&objects, parent->getObject())) return false;
    } else {
        setModified(true);
    }
    return parent->removeChild(entry);
}

bool GTree::shareOneParent(const std::vector<GTreeEntry*>& entries, GTreeEntry*& parent) {
    parent = entries.empty() || !entries.front() ? nullptr : entries.front()->getParentEntry();
    if (!parent) return false;
    return std::all_of(entries.begin(), entries.end(),
                       [parent](GTreeEntry* entry) { return entry && entry->getParentEntry() == parent; });
}

bool GTree::removeEntries(const std::vector<GTreeEntry*>& entries) {
    GTreeEntry* parent = nullptr;
    if (!shareOneParent(entries, parent)) return false;
    std::vector<CmObject*> objects;
    for (GTreeEntry* entry : entries)
        if (entry->getObject()) objects.push_back(entry->getObject());
    if (informer && parent->getObject()) {
        CmLinkedList list;
        listObjects(objects, list);
        if (!informer->removeObjects(&list, parent->getObject())) return false;
    } else {
        setModified(true);
    }
    for (GTreeEntry* entry : entries) parent->removeChild(entry);
    return true;
}

bool GTree::removeObject(const CmObject* object) { return removeEntry(findEntry(object)); }

bool GTree::removeEntryOf(const CmObject* object) { return removeEntry(findEntryOf(object)); }

void GTree::removeAll() {
    if (!root) return;
    root->setFlag(GTreeEntry::kTransient, false);
    root->discardChildren();
    setModified(true);
}

// ---- moving -------------------------------------------------------------------------------------

void GTree::readMoveTarget(GTreeEntry* target) {
    if (target->hasFlag(GTreeEntry::kFolder) && !target->hasFlag(GTreeEntry::kTransient)) readFolder(target);
}

bool GTree::informerAgreesToMove(const std::vector<CmObject*>& objects, GTreeEntry* parent, GTreeEntry* target) {
    readMoveTarget(target);
    CmLinkedList list;
    listObjects(objects, list);
    return informer->moveObjects(&list, parent->getObject(), target->getObject());
}

bool GTree::moveEntry(GTreeEntry* entry, GTreeEntry* target) {
    GTreeEntry* parent = entry ? entry->getParentEntry() : nullptr;
    if (!parent || !target || target == entry || entry->containsEntry(target, true)) return false;
    if (informer && entry->getObject() && parent->getObject() && target->getObject() &&
        !informerAgreesToMove({entry->getObject()}, parent, target))
        return false;
    entry->addRef();
    if (!parent->removeChild(entry)) {
        entry->release();
        return false;
    }
    if (!addEntry(target, entry, -1)) {
        if (!addEntry(parent, entry, -1)) entry->release();
        return false;
    }
    setModified(true);
    return true;
}

bool GTree::moveEntries(const std::vector<GTreeEntry*>& entries, GTreeEntry* target) {
    GTreeEntry* parent = nullptr;
    if (!target || !shareOneParent(entries, parent)) return false;
    for (GTreeEntry* entry : entries)
        if (entry == target || entry->containsEntry(target, true)) return false;
    if (informer && parent->getObject() && target->getObject()) {
        std::vector<CmObject*> objects;
        for (GTreeEntry* entry : entries)
            if (entry->getObject()) objects.push_back(entry->getObject());
        if (!informerAgreesToMove(objects, parent, target)) return false;
    }
    if (hasFlag(kObserveObjects)) {
        setModified(true);
        return true;
    }
    if (informer && parent->hasFlag(GTreeEntry::kTransient) && target->hasFlag(GTreeEntry::kTransient)) {
        // The model moved them; both folders are read again.
        if (!parent->containsEntry(target, true)) informer->updateEntry(target, false, true);
        if (!target->containsEntry(parent, true)) informer->updateEntry(parent, false, true);
        return true;
    }
    for (GTreeEntry* entry : entries) {
        entry->addRef();
        if (!parent->removeChild(entry)) {
            entry->release();
            continue;
        }
        if (!addEntry(target, entry, -1) && !addEntry(parent, entry, -1)) entry->release();
    }
    setModified(true);
    return true;
}

bool GTree::canRemove(GTreeEntry* entry, bool isChild) const {
    if (!entry || entry == root || !entry->hasFlag(GTreeEntry::kMovable)) return false;
    if (!informer) return true;
    if (entry->getObject() && !informer->canRemove(entry->getObject(), isChild)) return false;
    for (GTreeEntry* child = entry->firstChild(); child; child = child->nextSibling())
        if (!canRemove(child, true)) return false;
    return true;
}

bool GTree::canMove(GTreeEntry* entry, GTreeEntry* target) const {
    if (!entry || !entry->getParentEntry() || !target) return false;
    if (target == entry || target == entry->getParentEntry()) return false;
    if (!entry->hasFlag(GTreeEntry::kMovable) || !target->hasFlag(GTreeEntry::kAcceptsDrop)) return false;
    if (informer) {
        if (informer->getFlags() & GTreeInformer::kNoDragging) return false;
        CmObject* dragged = entry->getObject() ? entry->getObject() : entry;
        CmObject* onto = target->getObject() ? target->getObject() : target;
        if (!informer->acceptsDrop(dragged, onto)) return false;
    }
    return !entry->containsEntry(target, true);
}

bool GTree::canDropOn(GTreeEntry* target, CmObject* dragged) const {
    if (!target || !target->hasFlag(GTreeEntry::kAcceptsDrop)) return false;
    if (!informer) return true;
    return informer->acceptsDrop(dragged, target->getObject() ? target->getObject() : target);
}

// ---- folders --------------------------------------------------------------------------------------

bool GTree::readFolder(GTreeEntry* entry) {
    if (!informer || !entry || !entry->hasFlag(GTreeEntry::kFolder) || !entry->getObject() || entry->hasChildren())
        return false;
    if (entry->hasFlag(GTreeEntry::kTransient)) return true;
    CmLinkedList objects;
    objects.setOwnership(CmContainer::kRetained);
    int32 outFlags = 0;
    if (!informer->readEntryChildren(entry, objects, outFlags) &&
        !informer->readChildren(entry->getObject(), objects, outFlags))
        return false;
    entry->setFlag(GTreeEntry::kTransient, true);
    const bool sorted = hasFlag(kSortNew) != ((outFlags & GTreeInformer::kInvertSorting) != 0);
    const bool inGivenOrder = (outFlags & GTreeInformer::kFinalOrder) != 0;
    entry->setFlag(GTreeEntry::kSorted, sorted && !inGivenOrder);
    // An entry that only takes over references gets one of its own; the list keeps its own.
    const bool takesReference = hasFlag(kTakeObjects) && !hasFlag(kRetainObjects);
    std::unique_ptr<CmIterator> each(objects.newIterator());
    while (CmObject* object = each->next()) {
        if (takesReference) object->addRef();
        if (!insert(entry, object, nullptr, -1) && takesReference) object->release();
    }
    entry->setFlag(GTreeEntry::kSorted, sorted);
    return true;
}

bool GTree::setExpanded(GTreeEntry* entry, bool expanded) {
    if (!entry) return false;
    if (expanded && !entry->hasChildren() && (!readFolder(entry) || !entry->hasChildren())) return false;
    if (entry->hasFlag(GTreeEntry::kExpanded) != expanded) entry->invalidateRowCount();
    entry->setFlag(GTreeEntry::kExpanded, expanded);
    return true;
}

bool GTree::setOpened(GTreeEntry* entry, bool opened) {
    if (!entry) return false;
    if (opened) readFolder(entry);
    entry->setFlag(GTreeEntry::kOpened, opened);
    return true;
}

bool GTree::refreshFolder(GTreeEntry* entry) {
    if (!entry || !entry->hasFlag(GTreeEntry::kFolder)) return true;
    entry->setFlag(GTreeEntry::kTransient, false);
    entry->discardChildren();
    if (entry->hasFlag(GTreeEntry::kExpanded)) {
        setExpanded(entry, false);
        setExpanded(entry, true);
        if (entry->hasFlag(GTreeEntry::kSorted)) entry->sortChildren(this);
    } else {
        readFolder(entry);
    }
    return true;
}

bool GTree::hasSubEntries(GTreeEntry* entry, bool foldersOnly) {
    if (!entry) return false;
    if (!entry->hasChildren()) {
        const int32 answer = informer && entry->getObject() ? informer->hasChildren(entry->getObject(), foldersOnly) : -1;
        if (answer >= 0) return answer > 0;
        if (!readFolder(entry)) return false;
    }
    return foldersOnly ? entry->countFolders(false) > 0 : entry->hasChildren();
}

void GTree::readAllFolders() {
    // Reading before stepping on lets the walk descend into what was just read.
    for (GTreeIterator each(this, kAllEntries); !each.done(); each.next()) readFolder(each.current());
}

void GTree::expandAll(bool expanded) {
    for (GTreeIterator each(this, kAllEntries); !each.done(); each.next())
        setExpanded(each.current(), expanded || each.current() == root);
}

void GTree::discardTransientChildren() {
    for (GTreeIterator each(this, kAllEntries); !each.done(); each.next()) {
        GTreeEntry* entry = each.current();
        entry->setRowCount(-1);
        if (!entry->hasFlag(GTreeEntry::kTransient)) continue;
        entry->setFlag(GTreeEntry::kTransient, false);
        entry->discardChildren();
        entry->setFlag(GTreeEntry::kExpanded, false);
    }
}

// ---- order ------------------------------------------------------------------------------------------

void GTree::sortAll() {
    if (!root) return;
    const int16 key = root->getSortKey();
    forEachEntry(kAllEntries, [this, key](GTreeEntry* entry) {
        if (entry != root) entry->setSortKey(key);
        return true;
    });
    forEachEntry(kAllEntries, [this](GTreeEntry* entry) {
        entry->sortChildren(this);
        return true;
    });
}

int32 GTree::compareEntries(const GTreeEntry* a, const GTreeEntry* b) const {
    const GTreeEntry* parent = a->getParentEntry();
    const bool descending = parent && parent->getSortKey() < 0;
    if (a->getObject() && b->getObject() && informer) {
        const int32 result = informer->compareEntries(a, b);
        return descending ? -result : result;
    }
    if (a->isBranch() != b->isBranch()) return a->isBranch() ? 1 : -1;
    const bool aMovable = a->hasFlag(GTreeEntry::kMovable);
    if (aMovable != b->hasFlag(GTreeEntry::kMovable)) return aMovable ? 1 : -1;
    const int32 result = a->name.compare(b->name, 0);
    return descending ? -result : result;
}

// ---- lookups ------------------------------------------------------------------------------------------

void GTree::forEachEntry(uint32 iteratorFlags, const std::function<bool(GTreeEntry*)>& visit) const {
    for (GTreeIterator each(this, iteratorFlags); !each.done();)
        if (!visit(each.next())) return;
}

GTreeEntry* GTree::firstEntryWhere(uint32 iteratorFlags, const std::function<bool(GTreeEntry*)>& test) const {
    GTreeEntry* found = nullptr;
    forEachEntry(iteratorFlags, [&](GTreeEntry* entry) {
        if (test(entry)) found = entry;
        return !found;
    });
    return found;
}

GTreeEntry* GTree::findEntry(const CmObject* object) const {
    if (!object) return nullptr;
    return firstEntryWhere(kAllEntries,
                           [object](GTreeEntry* entry) { return entry->getObject() && entry->getObject()->isEqual(object); });
}

GTreeEntry* GTree::findEntryOf(const CmObject* object) const {
    if (!object) return nullptr;
    return firstEntryWhere(kAllEntries, [object](GTreeEntry* entry) { return entry->getObject() == object; });
}

GTreeEntry* GTree::findEntryById(int32 id) const {
    return firstEntryWhere(kAllEntries, [id](GTreeEntry* entry) { return entry->getId() == id; });
}

GTreeEntry* GTree::findParentEntry(const CmObject* object) const {
    GTreeEntry* entry = findEntry(object);
    return entry ? entry->getParentEntry() : nullptr;
}

bool GTree::containsObject(const CmObject* object) const {
    return object && firstEntryWhere(kAllObjects, [object](GTreeEntry* entry) {
                         return entry->getObject()->isEqual(object);
                     });
}

GTreeEntry* GTree::findEntryByPath(const char* path, char separator, GTreeEntry* start, bool noRead) {
    if (!path || !*path) return nullptr;
    const char* end = std::strchr(path, separator);
    const FString segment(path, end ? int32(end - path) : -1);
    GTreeEntry* found = nullptr;
    if (!start) {
        if (root && segment.compare(FString(getTitle(root)), 0) == 0) found = root;
    } else {
        if (!noRead) readFolder(start);
        for (GTreeEntry* child = start->firstChild(); child && !found; child = child->nextSibling()) {
            const char* title = getTitle(child);
            if (title && segment.compare(title, 0) == 0) found = child;
        }
    }
    if (!found || !end) return found;
    return findEntryByPath(end + 1, separator, found, noRead);
}

bool GTree::collectEntries(GTreeFilter& filter, CmContainer& out) const {
    bool added = false;
    forEachEntry(kAllEntries, [&](GTreeEntry* entry) {
        if (filter.accept(entry) && out.add(entry)) added = true;
        return true;
    });
    return added;
}

void GTree::collectSelectedEntries(CmContainer& out) const {
    if (informer) informer->collectSelection(out, false);
}

int32 GTree::countEntries(uint32 iteratorFlags) const {
    int32 count = 0;
    forEachEntry(iteratorFlags, [&count](GTreeEntry*) { return ++count, true; });
    return count;
}

GTreeEntry* GTree::entryAt(int32 index, uint32 iteratorFlags) const {
    if (index < 0) return nullptr;
    int32 position = 0;
    return firstEntryWhere(iteratorFlags, [&](GTreeEntry*) { return position++ == index; });
}

CmObject* GTree::objectAt(int32 index, uint32 iteratorFlags) const {
    GTreeEntry* entry = entryAt(index, iteratorFlags);
    return entry ? entry->getObject() : nullptr;
}

int32 GTree::indexOfEntry(const GTreeEntry* entry, uint32 iteratorFlags) const {
    int32 position = 0;
    return firstEntryWhere(iteratorFlags, [&](GTreeEntry* at) { return at == entry || (++position, false); })
               ? position
               : -1;
}

int32 GTree::indexOfObject(const CmObject* object, uint32 iteratorFlags) const {
    int32 position = 0;
    return object && firstEntryWhere(iteratorFlags,
                                     [&](GTreeEntry* at) { return at->getObject() == object || (++position, false); })
               ? position
               : -1;
}

void GTree::invalidateRowCounts() {
    forEachEntry(kAllObjects, [](GTreeEntry* entry) {
        entry->invalidateRowCount();
        return true;
    });
}

// ---- persistence --------------------------------------------------------------------------------------

void GTree::recomputeLastId() {
    lastId = 0;
    forEachEntry(kAllEntries, [this](GTreeEntry* entry) {
        lastId = std::max(lastId, entry->getId());
        return true;
    });
}

bool GTree::write(FArchive* archive) const {
    if (!archive || !archive->getStream()) return false;
    const bool transientRoot = root && root->hasFlag(GTreeEntry::kTransient);
    archive->writeObject(transientRoot ? nullptr : root);
    archive->getStream()->writeUInt32(flags & ~uint32(kModified));
    // Written out means saved: the stored form is the unmodified state.
    const_cast<GTree*>(this)->setModified(false);
    return archive->getResult() == FArchive::kResultGood;
}

bool GTree::read(FArchive* archive) {
    if (!archive || !archive->getStream()) return false;
    const int32 version = archive->getVersion();
    CmOwned<CmObject> newRoot(archive->readObject(GTreeEntry::kClassName));
    if (archive->getResult() != FArchive::kResultGood) return false;
    uint32 newFlags = flags;
    if (version >= 1 && !archive->getStream()->readUInt32(newFlags)) return false;
    replaceRoot(static_cast<GTreeEntry*>(newRoot.release()));
    flags = newFlags & ~uint32(kModified);
    recomputeLastId();
    return true;
}

bool GTree::storeAttributes(FAttributes* attributes) const {
    if (!attributes) return false;
    const bool transientRoot = root && root->hasFlag(GTreeEntry::kTransient) && !hasFlag(kPersistTransient);
    if (root && !transientRoot) attributes->setObject(kRootKey, root, false);
    attributes->setInt(kFlagsKey, flags & ~uint32(kModified));
    const_cast<GTree*>(this)->setModified(false);
    return true;
}

bool GTree::restoreAttributes(FAttributes* attributes) {
    if (!attributes) return false;
    CmOwned<CmObject> newRoot(attributes->getObject(kRootKey, GTreeEntry::kClassName));
    if (!newRoot) return false;
    uint32 newFlags = flags;
    attributes->getInt32(kFlagsKey, newFlags);
    replaceRoot(static_cast<GTreeEntry*>(newRoot.release()));
    flags = newFlags & ~uint32(kModified);
    recomputeLastId();
    return true;
}
