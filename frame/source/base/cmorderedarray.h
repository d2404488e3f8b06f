// CmOrderedArray, the array kept in ascending order of its elements' compare
// at all times; elements that compare equal keep the order of their insertion.
// It offers no unsorted insertion and finds its elements by binary search.
// Its slots, growth and walking are those of CmArray (CmArrayBase).
#pragma once

#include "base/cmarray.h"

class CmOrderedArrayIterator : public CmArrayBaseIterator {
public:
    using CmArrayBaseIterator::CmArrayBaseIterator;
};

class CmOrderedArray : public CmArrayBase {
    CM_DECLARE_CLASS(CmOrderedArray, CmContainer)

    CmOrderedArray(int32 capacity = 0, int32 growDelta = 0) : CmArrayBase(capacity, growDelta) {}
    CmOrderedArray(const CmOrderedArray& other);
    // Grow delta 0, capacity for the other's elements.
    explicit CmOrderedArray(const CmContainer& other);
    CmOrderedArray& operator=(const CmOrderedArray& other);

    // Inserts behind the elements equal to it; false for null or a full array
    // that cannot grow.
    bool add(CmObject* element) override;
    // Removes the first element from indexOfEqual on whose own isEqual accepts element.
    bool remove(CmObject* element) override;
    CmObject* find(const CmObject* object) const override;
    bool containsEqual(const CmObject* object) const override { return indexOfEqual(object) != -1; }
    CmIterator* newIterator() const override { return new CmOrderedArrayIterator(this); }
    // The container record only, so that no stored element is dropped.
    bool read(FArchive* archive) override { return readElements(archive); }

    // Where object goes: behind the elements that compare equal to it; -1 for
    // null or a full array (the caller grows it first).
    int32 insertionIndex(const CmObject* object) const;
    // The first position of the run of elements that compare equal to object;
    // below 3 elements, the first whose own isEqual accepts it. -1 when none.
    int32 indexOfEqual(const CmObject* object) const;
    // Removes the slot holding exactly this pointer, searching from indexOfEqual on.
    bool removeObject(CmObject* object);
};
