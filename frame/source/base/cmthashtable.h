// CmTHashTable<T>, the chained hash table of the container templates, and its
// key-value form CmTHashDictionary<K,V>. The binary object archive keeps the
// objects it has written in one; the translator keeps its text pairs in one.
//
// The bucket count is fixed for the table's life: no growth, no rehashing, so
// the creator chooses it for the expected number of elements. The owner sets
// the hash function; until then the table holds nothing and finds nothing.
// Equal elements are not looked for on add: duplicates stay, in the order of
// adding. Iteration runs bucket 0 upwards, each bucket from head to tail.
//
// When the elements outnumber the buckets, lookups would walk long chains; the
// table then chains the same nodes a second time in a lookup index of about
// twice as many slots as elements, placed by the same hash function asked for
// that many buckets, and grows the index as elements come. The buckets, what
// iteration shows and which equal element is found first do not change.
#pragma once

#include "base/cmtcontainer.h"
#include "base/cmtdictionary.h"

#include <algorithm>
#include <array>
#include <new>
#include <utility>
#include <vector>

template <typename T>
class CmTHashTableIterator;

template <typename T>
class CmTHashTable : public CmTContainer<T> {
public:
    // Should answer an index below bucketCount; a larger one is reduced modulo
    // the bucket count rather than trusted.
    using HashFunction = uint32 (*)(const T& element, int32 bucketCount);

    struct Node {
        Node* next = nullptr;
        T value{};
        Node* previous = nullptr;
        Node* nextInIndex = nullptr;
    };
    struct Bucket {
        int32 entries = 0;
        Node* head = nullptr;
        Node* tail = nullptr;
    };

    // A count below 1 gives 1 bucket.
    explicit CmTHashTable(int32 bucketCount, HashFunction hashFunction = nullptr)
        : hashFunction(hashFunction) {
        this->sizeFigure = std::max(bucketCount, 1);
        buckets = std::make_unique<Bucket[]>(this->sizeFigure);
    }
    ~CmTHashTable() override { removeAll(); }

    void setHashFunction(HashFunction function) {
        if (function != hashFunction) lookupIndex.clear();
        hashFunction = function;
    }

    // 10 buckets and no hash function, also when called on a dictionary.
    std::unique_ptr<CmTContainer<T>> newEmpty() const override {
        return std::make_unique<CmTHashTable<T>>(10);
    }
    int32 count() const override { return itemCount; }
    bool isEmpty() const override { return itemCount == 0; }
    // Appends at the tail of the element's bucket; false without a hash
    // function or memory for a node.
    bool add(const T& element) override;
    bool remove(const T& element) override;
    bool removeAt(int32 index) override;
    void removeAll() override;
    T& find(const T& element) override {
        Node* node = firstEqual(element);
        return node ? node->value : this->error();
    }
    bool contains(const T& element) override { return firstEqual(element) != nullptr; }
    std::unique_ptr<CmTIterator<T>> newIterator() override {
        return std::make_unique<CmTHashTableIterator<T>>(*this);
    }

private:
    friend class CmTHashTableIterator<T>;

    Bucket* bucketFor(const T& element) const;
    Node* firstEqual(const T& element) const;
    // Unlinks node, which follows before (null for the head), and frees it.
    void unlink(Bucket& bucket, Node* node, Node* before);
    // The first bucket from `from` upwards (downwards) that holds a node; the
    // bucket count (-1) when there is none.
    int32 filledBucketFrom(int32 from) const;
    int32 filledBucketDownFrom(int32 from) const;

    struct IndexSlot {
        Node* head = nullptr;
        Node* tail = nullptr;
    };
    // Chains average more than this many nodes before the index is made.
    static constexpr int32 kLongChain = 2;
    size_t indexSlotOf(const T& element) const;
    void indexNode(Node* node);
    void unindexNode(Node* node);
    // Makes or regrows the index for the current count; without memory for
    // it, lookups walk the buckets as before.
    void rebuildIndex();

    HashFunction hashFunction;
    int32 itemCount = 0;
    std::unique_ptr<Bucket[]> buckets;
    // Empty while the chains are short.
    std::vector<IndexSlot> lookupIndex;
};

// A hash table of (key, value) pairs; the hash function sees the whole pair
// and hashes its key.
template <typename K, typename V>
class CmTHashDictionary : public CmTHashTable<CmTAssociation<K, V>> {
public:
    using CmTHashTable<CmTAssociation<K, V>>::CmTHashTable;
};

template <typename T>
class CmTHashTableIterator : public CmTIterator<T> {
    using Node = typename CmTHashTable<T>::Node;

public:
    explicit CmTHashTableIterator(CmTHashTable<T>& container) : container(container) { first(); }

    bool isDone() const override { return node == nullptr; }
    T& next() override;
    T& previous() override;
    T& current() override { return node ? node->value : *container.errorElement(); }
    void first() override { placeAt(container.filledBucketFrom(0), true); }
    void last() override { placeAt(container.filledBucketDownFrom(container.size() - 1), false); }

private:
    // On the head (or the tail) of a bucket, or done when it is out of range.
    void placeAt(int32 filledBucket, bool atHead);

    CmTHashTable<T>& container;
    int32 bucket = 0;
    Node* node = nullptr;
};

// ---- CmTHashTable ------------------------------------------------------------

template <typename T>
typename CmTHashTable<T>::Bucket* CmTHashTable<T>::bucketFor(const T& element) const {
    if (!hashFunction) return nullptr;
    const uint32 bucketCount = static_cast<uint32>(this->sizeFigure);
    return &buckets[hashFunction(element, this->sizeFigure) % bucketCount];
}

template <typename T>
typename CmTHashTable<T>::Node* CmTHashTable<T>::firstEqual(const T& element) const {
    // Equal elements share a bucket and an index slot, both in the order of adding.
    if (hashFunction && !lookupIndex.empty()) {
        Node* node = lookupIndex[indexSlotOf(element)].head;
        while (node && !(node->value == element)) node = node->nextInIndex;
        return node;
    }
    const Bucket* bucket = bucketFor(element);
    Node* node = bucket ? bucket->head : nullptr;
    while (node && !(node->value == element)) node = node->next;
    return node;
}

template <typename T>
bool CmTHashTable<T>::add(const T& element) {
    Bucket* bucket = bucketFor(element);
    if (!bucket) return false;
    Node* node = new (std::nothrow) Node;
    if (!node) return false;
    node->value = element;
    node->previous = bucket->tail;
    (bucket->tail ? bucket->tail->next : bucket->head) = node;
    bucket->tail = node;
    ++bucket->entries;
    ++itemCount;
    const bool chainsLong = itemCount > kLongChain * this->sizeFigure;
    if (itemCount > int64(lookupIndex.size()) / 2 && (chainsLong || !lookupIndex.empty()))
        rebuildIndex();
    else if (!lookupIndex.empty())
        indexNode(node);
    return true;
}

template <typename T>
bool CmTHashTable<T>::remove(const T& element) {
    Node* node = firstEqual(element);
    if (!node) return false;
    unlink(*bucketFor(node->value), node, node->previous);
    return true;
}

template <typename T>
bool CmTHashTable<T>::removeAt(int32 index) {
    if (index < 0 || index >= itemCount) return false;
    for (int32 b = 0; b < this->sizeFigure; ++b) {
        Bucket& bucket = buckets[b];
        if (index >= bucket.entries) {
            index -= bucket.entries;
            continue;
        }
        Node* before = nullptr;
        Node* node = bucket.head;
        for (; index > 0; --index) before = std::exchange(node, node->next);
        unlink(bucket, node, before);
        return true;
    }
    return false;
}

template <typename T>
void CmTHashTable<T>::unlink(Bucket& bucket, Node* node, Node* before) {
    (before ? before->next : bucket.head) = node->next;
    if (node->next) node->next->previous = before;
    if (node == bucket.tail) bucket.tail = before;
    if (!lookupIndex.empty()) unindexNode(node);
    delete node;
    --bucket.entries;
    --itemCount;
}

template <typename T>
void CmTHashTable<T>::removeAll() {
    for (int32 b = 0; b < this->sizeFigure; ++b) {
        Node* node = std::exchange(buckets[b], Bucket{}).head;
        while (node) delete std::exchange(node, node->next);
    }
    itemCount = 0;
    lookupIndex.clear();
}

template <typename T>
size_t CmTHashTable<T>::indexSlotOf(const T& element) const {
    const uint32 slots = static_cast<uint32>(lookupIndex.size());
    const uint32 slot = hashFunction(element, static_cast<int32>(slots));
    return slot < slots ? slot : slot % slots;
}

template <typename T>
void CmTHashTable<T>::indexNode(Node* node) {
    IndexSlot& slot = lookupIndex[indexSlotOf(node->value)];
    node->nextInIndex = nullptr;
    (slot.tail ? slot.tail->nextInIndex : slot.head) = node;
    slot.tail = node;
}

template <typename T>
void CmTHashTable<T>::unindexNode(Node* node) {
    IndexSlot& slot = lookupIndex[indexSlotOf(node->value)];
    Node* before = nullptr;
    for (Node* at = slot.head; at && at != node; at = at->nextInIndex) before = at;
    (before ? before->nextInIndex : slot.head) = node->nextInIndex;
    if (slot.tail == node) slot.tail = before;
}

template <typename T>
void CmTHashTable<T>::rebuildIndex() {
    // Primes, so that hash values sharing a factor (addresses in steps of an
    // object's size) still spread over every slot.
    static constexpr std::array<uint32, 22> kSlotCounts = {
        769,      1543,     3079,      6151,      12289,     24593,     49157,     98317,
        196613,   393241,   786433,    1572869,   3145739,   6291469,   12582917,  25165843,
        50331653, 100663319, 201326611, 402653189, 805306457, 1610612741};
    const auto fitting = std::find_if(kSlotCounts.begin(), kSlotCounts.end(),
                                      [this](uint32 count) { return count / 2 >= uint32(itemCount); });
    if (fitting == kSlotCounts.end()) {
        lookupIndex.clear();
        return;
    }
    try {
        std::vector<IndexSlot>(*fitting).swap(lookupIndex);
    } catch (const std::bad_alloc&) {
        lookupIndex.clear();
        return;
    }
    for (int32 b = 0; b < this->sizeFigure; ++b) {
        for (Node* node = buckets[b].head; node; node = node->next) indexNode(node);
    }
}

template <typename T>
int32 CmTHashTable<T>::filledBucketFrom(int32 from) const {
    while (from < this->sizeFigure && buckets[from].entries == 0) ++from;
    return from;
}

template <typename T>
int32 CmTHashTable<T>::filledBucketDownFrom(int32 from) const {
    while (from >= 0 && buckets[from].entries == 0) --from;
    return from;
}

// ---- CmTHashTableIterator ----------------------------------------------------

template <typename T>
void CmTHashTableIterator<T>::placeAt(int32 filledBucket, bool atHead) {
    bucket = filledBucket;
    const bool inRange = filledBucket >= 0 && filledBucket < container.size();
    if (!inRange) {
        node = nullptr;
        return;
    }
    const auto& place = container.buckets[filledBucket];
    node = atHead ? place.head : place.tail;
}

template <typename T>
T& CmTHashTableIterator<T>::next() {
    T& element = current();
    if (!node) return element;
    if (node->next) {
        node = node->next;
    } else {
        placeAt(container.filledBucketFrom(bucket + 1), true);
    }
    return element;
}

template <typename T>
T& CmTHashTableIterator<T>::previous() {
    T& element = current();
    if (!node) return element;
    Node* before = container.buckets[bucket].head;
    if (before == node) {
        placeAt(container.filledBucketDownFrom(bucket - 1), false);
        return element;
    }
    while (before->next != node) before = before->next;
    node = before;
    return element;
}
