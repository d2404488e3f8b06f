// CmTOrderedArray<T>, the sorted array of the container templates: the block of
// CmTArray kept ascending by operator> of T, with binary search for lookups.
// An element goes in after every element not greater than it, so equal
// elements keep the order in which they were added. The dependency
// bookkeeping and the binary object archive keep their records in these.
//
// Elements are moved by assignment, which for plain records compiles to the
// block moves one expects, and stays correct for elements that own memory.
#pragma once

#include "base/cmtarray.h"

template <typename T>
class CmTOrderedArray : public CmTArrayBase<T> {
public:
    explicit CmTOrderedArray(int32 initialSize = 0, int32 delta = 10)
        : CmTArrayBase<T>(initialSize, delta) {}

    std::unique_ptr<CmTContainer<T>> newEmpty() const override {
        return std::make_unique<CmTOrderedArray<T>>(0, 10);
    }
    // Inserts at insertPosition(element); false, with the array unchanged, when
    // the block is full and cannot grow or the position is refused.
    bool add(const T& element) override;
    // The first of the elements equal to element.
    T& find(const T& element) override {
        const int32 index = indexOf(element);
        return index >= 0 ? this->items[index] : this->error();
    }
    bool contains(const T& element) override { return indexOf(element) >= 0; }
    // The first of the elements equal to element, found by binary search as
    // the order keeps equal elements together.
    bool remove(const T& element) override {
        const int32 index = indexOf(element);
        return index >= 0 && this->removeAt(index);
    }

    // Where add puts element: after every element not greater than it. An
    // override may answer -1 to refuse the element.
    virtual int32 insertPosition(const T& element) const;
    // The index of the first element equal to element, -1 when there is none.
    int32 indexOf(const T& element) const;

private:
    // A binary search for element: the index of an equal element, or -1 when
    // none is equal. last answers the final probe (0 for an empty array).
    int32 probe(const T& element, int32& last) const;
};

template <typename T>
using CmTOrderedArrayIterator = CmTArrayIterator<T>;

template <typename T>
int32 CmTOrderedArray<T>::probe(const T& element, int32& last) const {
    const T* items = this->items.get();
    int32 lo = 0;
    int32 hi = this->itemCount - 1;
    last = 0;
    while (lo <= hi) {
        last = lo + (hi - lo) / 2;
        if (items[last] == element) return last;
        if (items[last] > element) {
            hi = last - 1;
        } else {
            lo = last + 1;
        }
    }
    return -1;
}

template <typename T>
int32 CmTOrderedArray<T>::insertPosition(const T& element) const {
    const T* items = this->items.get();
    const int32 count = this->itemCount;
    if (count == 0 || items[0] > element) return 0;
    if (!(items[count - 1] > element)) return count;
    int32 position = 0;
    probe(element, position);
    while (position < count && !(items[position] > element)) ++position;
    return position;
}

template <typename T>
int32 CmTOrderedArray<T>::indexOf(const T& element) const {
    int32 last = 0;
    int32 index = probe(element, last);
    while (index > 0 && this->items[index - 1] == element) --index;
    return index;
}

template <typename T>
bool CmTOrderedArray<T>::add(const T& element) {
    // Copied first: element may live in the block that moves below.
    T value = element;
    const int32 position = insertPosition(value);
    if (position < 0 || position > this->itemCount || !this->makeRoom()) return false;
    T* items = this->items.get();
    std::move_backward(items + position, items + this->itemCount, items + this->itemCount + 1);
    items[position] = std::move(value);
    ++this->itemCount;
    return true;
}
