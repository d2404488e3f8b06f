// CmHashTable: bucket chains, removal by equality and by identity, rehashing,
// the archive record, and the bucket-order iterator.
#include "base/cmhashtable.h"

#include <algorithm>
#include <new>
#include <utility>

CM_DEFINE_CLASS(CmHashTable)

// ---- buckets -----------------------------------------------------------------

void CmHashTable::Bucket::append(Link* link) {
    link->next = nullptr;
    if (last) last->next = link;
    else first = link;
    last = link;
    ++count;
}

template <class Accept>
CmObject* CmHashTable::Bucket::unlinkFirst(Accept accept) {
    Link* previous = nullptr;
    Link* link = first;
    while (link && !accept(link->element)) previous = std::exchange(link, link->next);
    if (!link) return nullptr;
    (previous ? previous->next : first) = link->next;
    if (last == link) last = previous;
    --count;
    CmObject* element = link->element;
    delete link;
    return element;
}

bool CmHashTable::Bucket::removeElement(const CmObject* element) {
    return element && unlinkFirst([=](CmObject* held) { return held == element; });
}

// ---- construction ------------------------------------------------------------

CmHashTable::CmHashTable(int32 buckets) { resetBuckets(buckets); }

CmHashTable::CmHashTable(const CmHashTable& other) : CmContainer(other) {
    resetBuckets(other.bucketCount());
    copyFrom(&other);
}

CmHashTable::CmHashTable(const CmContainer& other) : CmContainer(other) {
    resetBuckets(other.size());
    copyFrom(&other);
}

CmHashTable& CmHashTable::operator=(const CmHashTable& other) {
    if (this == &other) return *this;
    removeAll();
    resetBuckets(other.bucketCount());
    copyFrom(&other);
    return *this;
}

CmHashTable::~CmHashTable() { CmHashTable::removeAll(); }

void CmHashTable::resetBuckets(int32 n) {
    countField = std::max(n, 1);
    buckets = std::make_unique<Bucket[]>(size_t(countField));
}

CmHashTable::Bucket& CmHashTable::bucketOf(const CmObject* element) const {
    // Reduced once more: an element's own hash is not trusted to stay in range.
    const uint32 count = uint32(bucketCount());
    return buckets[element->hash(count) % count];
}

// ---- adding and finding ------------------------------------------------------

bool CmHashTable::add(CmObject* element) {
    if (!element) return false;
    Link* link = new (std::nothrow) Link{nullptr, element};
    if (!link) return false;
    bucketOf(element).append(link);
    ++elementCount;
    retainElement(element);
    return true;
}

CmObject* CmHashTable::find(const CmObject* element) const {
    if (!element) return nullptr;
    for (Link* link = bucketOf(element).first; link; link = link->next) {
        if (link->element->isEqual(element)) return link->element;
    }
    return nullptr;
}

// Qualified: a dictionary over the table gives find another meaning.
bool CmHashTable::containsEqual(const CmObject* element) const { return CmHashTable::find(element) != nullptr; }

bool CmHashTable::contains(const CmObject* element) const {
    if (!element) return false;
    for (Link* link = bucketOf(element).first; link; link = link->next) {
        if (link->element == element) return true;
    }
    return false;
}

int32 CmHashTable::occurrences(const CmObject* element) const {
    if (!element) return 0;
    int32 matches = 0;
    for (CmHashTableIterator walk(*this); !walk.isDone();) matches += walk.next()->isEqual(element);
    return matches;
}

CmObject* CmHashTable::at(int32 index) const {
    if (index < 0 || index >= elementCount) return nullptr;
    CmHashTableIterator walk(*this);
    while (index-- > 0) walk.next();
    return walk.current();
}

// ---- removing ----------------------------------------------------------------

bool CmHashTable::remove(CmObject* element) {
    if (!element) return false;
    CmObject* removed = bucketOf(element).unlinkFirst([=](CmObject* held) { return held->isEqual(element); });
    if (!removed) return false;
    --elementCount;
    releaseElement(removed);
    return true;
}

bool CmHashTable::removeIdentical(CmObject* element) {
    if (!element) return false;
    for (int32 i = 0; i < bucketCount(); ++i) {
        if (buckets[i].removeElement(element)) {
            --elementCount;
            releaseElement(element);
            return true;
        }
    }
    return false;
}

bool CmHashTable::removeCurrent(CmIterator* iterator) {
    return iterator && removeIdentical(iterator->current());
}

bool CmHashTable::removeAt(int32 index) { return removeIdentical(at(index)); }

void CmHashTable::removeAll() {
    for (int32 i = 0; i < bucketCount(); ++i) {
        // Each chain is detached first, so that code run by a release meets a
        // consistent table.
        Link* link = std::exchange(buckets[i], Bucket{}).first;
        while (link) {
            --elementCount;
            CmObject* element = link->element;
            delete std::exchange(link, link->next);
            releaseElement(element);
        }
    }
}

// ---- rehashing and the record ------------------------------------------------

void CmHashTable::rehash(int32 n) {
    std::unique_ptr<Bucket[]> old = std::exchange(buckets, nullptr);
    const int32 oldCount = bucketCount();
    resetBuckets(n);
    for (int32 i = 0; i < oldCount; ++i) {
        for (Link* link = old[i].first; link;) {
            Link* next = link->next;
            bucketOf(link->element).append(link);
            link = next;
        }
    }
}

bool CmHashTable::read(FArchive* archive) {
    const bool complete = CmContainer::read(archive);
    if (elementCount > bucketCount()) rehash(elementCount);
    return complete;
}

CmIterator* CmHashTable::newIterator() const { return new CmHashTableIterator(*this); }

// ---- iterator ----------------------------------------------------------------

CmHashTableIterator::CmHashTableIterator(const CmHashTable& table) : table(table) { first(); }

void CmHashTableIterator::forwardFrom(int32 index) {
    for (bucket = index; bucket < table.bucketCount(); ++bucket) {
        if ((link = table.buckets[bucket].first)) return;
    }
    link = nullptr;
}

void CmHashTableIterator::backFrom(int32 index) {
    for (bucket = index; bucket >= 0; --bucket) {
        if ((link = table.buckets[bucket].last)) return;
    }
    link = nullptr;
}

void CmHashTableIterator::first() { forwardFrom(0); }

void CmHashTableIterator::last() { backFrom(table.bucketCount() - 1); }

CmObject* CmHashTableIterator::next() {
    CmObject* element = current();
    if (!link) return nullptr;
    if (link->next) link = link->next;
    else forwardFrom(bucket + 1);
    return element;
}

CmObject* CmHashTableIterator::previous() {
    CmObject* element = current();
    if (!link) return nullptr;
    Link* before = table.buckets[bucket].first;
    if (before == link) {
        backFrom(bucket - 1);
        return element;
    }
    while (before->next != link) before = before->next;
    link = before;
    return element;
}
