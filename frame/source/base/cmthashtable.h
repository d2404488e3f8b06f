// CmTHashTable<T>, the chained hash table of the container templates, and its
// key-value form CmTHashDictionary<K,V>. The binary object archive keeps the
// objects it has written in one; the translator keeps its text pairs in one.
//
// The bucket count is fixed for the table's life: no growth, no rehashing, so
// the creator chooses it for the expected number of elements. The owner sets
// the hash function; until then the table holds nothing and finds nothing.
// Equal elements are not looked for on add: duplicates stay, in the order of
// adding. Iteration runs bucket 0 upwards, each bucket from head to tail.
#pragma once

#include "base/cmtcontainer.h"
#include "base/cmtdictionary.h"

#include <algorithm>
#include <new>
#include <utility>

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

    void setHashFunction(HashFunction function) { hashFunction = function; }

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

    HashFunction hashFunction;
    int32 itemCount = 0;
    std::unique_ptr<Bucket[]> buckets;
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
    (bucket->tail ? bucket->tail->next : bucket->head) = node;
    bucket->tail = node;
    ++bucket->entries;
    ++itemCount;
    return true;
}

template <typename T>
bool CmTHashTable<T>::remove(const T& element) {
    Bucket* bucket = bucketFor(element);
    if (!bucket) return false;
    for (Node *node = bucket->head, *before = nullptr; node; before = node, node = node->next) {
        if (node->value == element) {
            unlink(*bucket, node, before);
            return true;
        }
    }
    return false;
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
    if (node == bucket.tail) bucket.tail = before;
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
