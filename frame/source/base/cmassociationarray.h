// CmAssociationArray<K,V>, a growable array of (key, value) pairs with linear
// lookups in both directions. Keys are not unique: add never looks for an
// existing pair, and lookups answer the first pair that matches.
#pragma once

#include "base/cmtarray.h"

// A pair that compares by its key alone.
template <typename K, typename V>
struct CmSimpleAssociation {
    K key{};
    V value{};

    friend bool operator==(const CmSimpleAssociation& a, const CmSimpleAssociation& b) {
        return a.key == b.key;
    }
};

// The array's own add, remove and find work on whole pairs and stay hidden;
// counting, indexing, removal by index and iteration are offered as they are.
template <typename K, typename V>
class CmAssociationArray : private CmTArray<CmSimpleAssociation<K, V>> {
    using Pair = CmSimpleAssociation<K, V>;
    using Array = CmTArray<Pair>;
    using Array::add;

public:
    CmAssociationArray() : Array(0, 10) {}
    CmAssociationArray(int32 initialSize, int32 delta) : Array(initialSize, delta) {}

    // Yields a plain CmTArray of pairs.
    using Array::newEmpty;
    using Array::size;
    using Array::count;
    using Array::isEmpty;
    using Array::removeAt;
    using Array::removeAll;
    using Array::at;
    using Array::newIterator;
    using Array::errorElement;

    // Appends the pair, even when the key is already present.
    bool add(const K& key, const V& value) { return Array::add(Pair{key, value}); }
    // The value of the first pair with the key; a default V when there is none.
    V lookup(const K& key) {
        const int32 index = indexOfKey(key);
        return index >= 0 ? this->at(index).value : V{};
    }
    // The key of the first pair with the value; a default K when there is none.
    K lookupKey(const V& value) {
        for (int32 index = 0; index < this->count(); ++index) {
            if (this->at(index).value == value) return this->at(index).key;
        }
        return K{};
    }
    bool containsKey(const K& key) { return indexOfKey(key) >= 0; }
    // The index of the first pair with the key, -1 when there is none.
    int32 indexOfKey(const K& key) {
        for (int32 index = 0; index < this->count(); ++index) {
            if (this->at(index).key == key) return index;
        }
        return -1;
    }
};
