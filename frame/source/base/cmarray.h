// CmArray, the growable array of CmObject pointers, and CmArrayBase, the part
// it shares with CmOrderedArray: one block of slots, elements 0..size-1 without
// gaps and never null. count answers the capacity (the slots allocated), size
// the number of elements.
//
// A full array grows by its grow delta; with grow delta 0 adding to a full
// array answers false and changes nothing. Access and appending are
// constant-time; inserting and removing move the following slots at once.
// Growth keeps the capacity the grow delta gives, but a large array takes
// half as many slots again behind it, unseen, so that growing it by small
// steps does not copy all its slots every few elements.
//
// On a CmArray, indexOf finds the very pointer; through CmContainer it finds
// the first element the object is equal to.
#pragma once

#include "base/cmcontainer.h"

#include <memory>

class CmArrayBase : public CmContainer {
public:
    ~CmArrayBase() override;

    int32 size() const override { return elementCount; }
    bool isEmpty() const override { return elementCount == 0; }
    // Removes the slot holding exactly the iterator's current element.
    bool removeCurrent(CmIterator* iterator) override;
    bool removeAt(int32 index) override;
    // Releases every element; the slots stay allocated.
    void removeAll() override;
    CmObject* at(int32 index) const override;
    // The number of elements whose own isEqual accepts object.
    int32 occurrences(const CmObject* object) const override;

    int32 getGrowDelta() const { return growDelta; }
    // Reallocates to capacity slots, releasing the elements that no longer fit;
    // 0 frees the slots. False with the array unchanged when memory runs out.
    bool setCapacity(int32 capacity);
    // Position of the iterator's current element (by pointer); -1 when none.
    int32 indexOfCurrent(const CmIterator* iterator) const;
    // Rises with every change to the elements or their order, so that an
    // index kept beside the array can tell that it is out of date.
    uint32 getChangeCount() const { return changeCount; }

protected:
    CmArrayBase(int32 capacity, int32 growDelta);
    // The other's grow delta and capacity, no elements: the kinds fill the copy.
    CmArrayBase(const CmArrayBase& other) : CmArrayBase(other.countField, other.growDelta) {}
    // Empties this array and takes the other's grow delta and capacity.
    void resetLike(const CmArrayBase& other);

    // Grows a full array by the grow delta; false when it cannot grow.
    bool makeRoom();
    // Moves the slots from index up by one and stores the retained element there.
    void insertSlot(int32 index, CmObject* element);
    int32 indexOfPointer(const CmObject* object) const;
    // The first position from start whose element's own isEqual accepts object.
    int32 indexOfEqualFrom(int32 start, const CmObject* object) const;
    // The container record, growing to hold every object read even when the
    // grow delta is 0.
    bool readElements(FArchive* archive);

    std::unique_ptr<CmObject*[]> slots;
    int32 elementCount = 0;
    int32 growDelta = 0;
    uint32 changeCount = 0;

private:
    // The slots to allocate for a capacity: more than asked when a large array grows.
    int32 slotsFor(int32 capacity) const;

    bool growsToFit = false;
    // The slots allocated; the capacity (count) may be fewer.
    int32 allocatedSlots = 0;
};

// The walk over an array's positions; both array kinds use it.
class CmArrayBaseIterator : public CmIterator {
public:
    explicit CmArrayBaseIterator(const CmArrayBase* array) : array(array) {}

    bool isDone() const override;
    CmObject* next() override;
    CmObject* previous() override;
    CmObject* current() const override;
    void first() override { position = 0; }
    void last() override { position = array->size() - 1; }

private:
    const CmArrayBase* array;
    int32 position = 0;
};

class CmArrayIterator : public CmArrayBaseIterator {
public:
    using CmArrayBaseIterator::CmArrayBaseIterator;
};

class CmArray : public CmArrayBase {
    CM_DECLARE_CLASS(CmArray, CmContainer)

    CmArray(int32 capacity = 0, int32 growDelta = 0) : CmArrayBase(capacity, growDelta) {}
    CmArray(const CmArray& other);
    // Grow delta 0, capacity for the other's elements.
    explicit CmArray(const CmContainer& other);
    CmArray& operator=(const CmArray& other);

    // Appends; false for null or a full array that cannot grow.
    bool add(CmObject* element) override;
    // Removes the slot holding exactly this pointer.
    bool remove(CmObject* element) override;
    // The first element whose own isEqual accepts object.
    CmObject* find(const CmObject* object) const override;
    bool containsEqual(const CmObject* object) const override { return indexOfEqual(object) != -1; }
    bool contains(const CmObject* object) const override { return indexOfPointer(object) != -1; }
    CmIterator* newIterator() const override { return new CmArrayIterator(this); }
    // The grow delta as int32, then the container record.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;

    bool insertAt(int32 index, CmObject* element);
    bool replaceAt(int32 index, CmObject* element);
    // This very object; the container's indexOf (by equality) stays for const pointers.
    using CmContainer::indexOf;
    int32 indexOf(CmObject* object) const { return indexOfPointer(object); }
    int32 indexOfEqual(const CmObject* object) const { return indexOfEqualFrom(0, object); }
    // Exchanges two slots; true also for equal indices.
    bool swap(int32 index1, int32 index2);
    // By each element's compare; equal elements may change places.
    void sort();

    // For a sorted array: where object goes, behind the elements equal to it
    // (before the first element when low is 0 and it is not above it). high is
    // used only between 1 and size - 2, and must then be the position found for
    // an object not below this one. -1 for null.
    int32 findSortedIndex(const CmObject* object, int32 low, int32 high) const;
    // Inserts into a sorted array at findSortedIndex.
    bool addSorted(CmObject* element);
    // Inserts every element of a sorted container (read through size and at)
    // into this sorted array, growing it exactly as needed.
    bool mergeSorted(const CmContainer* other);
};
