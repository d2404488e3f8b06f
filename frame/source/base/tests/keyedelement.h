// Test elements for the arrays and intrusive lists: equal to and ordered like
// other keyed elements by their key; the tag tells equal elements apart.
#pragma once

#include "base/cmobject.h"

#include <vector>

template <class Base>
class Keyed : public Base {
    CM_DECLARE_CLASS_NO_RECORD(Keyed, Base)

    explicit Keyed(int32 key = 0, int32 tag = 0) : key(key), tag(tag) {}

    bool isEqual(const CmObject* other) const override {
        const auto* that = dynamic_cast<const Keyed*>(other);
        return that && that->key == key;
    }
    int32 compare(const CmObject* other) const override {
        const auto* that = dynamic_cast<const Keyed*>(other);
        if (!that)
            return CmObject::compare(other);
        return key < that->key ? -1 : key > that->key ? 1 : 0;
    }

    int32 key;
    int32 tag;
};

// Keys (or tags) of the container's elements, in iterator order.
template <class Element, class Container>
std::vector<int32> keysOf(const Container& container, int32 Element::*field = &Element::key) {
    std::vector<int32> keys;
    CmIterator* iterator = container.newIterator();
    while (!iterator->isDone())
        keys.push_back(static_cast<Element*>(iterator->next())->*field);
    delete iterator;
    return keys;
}
