// CmHashTable, the unordered container of CmObject pointers, and its iterator.
// Elements are spread over a fixed number of buckets by their own hash (asked
// with the bucket count) and matched by the stored element's isEqual. A bucket
// is a chain in insertion order; the same element or equal ones may be held
// more than once.
//
// count answers the number of buckets, size the number of elements. The bucket
// count is chosen by the creator (at least 1) and changes only by assignment,
// rehash and read. With a fitting bucket count, add, find, contains and remove
// cost one hash and a short chain walk; removeCurrent, removeAt, at and
// occurrences walk the table.
#pragma once

#include "base/cmcontainer.h"

#include <memory>

class CmHashTable : public CmContainer {
    CM_DECLARE_CLASS(CmHashTable, CmContainer)

    struct Link {
        Link* next;
        CmObject* element;
    };

    struct Bucket {
        int32 count = 0;
        Link* first = nullptr;
        Link* last = nullptr;

        void append(Link* link);
        // Unlinks the first link whose element satisfies accept and answers that
        // element (not released); null when none does.
        template <class Accept>
        CmObject* unlinkFirst(Accept accept);
        // Unlinks the link holding this very element; false when there is none.
        bool removeElement(const CmObject* element);
    };

    // At least one bucket: an element needs somewhere to go.
    explicit CmHashTable(int32 buckets = 10);
    // The other table's bucket count, mode and elements (clones in mode 1).
    CmHashTable(const CmHashTable& other);
    // One bucket per element of the other container (at least one).
    explicit CmHashTable(const CmContainer& other);
    // removeAll, then the other table's bucket count, mode and elements.
    CmHashTable& operator=(const CmHashTable& other);
    ~CmHashTable() override;

    // The generic record (mode, count, elements). The bucket count is not part
    // of it: the table grows to one bucket per element when it has fewer.
    bool read(FArchive* archive) override;

    int32 size() const override { return elementCount; }
    bool isEmpty() const override { return elementCount == 0; }
    // Null when index is negative or not below size.
    CmObject* at(int32 index) const override;
    // Appends to the element's bucket; false for null.
    bool add(CmObject* element) override;
    // Removes the first element of the bucket that isEqual the given one.
    bool remove(CmObject* element) override;
    // Remove the element itself, searching every bucket.
    bool removeCurrent(CmIterator* iterator) override;
    bool removeAt(int32 index) override;
    void removeAll() override;
    CmObject* find(const CmObject* element) const override;
    bool containsEqual(const CmObject* element) const override;
    bool contains(const CmObject* element) const override;
    int32 occurrences(const CmObject* element) const override;
    CmIterator* newIterator() const override;

    // Redistributes the elements over n buckets (at least one), in iteration
    // order; nothing is retained or released.
    void rehash(int32 n);

private:
    friend class CmHashTableIterator;

    int32 bucketCount() const { return countField; }
    Bucket& bucketOf(const CmObject* element) const;
    // Fresh empty buckets; the elements must have been moved or removed.
    void resetBuckets(int32 n);
    // Unlinks element from the first bucket that holds it and releases it.
    bool removeIdentical(CmObject* element);

    int32 elementCount = 0;
    std::unique_ptr<Bucket[]> buckets;
};

// Walks a table bucket by bucket, each in insertion order. It is not told of
// removals: after its current element has left the table it must be placed
// again with first or last.
class CmHashTableIterator : public CmIterator {
public:
    explicit CmHashTableIterator(const CmHashTable& table);

    bool isDone() const override { return link == nullptr; }
    CmObject* next() override;
    CmObject* previous() override;
    CmObject* current() const override { return link ? link->element : nullptr; }
    void first() override;
    void last() override;

private:
    using Link = CmHashTable::Link;

    // The first link of the first non-empty bucket from index on.
    void forwardFrom(int32 index);
    // The last link of the last non-empty bucket from index down.
    void backFrom(int32 index);

    const CmHashTable& table;
    int32 bucket = 0;
    Link* link = nullptr;
};
