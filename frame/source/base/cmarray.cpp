// CmArrayBase and CmArray: slot management, growth, the sorted insertions and
// the merging of a sorted container.
#include "base/cmarray.h"

#include "storage/farchive.h"
#include "storage/fstream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <utility>
#include <vector>

CM_DEFINE_CLASS(CmArray)

namespace {

// Growth used while reading an array whose grow delta cannot hold what is read.
constexpr int32 kMinimumReadGrowth = 16;

std::unique_ptr<CmObject*[]> allocateSlots(int32 capacity) {
    return std::unique_ptr<CmObject*[]>(new (std::nothrow) CmObject*[size_t(capacity)]());
}

void moveSlots(CmObject** slots, int32 from, int32 to, int32 count) {
    if (count > 0)
        std::memmove(slots + to, slots + from, size_t(count) * sizeof(CmObject*));
}

}  // namespace

// ---- CmArrayBase ----------------------------------------------------------------

CmArrayBase::CmArrayBase(int32 capacity, int32 growDelta) : growDelta(growDelta) {
    if (capacity < 1)
        return;
    slots = allocateSlots(capacity);
    countField = allocatedSlots = slots ? capacity : 0;
}

CmArrayBase::~CmArrayBase() { CmArrayBase::removeAll(); }

void CmArrayBase::resetLike(const CmArrayBase& other) {
    removeAll();
    slots.reset();
    countField = allocatedSlots = 0;
    growDelta = other.growDelta;
    if (other.countField < 1)
        return;
    slots = allocateSlots(other.countField);
    countField = allocatedSlots = slots ? other.countField : 0;
}

bool CmArrayBase::removeCurrent(CmIterator* iterator) {
    if (elementCount == 0)
        return false;
    const int32 index = indexOfCurrent(iterator);
    return index >= 0 && removeAt(index);
}

bool CmArrayBase::removeAt(int32 index) {
    if (index < 0 || index >= elementCount)
        return false;
    CmObject* element = slots[index];
    moveSlots(slots.get(), index + 1, index, elementCount - index - 1);
    slots[--elementCount] = nullptr;
    ++changeCount;
    releaseElement(element);
    return true;
}

void CmArrayBase::removeAll() {
    // Emptied first, so that code run by a release sees an empty array.
    const int32 held = elementCount;
    elementCount = 0;
    ++changeCount;
    for (int32 i = 0; i < held; ++i) {
        CmObject* element = slots[i];
        slots[i] = nullptr;
        releaseElement(element);
    }
}

CmObject* CmArrayBase::at(int32 index) const {
    return index >= 0 && index < elementCount ? slots[index] : nullptr;
}

int32 CmArrayBase::occurrences(const CmObject* object) const {
    if (!object)
        return 0;
    return int32(std::count_if(slots.get(), slots.get() + elementCount,
                               [&](CmObject* element) { return element->isEqual(object); }));
}

bool CmArrayBase::setCapacity(int32 capacity) {
    if (capacity < 0)
        return false;
    if (capacity == 0) {
        removeAll();
        slots.reset();
        countField = allocatedSlots = 0;
        return true;
    }
    if (capacity > countField && capacity <= allocatedSlots) {
        countField = capacity;
        return true;
    }
    const int32 allocated = slotsFor(capacity);
    auto block = allocateSlots(allocated);
    if (!block)
        return false;
    const int32 kept = std::min(capacity, elementCount);
    std::copy_n(slots.get(), kept, block.get());
    std::swap(slots, block);
    const int32 held = elementCount;
    elementCount = kept;
    countField = capacity;
    allocatedSlots = allocated;
    if (kept < held)
        ++changeCount;
    for (int32 i = kept; i < held; ++i)
        releaseElement(block[i]);
    return true;
}

int32 CmArrayBase::slotsFor(int32 capacity) const {
    constexpr int32 kLargeArray = 64;
    if (capacity <= countField || countField < kLargeArray)
        return capacity;
    const int64 roomy = int64(countField) + countField / 2;
    return int32(std::clamp<int64>(roomy, capacity, std::numeric_limits<int32>::max()));
}

int32 CmArrayBase::indexOfCurrent(const CmIterator* iterator) const {
    if (!iterator || elementCount == 0)
        return -1;
    return indexOfPointer(iterator->current());
}

bool CmArrayBase::makeRoom() {
    if (elementCount < countField)
        return true;
    int32 step = growDelta;
    if (growsToFit) {
        // While reading, growth keeps pace with what has arrived, whatever
        // delta the data states.
        const int32 doubling = std::max(countField, kMinimumReadGrowth);
        step = step > 0 ? std::min(step, doubling) : doubling;
    }
    if (step <= 0 || countField == std::numeric_limits<int32>::max())
        return false;
    const int64 wanted = int64(countField) + step;
    return setCapacity(int32(std::min<int64>(wanted, std::numeric_limits<int32>::max())));
}

void CmArrayBase::insertSlot(int32 index, CmObject* element) {
    moveSlots(slots.get(), index, index + 1, elementCount - index);
    slots[index] = element;
    ++elementCount;
    ++changeCount;
    retainElement(element);
}

int32 CmArrayBase::indexOfPointer(const CmObject* object) const {
    if (!object)
        return -1;
    auto end = slots.get() + elementCount;
    auto found = std::find(slots.get(), end, object);
    return found == end ? -1 : int32(found - slots.get());
}

int32 CmArrayBase::indexOfEqualFrom(int32 start, const CmObject* object) const {
    if (!object)
        return -1;
    for (int32 i = std::max(start, 0); i < elementCount; ++i) {
        if (slots[i]->isEqual(object))
            return i;
    }
    return -1;
}

bool CmArrayBase::readElements(FArchive* archive) {
    // A stored array may hold more than its grow delta lets it take; growing
    // as objects arrive keeps them all, and memory stays bounded by the data.
    const int32 capacityBefore = countField;
    growsToFit = true;
    const bool complete = CmContainer::read(archive);
    growsToFit = false;
    if (growDelta <= 0 && countField > std::max(capacityBefore, elementCount))
        setCapacity(std::max(capacityBefore, elementCount));
    return complete;
}

// ---- CmArrayBaseIterator -----------------------------------------------------------

bool CmArrayBaseIterator::isDone() const { return position < 0 || position >= array->size(); }

CmObject* CmArrayBaseIterator::next() { return isDone() ? nullptr : array->at(position++); }

CmObject* CmArrayBaseIterator::previous() { return isDone() ? nullptr : array->at(position--); }

CmObject* CmArrayBaseIterator::current() const { return isDone() ? nullptr : array->at(position); }

// ---- CmArray --------------------------------------------------------------------

CmArray::CmArray(const CmArray& other) : CmArrayBase(other) { copyFrom(&other); }

CmArray::CmArray(const CmContainer& other) : CmArrayBase(other.size(), 0) { copyFrom(&other); }

CmArray& CmArray::operator=(const CmArray& other) {
    if (&other != this) {
        resetLike(other);
        copyFrom(&other);
    }
    return *this;
}

bool CmArray::add(CmObject* element) {
    if (!element || !makeRoom())
        return false;
    insertSlot(elementCount, element);
    return true;
}

bool CmArray::remove(CmObject* element) {
    const int32 index = indexOfPointer(element);
    return index >= 0 && removeAt(index);
}

CmObject* CmArray::find(const CmObject* object) const {
    const int32 index = indexOfEqual(object);
    return index >= 0 ? slots[index] : nullptr;
}

bool CmArray::write(FArchive* archive) const {
    if (!archive)
        return false;
    archive->getStream()->writeInt32(growDelta);
    return CmContainer::write(archive);
}

bool CmArray::read(FArchive* archive) {
    int32 storedGrowDelta = 0;
    if (!archive || !archive->getStream()->readInt32(storedGrowDelta) || storedGrowDelta < 0)
        return false;
    // Every element takes bytes of the stream: a delta beyond what it still
    // holds would only ask for slots that nothing can fill.
    const int64 left = archive->getStream()->bytesLeft();
    growDelta = left >= 0 ? int32(std::min<int64>(storedGrowDelta, left)) : storedGrowDelta;
    return readElements(archive);
}

bool CmArray::insertAt(int32 index, CmObject* element) {
    if (!element || index < 0 || index > elementCount || !makeRoom())
        return false;
    insertSlot(index, element);
    return true;
}

bool CmArray::replaceAt(int32 index, CmObject* element) {
    if (!element || index < 0 || index >= elementCount)
        return false;
    // Retained before the old one goes, so that replacing an element by itself
    // never frees it.
    retainElement(element);
    CmObject* old = std::exchange(slots[index], element);
    ++changeCount;
    releaseElement(old);
    return true;
}

bool CmArray::swap(int32 index1, int32 index2) {
    if (index1 < 0 || index1 >= elementCount || index2 < 0 || index2 >= elementCount)
        return false;
    std::swap(slots[index1], slots[index2]);
    ++changeCount;
    return true;
}

void CmArray::sort() {
    std::stable_sort(slots.get(), slots.get() + elementCount,
                     [](CmObject* a, CmObject* b) { return a->compare(b) < 0; });
    ++changeCount;
}

int32 CmArray::findSortedIndex(const CmObject* object, int32 low, int32 high) const {
    if (!object)
        return -1;
    if (elementCount == 0)
        return 0;
    if (high < 1 || high > elementCount - 2) {
        high = elementCount - 1;
        if (object->compare(slots[high]) >= 0)
            return elementCount;
    }
    low = std::clamp(low, 0, elementCount);
    if (low == 0 && object->compare(slots[0]) <= 0)
        return 0;
    int32 middle = low;
    while (low <= high) {
        middle = (low + high) >> 1;
        const int32 result = object->compare(slots[middle]);
        if (result == 0)
            break;
        if (result > 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    // Behind the elements equal to the object; never past the last element.
    int32 position = middle;
    while (position < elementCount && object->compare(slots[position]) >= 0)
        ++position;
    return position;
}

bool CmArray::addSorted(CmObject* element) {
    if (!element)
        return false;
    if (elementCount == 0)
        return add(element);
    const int32 position = findSortedIndex(element, 0, -1);
    if (position < 0 || position > elementCount || !makeRoom())
        return false;
    insertSlot(position, element);
    return true;
}

bool CmArray::mergeSorted(const CmContainer* other) {
    if (!other)
        return false;
    std::vector<CmObject*> incoming;
    for (int32 i = 0; i < other->size(); ++i)
        incoming.push_back(other->at(i));
    const int32 n = int32(incoming.size());
    if (n == 0)
        return true;
    if (std::find(incoming.begin(), incoming.end(), nullptr) != incoming.end())
        return false;
    const int64 needed = int64(elementCount) + n;
    if (needed > std::numeric_limits<int32>::max())
        return false;
    if (countField < needed && !setCapacity(int32(needed)))
        return false;

    std::vector<int32> positions(size_t(n), elementCount);
    if (elementCount > 0 && incoming.front()->compare(slots[elementCount - 1]) < 0) {
        if (incoming.back()->compare(slots[0]) <= 0) {
            std::fill(positions.begin(), positions.end(), 0);
        } else {
            // Inwards from both ends: each position found narrows the search
            // for the elements between.
            int32 low = 0;
            int32 high = -1;
            for (int32 front = 0, back = n - 1; front <= back; ++front, --back) {
                positions[front] = low = findSortedIndex(incoming[front], low, high);
                if (back != front)
                    positions[back] = high = findSortedIndex(incoming[back], low, high);
            }
        }
    }

    // One backward pass: the old elements behind each incoming element move up
    // by the number of incoming elements still to place. Positions are clamped
    // so that an unsorted container cannot move slots out of the block.
    int32 end = elementCount;
    for (int32 k = n - 1; k >= 0; --k) {
        const int32 position = std::clamp(positions[k], 0, end);
        moveSlots(slots.get(), position, position + k + 1, end - position);
        end = position;
        slots[position + k] = incoming[k];
        retainElement(incoming[k]);
    }
    elementCount += n;
    ++changeCount;
    return true;
}
