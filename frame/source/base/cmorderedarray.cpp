// CmOrderedArray: ordered insertion and the binary searches.
#include "base/cmorderedarray.h"

CM_DEFINE_CLASS(CmOrderedArray)

CmOrderedArray::CmOrderedArray(const CmOrderedArray& other) : CmArrayBase(other) { copyFrom(&other); }

CmOrderedArray::CmOrderedArray(const CmContainer& other) : CmArrayBase(other.size(), 0) { copyFrom(&other); }

CmOrderedArray& CmOrderedArray::operator=(const CmOrderedArray& other) {
    if (&other != this) {
        resetLike(other);
        copyFrom(&other);
    }
    return *this;
}

bool CmOrderedArray::add(CmObject* element) {
    if (!element || !makeRoom())
        return false;
    insertSlot(insertionIndex(element), element);
    return true;
}

bool CmOrderedArray::remove(CmObject* element) {
    const int32 start = indexOfEqual(element);
    if (start < 0)
        return false;
    const int32 index = indexOfEqualFrom(start, element);
    return index >= 0 && removeAt(index);
}

CmObject* CmOrderedArray::find(const CmObject* object) const { return at(indexOfEqual(object)); }

int32 CmOrderedArray::insertionIndex(const CmObject* object) const {
    if (!object || elementCount == countField)
        return -1;
    if (elementCount == 0 || object->compare(slots[0]) < 0)
        return 0;
    if (object->compare(slots[elementCount - 1]) >= 0)
        return elementCount;
    int32 low = 0;
    int32 high = elementCount - 1;
    int32 middle = 0;
    while (low <= high) {
        middle = (low + high) >> 1;
        const int32 result = slots[middle]->compare(object);
        if (result == 0)
            break;
        if (result > 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    int32 position = middle;
    while (position < elementCount && object->compare(slots[position]) >= 0)
        ++position;
    return position;
}

int32 CmOrderedArray::indexOfEqual(const CmObject* object) const {
    if (!object || elementCount == 0)
        return -1;
    if (elementCount < 3)
        return indexOfEqualFrom(0, object);
    int32 low = 0;
    int32 high = elementCount - 1;
    while (low <= high) {
        int32 middle = (low + high) >> 1;
        const int32 result = slots[middle]->compare(object);
        if (result == 0) {
            while (middle > 0 && slots[middle - 1]->compare(object) == 0)
                --middle;
            return middle;
        }
        if (result > 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return -1;
}

bool CmOrderedArray::removeObject(CmObject* object) {
    const int32 start = indexOfEqual(object);
    if (start < 0)
        return false;
    for (int32 i = start; i < elementCount; ++i) {
        if (slots[i] == object)
            return removeAt(i);
    }
    return false;
}
