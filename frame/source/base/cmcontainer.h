// CmContainer, the base of every container of CmObject pointers (lists,
// intrusive lists, arrays, trees, hash tables), and CmPtrContainer, the
// one-element container. Code all over the system holds a CmContainer pointer
// and calls these operations without knowing the kind.
//
// Ownership modes decide what happens to an element's reference count:
//   0 pointed at  nothing; the elements must outlive their membership
//   1 owned       the caller's reference passes in; removal releases it
//   2 retained    adding takes a reference; removal releases it
// Operations that hand an element back (removeFirst, removeLast) never release
// it: the caller receives the container's reference. Copying from another
// container in mode 1 adds clones, so that each container owns its own objects.
//
// count answers the count field: elements for lists and trees, capacity for
// arrays, buckets for hash tables. size always answers the number of elements.
//
// Containers are not guarded: a container and its iterators belong to one
// thread at a time.
#pragma once

#include "base/cmiterator.h"
#include "base/cmobject.h"

#include <memory>
#include <vector>

class CmLinkedList;
class FStream;

class CmContainer : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS(CmContainer, CmObject)

public:
    enum Ownership : uint16 { kPointed = 0, kOwned = 1, kRetained = 2 };

    // Tests for forEach, firstThat, lastThat and select: a plain function of
    // (element, argument), or a member function of the elements' class, which
    // callers convert with static_cast<MemberTest>.
    using Test = bool (*)(CmObject* element, void* argument);
    using MemberTest = bool (CmObject::*)(void* argument);

    CmContainer() = default;
    ~CmContainer() override;

    uint16 getOwnership() const { return ownership; }
    // Takes effect at once and leaves the elements held untouched.
    void setOwnership(uint16 mode) { ownership = mode; }

    static constexpr const char* kOwnershipKey = "ownership";
    static constexpr const char* kElementsKey = "obj";

    // Binary record: int16 mode, int32 element count, then each element as an
    // object of the archive. Reading adds to what the container holds and
    // refuses a mode other than 0, 1 or 2. Elements read under mode 0 would
    // never be released: the container then retains them (mode 2).
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;
    // Attribute form: the mode under kOwnershipKey (left out for mode 0) and the
    // elements, in order, queued under kElementsKey without ownership, so the
    // form is valid while they live. False at the first element that cannot
    // be queued.
    bool storeAttributes(FAttributes* attributes) const override;
    // Adds the queued elements to what the container holds and takes the
    // stored mode (0 when missing), with the same rules as read.
    bool restoreAttributes(FAttributes* attributes) override;

    virtual int32 count() const;
    virtual int32 size() const;
    virtual bool isEmpty() const;
    // Adds at the kind's natural place; false for null.
    virtual bool add(CmObject* element) = 0;
    // Removes one element (by identity for most kinds); false when absent or null.
    virtual bool remove(CmObject* element) = 0;
    virtual bool removeCurrent(CmIterator* iterator) = 0;
    virtual bool removeAt(int32 index) = 0;
    virtual void removeAll() = 0;
    // Null when index is negative or not below count.
    virtual CmObject* at(int32 index) const;
    // The first element, in iterator order, that object->isEqual accepts.
    virtual CmObject* find(const CmObject* object) const;
    virtual bool containsEqual(const CmObject* object) const;
    // True when the very pointer is an element.
    virtual bool contains(const CmObject* object) const;
    virtual int32 occurrences(const CmObject* object) const;
    // Position of the first element that object->isEqual accepts; -1 when none.
    virtual int32 indexOf(const CmObject* object) const;
    // A new iterator at the first element, owned by the caller; null for kinds
    // that cannot be walked.
    virtual CmIterator* newIterator() const = 0;
    // Takes other's mode, then addAll.
    virtual void copyFrom(const CmContainer* other);

    // Adds every element of other in its order: clones in mode 1, else the
    // elements themselves. True.
    bool addAll(const CmContainer* other);
    // Calls remove with every element of other. True.
    bool removeAllOf(const CmContainer* other);
    // Calls test on each element in order; stops after the first false.
    void forEach(Test test, void* argument) const;
    void forEach(MemberTest test, void* argument) const;
    CmObject* firstThat(Test test, void* argument) const;
    CmObject* firstThat(MemberTest test, void* argument) const;
    // Walks backwards from the last element.
    CmObject* lastThat(Test test, void* argument) const;
    CmObject* lastThat(MemberTest test, void* argument) const;
    // A new list (mode 0, owned by the caller, never null) of the elements the
    // test accepts, in order.
    CmLinkedList* select(Test test, void* argument) const;
    CmLinkedList* select(MemberTest test, void* argument) const;
    // A new list (mode 0) of the elements whose own isEqual accepts object.
    CmLinkedList* selectEqual(const CmObject* object) const;

    // The ownership rule, for every kind's adding and removing operations.
    void retainElement(CmObject* element) const;
    void releaseElement(CmObject* element) const;

    // The mode alone as int16 in the stream's byte order. True; reading
    // refuses a mode other than 0, 1 or 2.
    bool writeOwnership(FStream* stream) const;
    bool readOwnership(FStream* stream);

protected:
    // A copy starts empty in mode 0; the kinds fill it with copyFrom.
    CmContainer(const CmContainer&) : CmObject() {}
    CmContainer& operator=(const CmContainer&) = delete;

    int32 countField = 0;

private:
    // The mode to take after adding elements read under the stated mode.
    uint16 modeForReadElements(int16 stated);

    uint16 ownership = kPointed;
};

// The elements in iterator order, as the class the caller knows them to be.
// A copy, so that the caller may change the container while it walks it.
template <class T = CmObject>
std::vector<T*> cmElementsOf(const CmContainer& container) {
    std::vector<T*> elements;
    elements.reserve(size_t(container.size()));
    const std::unique_ptr<CmIterator> iterator(container.newIterator());
    if (iterator)
        for (; !iterator->isDone(); iterator->next()) elements.push_back(static_cast<T*>(iterator->current()));
    return elements;
}

// A container of at most one element, for interfaces that expect a
// CmContainer around a single fixed object. It applies no ownership rule and
// cannot be walked, so the walking operations find nothing in it.
class CmPtrContainer : public CmContainer {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(CmPtrContainer, CmContainer)

public:
    CmPtrContainer() = default;

    // Stores the pointer (null included), replacing any earlier one.
    bool add(CmObject* object) override;
    // Each empties the container, whatever the argument. True.
    bool remove(CmObject* object) override;
    bool removeCurrent(CmIterator* iterator) override;
    bool removeAt(int32 index) override;
    void removeAll() override;
    // The element at index 0; null elsewhere and when empty.
    CmObject* at(int32 index) const override;
    CmIterator* newIterator() const override { return nullptr; }

private:
    CmObject* element = nullptr;
};
