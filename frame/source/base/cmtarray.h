// CmTArray<T>, the growable array of the container templates, and what it
// shares with the sorted array (cmtorderedarray.h): a block of size() slots of
// which the first count() hold the elements, growing by a fixed step.
//
// Growth is linear: a full array grows by exactly its step, and a step of 0
// means it never grows. A large array takes half as many slots again behind
// its size when it grows, unseen, so that small steps do not copy the whole
// block every few elements. Removal keeps the order of the remaining elements
// and never shrinks the block; only resize() does. Searches are linear scans
// from index 0.
#pragma once

#include "base/cmtcontainer.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

template <typename T>
class CmTArrayIterator;

// The block, its growth and everything that does not depend on where an
// element is put: the common part of CmTArray and CmTOrderedArray.
template <typename T>
class CmTArrayBase : public CmTContainer<T> {
public:
    int32 count() const override { return itemCount; }
    bool isEmpty() const override { return itemCount == 0; }
    // Removes the element with the lowest index equal to element.
    bool remove(const T& element) override;
    // The vacated last slot keeps its old value.
    bool removeAt(int32 index) override;
    // Keeps the block and the values in it.
    void removeAll() override { itemCount = 0; }
    T& at(int32 index) override { return inRange(index) ? items[index] : this->error(); }
    int32 occurrences(const T& element) override {
        return static_cast<int32>(std::count(items.get(), items.get() + itemCount, element));
    }
    std::unique_ptr<CmTIterator<T>> newIterator() override {
        return std::make_unique<CmTArrayIterator<T>>(*this);
    }

    // Gives the block newSize slots, dropping elements beyond them; 0 frees it.
    // false, with the array unchanged, when newSize is negative or there is no
    // memory for the new block.
    bool resize(int32 newSize);

protected:
    // initialSize slots (none when memory runs out); delta slots more whenever
    // an add finds the block full.
    CmTArrayBase(int32 initialSize, int32 delta);

    bool inRange(int32 index) const { return index >= 0 && index < itemCount; }
    // Grows a full block by the step; false when it is full and cannot grow.
    bool makeRoom();
    int32 firstIndexOf(const T& element) const;

    int32 delta;
    int32 itemCount = 0;
    std::unique_ptr<T[]> items;

private:
    friend class CmTArrayIterator<T>;

    // Gives the block allocated slots, of which size() shows newSize.
    bool reallocate(int32 newSize, int32 allocated);

    int32 allocatedSlots = 0;
};

template <typename T>
class CmTArray : public CmTArrayBase<T> {
public:
    explicit CmTArray(int32 initialSize = 0, int32 delta = 10)
        : CmTArrayBase<T>(initialSize, delta) {}

    std::unique_ptr<CmTContainer<T>> newEmpty() const override {
        return std::make_unique<CmTArray<T>>(0, 10);
    }
    // Appends; false when the block is full and cannot grow.
    bool add(const T& element) override;
    T& find(const T& element) override {
        const int32 index = this->firstIndexOf(element);
        return index >= 0 ? this->items[index] : this->error();
    }
    bool contains(const T& element) override { return this->firstIndexOf(element) >= 0; }
};

// Walks an array by index. After a removal it keeps its index, and so
// designates the element that moved into that slot.
template <typename T>
class CmTArrayIterator : public CmTIterator<T> {
public:
    explicit CmTArrayIterator(CmTArrayBase<T>& container) : container(container) {}

    bool isDone() const override { return !container.inRange(index); }
    T& next() override { return isDone() ? current() : container.items[index++]; }
    T& previous() override { return isDone() ? current() : container.items[index--]; }
    T& current() override { return container.at(index); }
    void first() override { index = 0; }
    void last() override { index = container.itemCount - 1; }

private:
    CmTArrayBase<T>& container;
    int32 index = 0;
};

// ---- CmTArrayBase ------------------------------------------------------------

template <typename T>
CmTArrayBase<T>::CmTArrayBase(int32 initialSize, int32 delta) : delta(delta) {
    if (initialSize <= 0) return;
    items.reset(new (std::nothrow) T[initialSize]());
    if (items) this->sizeFigure = allocatedSlots = initialSize;
}

template <typename T>
bool CmTArrayBase<T>::resize(int32 newSize) {
    if (newSize < 0) return false;
    if (newSize == 0) {
        this->removeAll();
        items.reset();
        this->sizeFigure = allocatedSlots = 0;
        return true;
    }
    return reallocate(newSize, newSize);
}

template <typename T>
bool CmTArrayBase<T>::reallocate(int32 newSize, int32 allocated) {
    std::unique_ptr<T[]> block(new (std::nothrow) T[allocated]());
    if (!block) return false;
    itemCount = std::min(itemCount, newSize);
    std::move(items.get(), items.get() + itemCount, block.get());
    items = std::move(block);
    this->sizeFigure = newSize;
    allocatedSlots = allocated;
    return true;
}

template <typename T>
bool CmTArrayBase<T>::makeRoom() {
    if (itemCount < this->sizeFigure) return true;
    // A negative step would shrink the block it is meant to grow.
    if (delta <= 0 || this->sizeFigure > std::numeric_limits<int32>::max() - delta) return false;
    const int32 newSize = this->sizeFigure + delta;
    if (newSize <= allocatedSlots) {
        this->sizeFigure = newSize;
        return true;
    }
    constexpr int32 kLargeArray = 64;
    const int64 roomy = this->sizeFigure < kLargeArray ? newSize : int64(this->sizeFigure) + this->sizeFigure / 2;
    return reallocate(newSize, int32(std::clamp<int64>(roomy, newSize, std::numeric_limits<int32>::max())));
}

template <typename T>
int32 CmTArrayBase<T>::firstIndexOf(const T& element) const {
    for (int32 index = 0; index < itemCount; ++index) {
        if (items[index] == element) return index;
    }
    return -1;
}

template <typename T>
bool CmTArrayBase<T>::remove(const T& element) {
    const int32 index = firstIndexOf(element);
    return index >= 0 && this->removeAt(index);
}

template <typename T>
bool CmTArrayBase<T>::removeAt(int32 index) {
    if (!inRange(index)) return false;
    std::copy(items.get() + index + 1, items.get() + itemCount, items.get() + index);
    --itemCount;
    return true;
}

// ---- CmTArray ----------------------------------------------------------------

template <typename T>
bool CmTArray<T>::add(const T& element) {
    // Copied first: element may live in the block that growth replaces.
    T value = element;
    if (!this->makeRoom()) return false;
    this->items[this->itemCount++] = std::move(value);
    return true;
}
