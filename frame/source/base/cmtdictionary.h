// CmTDictionary<K,V>, a doubly linked list of (key, value) pairs. Pairs compare
// by key, so find, contains, occurrences and remove called with a pair act on
// its key alone. Keys are not unique: add never looks for an existing pair.
#pragma once

#include "base/cmtdlinkedlist.h"

// A pair that compares and orders by its key alone; the element of the
// dictionaries here and in cmthashtable.h.
template <typename K, typename V>
struct CmTAssociation {
    K key{};
    V value{};

    friend bool operator==(const CmTAssociation& a, const CmTAssociation& b) {
        return a.key == b.key;
    }
    friend bool operator>(const CmTAssociation& a, const CmTAssociation& b) {
        return a.key > b.key;
    }
    friend bool operator>=(const CmTAssociation& a, const CmTAssociation& b) {
        return a.key >= b.key;
    }
};

template <typename K, typename V>
class CmTDictionary : public CmTDLinkedList<CmTAssociation<K, V>> {
public:
    CmTDictionary() = default;
    CmTDictionary(const CmTDictionary& source) = default;

    // Removes the first pair with the key.
    bool removeKey(const K& key) { return this->remove(CmTAssociation<K, V>{key, V{}}); }
};
