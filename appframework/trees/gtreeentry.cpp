#include "trees/gtreeentry.h"

#include "base/cmowned.h"
#include "base/fattributes.h"
#include "storage/farchive.h"
#include "storage/fstream.h"
#include "trees/gtree.h"
#include "trees/gtreeinformer.h"

#include <algorithm>
#include <vector>

CM_DEFINE_CLASS_VERSION(GTreeEntry, GTreeEntry::kVersion)

namespace {

// The bytes between the stream's position and its end; -1 when the stream
// cannot tell.
int64 bytesLeft(FStream* stream) {
    const int64 position = stream->tell();
    const int64 end = stream->seek(0, FStream::kSeekEnd);
    stream->seek(position, FStream::kSeekSet);
    return position < 0 || end < position ? -1 : end - position;
}

// Children counts beyond what a stream that cannot tell its size could hold.
constexpr int64 kMaxChildrenWithoutSize = 1 << 20;

CmIDLinkedList* newOwningList() {
    auto* list = new CmIDLinkedList;
    list->setOwnership(CmContainer::kOwned);
    return list;
}

}  // namespace

GTreeEntry::GTreeEntry(GTree* tree, const char* title, CmObject* parent, CmObject* object)
    : object(object), parent(parent ? parent : tree), name(title) {
    const uint32 treeFlags = tree ? tree->getFlags() : 0;
    setFlag(kSorted, treeFlags & GTree::kSortNew);
    setFlag(kObserves, treeFlags & GTree::kObserveObjects);
    setFlag(kPersistTransient, treeFlags & GTree::kPersistTransient);
    if (!object) return;
    if (treeFlags & GTree::kRetainObjects) object->addRef();
    setFlag(kOwnsObject, treeFlags & (GTree::kTakeObjects | GTree::kRetainObjects));
    observeObject(true);
}

GTreeEntry::GTreeEntry(const GTreeEntry& other)
    : CmIDLink(), object(other.object), parent(other.parent), name(other.name), flags(other.flags) {
    if (object && hasFlag(kOwnsObject)) object->addRef();
    observeObject(true);
}

GTreeEntry::~GTreeEntry() {
    observeObject(false);
    if (children) children->release();
    if (object && hasFlag(kOwnsObject)) object->release();
}

void GTreeEntry::observeObject(bool on) {
    if (!object || !hasFlag(kObserves)) return;
    if (on)
        object->addDependent(this);
    else
        object->removeDependent(this);
}

GTreeEntry* GTreeEntry::getParentEntry() const { return dynamic_cast<GTreeEntry*>(parent); }

int32 GTreeEntry::getSortColumn() const { return (sortKey < 0 ? -int32(sortKey) : int32(sortKey)) - 1; }

const char* GTreeEntry::getName() const { return object ? nullptr : name.text(); }

bool GTreeEntry::setName(const char* text) {
    if (object) return false;
    name.assign(text);
    return true;
}

GTreeEntry* GTreeEntry::firstChild() const {
    return children ? static_cast<GTreeEntry*>(children->getFirst()) : nullptr;
}

GTreeEntry* GTreeEntry::lastChild() const {
    return children ? static_cast<GTreeEntry*>(children->getLast()) : nullptr;
}

namespace {

// Counts the children that pass test; recursively below those with children.
template <class Test>
int32 countBelow(const GTreeEntry& entry, bool recursive, Test test) {
    int32 count = 0;
    for (GTreeEntry* child = entry.firstChild(); child; child = child->nextSibling()) {
        count += test(*child) ? 1 : 0;
        if (recursive && child->hasChildren()) count += countBelow(*child, true, test);
    }
    return count;
}

template <class Test>
bool anyBelow(const GTreeEntry& entry, bool recursive, Test test) {
    for (GTreeEntry* child = entry.firstChild(); child; child = child->nextSibling()) {
        if (test(*child)) return true;
        if (recursive && anyBelow(*child, true, test)) return true;
    }
    return false;
}

}  // namespace

int32 GTreeEntry::countChildren(bool recursive) const {
    return countBelow(*this, recursive, [](const GTreeEntry&) { return true; });
}

int32 GTreeEntry::countFolders(bool recursive) const {
    return countBelow(*this, recursive, [](const GTreeEntry& child) { return child.hasFlag(kFolder); });
}

int32 GTreeEntry::countObjects(bool recursive) const {
    return countBelow(*this, recursive, [](const GTreeEntry& child) { return child.object != nullptr; });
}

bool GTreeEntry::containsObject(const CmObject* candidate, bool recursive) const {
    return candidate && anyBelow(*this, recursive, [candidate](const GTreeEntry& child) {
               return child.object && child.object->isEqual(candidate);
           });
}

bool GTreeEntry::containsEntry(const GTreeEntry* entry, bool recursive) const {
    return entry && anyBelow(*this, recursive, [entry](const GTreeEntry& child) { return &child == entry; });
}

GTreeEntry* GTreeEntry::findChildByObject(const CmObject* candidate) const {
    for (GTreeEntry* child = firstChild(); child; child = child->nextSibling())
        if (child->object == candidate) return child;
    return nullptr;
}

int32 GTreeEntry::getDepth() const {
    int32 depth = 0;
    for (GTreeEntry* above = getParentEntry(); above; above = above->getParentEntry()) ++depth;
    return depth;
}

GTree* GTreeEntry::getTree() const {
    const GTreeEntry* top = this;
    while (GTreeEntry* above = top->getParentEntry()) top = above;
    return dynamic_cast<GTree*>(top->parent);
}

void GTreeEntry::invalidateRowCount() {
    for (GTreeEntry* entry = this; entry; entry = entry->getParentEntry()) entry->rowCount = -1;
}

// ---- changes ------------------------------------------------------------------------------

CmIDLinkedList& GTreeEntry::ensureChildren() {
    if (!children) children = newOwningList();
    return *children;
}

void GTreeEntry::unlinkChild(GTreeEntry* child) {
    child->addRef();
    children->removeLink(child);
}

GTreeEntry* GTreeEntry::insertNewChild(GTree* tree, const char* title, CmObject* childObject, int32 index) {
    if (!tree) return nullptr;
    ensureChildren();
    auto* child = new GTreeEntry(tree, title, this, childObject);
    child->id = tree->takeNextId();
    tree->applyFolderTest(this, child);
    if (index < 0 && hasFlag(kSorted)) child->setFlag(kSorted, true);
    if (!addChild(tree, child, index)) {
        child->release();
        if (!hasChildren()) discardChildren();
        return nullptr;
    }
    tree->setModified(true);
    return child;
}

bool GTreeEntry::addChild(GTree* tree, GTreeEntry* child, int32 index) {
    if (!child || child->getList()) return false;
    CmIDLinkedList& list = ensureChildren();
    CmObject* oldParent = child->parent;
    child->parent = this;
    bool placed = false;
    if (index >= 0)
        placed = list.insertAt(index, child);
    else if (hasFlag(kSorted))
        placed = insertSorted(tree, child);
    else
        placed = list.append(child);
    if (!placed) {
        child->parent = oldParent;
        return false;
    }
    invalidateRowCount();
    return true;
}

bool GTreeEntry::insertSorted(GTree* tree, GTreeEntry* child) {
    CmIDLinkedList& list = ensureChildren();
    const bool informed = tree && tree->getInformer();
    if (!tree || (!informed && child->object && child->name.isEmpty())) return list.append(child);
    GTreeEntry* last = lastChild();
    if (!last || tree->compareEntries(last, child) <= 0) return list.append(child);
    // Strictly before the head only, so that equal keys keep their order of insertion.
    GTreeEntry* head = firstChild();
    if (tree->compareEntries(child, head) < 0) return list.prepend(child);
    for (GTreeEntry* at = last; at; at = at->previousSibling())
        if (tree->compareEntries(at, child) <= 0) return list.insertAfter(at, child);
    return list.prepend(child);
}

void GTreeEntry::resortChild(GTree* tree, GTreeEntry* child) {
    if (!hasChildren() || !hasFlag(kSorted) || !child || child->getList() != children) return;
    unlinkChild(child);
    if (!insertSorted(tree, child)) children->append(child);
}

bool GTreeEntry::removeChild(GTreeEntry* child) {
    if (!children) return false;
    GTree* tree = getTree();
    const bool listed = child && child->getList() == children;
    if (!listed && !(tree && tree->hasFlag(GTree::kObserveObjects))) return false;
    if (listed) children->removeLink(child);
    if (children->size() == 0) discardChildren();
    invalidateRowCount();
    return true;
}

void GTreeEntry::discardChildren() {
    if (children) children->release();
    children = nullptr;
    invalidateRowCount();
}

void GTreeEntry::sortChildren(GTree* tree) {
    if (!hasChildren() || !hasFlag(kSorted)) return;
    if (children->size() >= 2) {
        std::vector<GTreeEntry*> taken;
        while (CmIDLink* link = children->removeFirst()) taken.push_back(static_cast<GTreeEntry*>(link));
        constexpr size_t kInsertionSortLimit = 40;
        if (taken.size() > kInsertionSortLimit) {
            // A stable sort needs only a consistent order, not a strict weak one, to stay in bounds.
            std::stable_sort(taken.begin(), taken.end(), [tree](const GTreeEntry* a, const GTreeEntry* b) {
                return tree->compareEntries(a, b) < 0;
            });
            for (GTreeEntry* child : taken) children->append(child);
        } else {
            for (GTreeEntry* child : taken)
                if (!insertSorted(tree, child)) children->append(child);
        }
    }
    invalidateRowCount();
}

void GTreeEntry::reverseChildren() {
    if (!hasChildren() || !hasFlag(kSorted)) return;
    sortKey = int16(-sortKey);
    std::vector<CmIDLink*> taken;
    while (CmIDLink* link = children->removeFirst()) taken.push_back(link);
    for (CmIDLink* link : taken) children->prepend(link);
    invalidateRowCount();
}

// ---- CmObject -------------------------------------------------------------------------------

bool GTreeEntry::isEqual(const CmObject* other) const {
    if (other == this) return true;
    if (!other) return false;
    if (const auto* entry = dynamic_cast<const GTreeEntry*>(other)) {
        if ((object == nullptr) != (entry->object == nullptr)) return false;
        if (hasChildren() && countChildren(false) != entry->countChildren(false)) return false;
        return object && object->isEqual(entry->object);
    }
    return object && object->isEqual(other);
}

void GTreeEntry::update(CmObject* changedObject, int32 code) {
    if (changedObject != object || !object) return;
    GTree* tree = getTree();
    GTreeInformer* informer = tree ? tree->getInformer() : nullptr;
    if (!informer || !tree->hasFlag(GTree::kObserveObjects)) return;
    constexpr int32 kObjectDestroyed = 2;
    if (code != kObjectDestroyed) {
        informer->updateEntry(object, true, true);
        return;
    }
    GTreeEntry* parentEntry = getParentEntry();
    if (!parentEntry) return;
    CmOwned<GTreeEntry> keep = cmRetained(this);  // the parent's list lets go of this entry
    parentEntry->removeChild(this);
    informer->updateEntry(parentEntry, true, true);
}

bool GTreeEntry::writesChildren() const { return !hasFlag(kTransient) || hasFlag(kPersistTransient); }

bool GTreeEntry::write(FArchive* archive) const {
    if (!archive) return false;
    FStream* stream = archive->getStream();
    archive->writeObject(object);
    stream->writeUInt16(flags);
    const bool withChildren = writesChildren() && hasChildren();
    stream->writeInt32(withChildren ? children->size() : 0);
    if (withChildren) {
        for (GTreeEntry* child = firstChild(); child; child = child->nextSibling())
            if (!archive->writeObject(child)) return false;
    }
    name.write(*archive);
    stream->writeInt32(id);
    return archive->getResult() == FArchive::kResultGood;
}

namespace {

// The children of an older record, stored as one list; every link must be an entry.
CmIDLinkedList* readChildList(FArchive* archive) {
    CmOwned<CmObject> read(archive->readObject(CmIDLinkedList::kClassName));
    auto* list = dynamic_cast<CmIDLinkedList*>(read.get());
    if (!list) return nullptr;
    CmOwned<CmIDLinkedList> owning(newOwningList());
    while (CmIDLink* link = list->removeFirst()) {
        if (!link->isTypeOf(GTreeEntry::kClassName)) {
            link->release();
            return nullptr;
        }
        owning->append(link);
    }
    return owning.release();
}

// Counted children; null list for none. False on any failure.
bool readChildEntries(FArchive* archive, CmOwned<CmIDLinkedList>& out) {
    FStream* stream = archive->getStream();
    int32 count = 0;
    if (!stream->readInt32(count) || count < 0) return false;
    const int64 left = bytesLeft(stream);
    if (count > (left < 0 ? kMaxChildrenWithoutSize : left)) return false;
    for (int32 i = 0; i < count; ++i) {
        CmObject* child = archive->readObject(GTreeEntry::kClassName);
        if (archive->getResult() != FArchive::kResultGood) {
            if (child) child->release();
            return false;
        }
        if (!child) continue;
        if (!out) out.reset(newOwningList());
        if (!out->append(static_cast<GTreeEntry*>(child))) child->release();  // one entry twice
    }
    return true;
}

}  // namespace

bool GTreeEntry::read(FArchive* archive) {
    if (!archive || !archive->getStream()) return false;
    const int32 version = archive->getVersion();
    if (version == 0) return false;
    FStream* stream = archive->getStream();
    CmOwned<CmObject> newObject(archive->readObject(CmObject::kClassName));
    if (archive->getResult() != FArchive::kResultGood) return false;
    uint16 newFlags = 0;
    if (!stream->readUInt16(newFlags)) return false;
    CmOwned<CmIDLinkedList> newChildren;
    if (version == 1) {
        newChildren.reset(readChildList(archive));
        if (!newChildren) return false;
    } else if (!readChildEntries(archive, newChildren)) {
        return false;
    }
    FString newName;
    if (!newName.read(*archive)) return false;
    int32 newId = 0;
    if (version >= 3 && !stream->readInt32(newId)) return false;
    if (archive->getResult() != FArchive::kResultGood) return false;
    adopt(newObject.release(), newFlags, newChildren.release(), newName.text(), newId);
    dropTransientChildrenAfterRead();
    return true;
}

void GTreeEntry::adopt(CmObject* newObject, uint16 newFlags, CmIDLinkedList* newChildren, const char* newName,
                       int32 newId) {
    observeObject(false);
    if (object && hasFlag(kOwnsObject)) object->release();
    if (children) children->release();
    object = newObject;
    // The entry keeps the reference the reader handed it: nothing else holds a read object.
    flags = object ? uint16(newFlags | kOwnsObject) : newFlags;
    children = newChildren;
    if (children && children->size() == 0) discardChildren();
    for (GTreeEntry* child = firstChild(); child; child = child->nextSibling()) child->parent = this;
    name.assign(newName);
    id = newId;
    rowCount = -1;
    observeObject(true);
}

void GTreeEntry::dropTransientChildrenAfterRead() {
    if (hasFlag(kPersistTransient)) {
        setFlag(kOpened, false);
        return;
    }
    if (hasFlag(kTransient)) {
        discardChildren();
        setFlag(kExpanded, false);
    }
    setFlag(kTransient | kOpened, false);
}

bool GTreeEntry::storeAttributes(FAttributes* attributes) const {
    if (!attributes) return false;
    if (object) attributes->setObject(kDataObjectKey, object, false);
    attributes->setInt(kFlagsKey, flags);
    if (!name.isEmpty()) attributes->setString(kNameKey, name);
    if (writesChildren()) {
        for (GTreeEntry* child = firstChild(); child; child = child->nextSibling())
            if (!attributes->queueObject(kSubEntriesKey, child, false)) return false;
    }
    return attributes->setInt(kIdKey, id);
}

bool GTreeEntry::restoreAttributes(FAttributes* attributes) {
    if (!attributes) return false;
    CmOwned<CmObject> newObject(attributes->getObject(kDataObjectKey));
    uint16 newFlags = flags;
    attributes->getInt16(kFlagsKey, newFlags);
    Orvanta::String newName;
    attributes->getString(kNameKey, newName);
    CmOwned<CmIDLinkedList> newChildren;
    const int32 queued = attributes->queueItemCount(kSubEntriesKey);
    for (int32 i = 0; i < queued; ++i) {
        CmObject* child = attributes->unqueueObject(kSubEntriesKey, kClassName);
        if (!child) continue;
        if (!newChildren) newChildren.reset(newOwningList());
        if (!newChildren->append(static_cast<GTreeEntry*>(child))) child->release();  // one entry twice
    }
    int32 newId = 0;
    attributes->getInt32(kIdKey, newId);
    adopt(newObject.release(), newFlags, newChildren.release(), newName.text(), newId);
    setFlag(kOpened, false);
    return true;
}
