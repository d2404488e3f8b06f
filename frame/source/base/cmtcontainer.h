// The common interface of the typed container templates: arrays, lists, stacks,
// queues, dictionaries, ordered arrays, hash tables and B-trees that hold plain
// values (numbers, strings, small records, raw pointers) by copy.
//
// None of them fails loudly. An operation that cannot be carried out answers
// false; an accessor that finds nothing answers the container's own error
// element, which callers recognise by its address (errorElement()). Writing
// through that reference changes the error element, so callers never do. A
// container owns its storage and its copies of the elements, nothing else: it
// never deletes, releases or retains what a pointer element designates.
//
// Beware the names: for these templates size() is the storage figure (slots of
// an array, buckets of a hash table, elements of a list or tree) and count() the
// number of elements; CmContainer uses the two names the other way round.
//
// No locking: a container is used by one thread at a time.
#pragma once

#include "base/ftypes.h"

#include <memory>

template <typename T>
class CmTContainer;

// Walks the elements of a container. An iterator is not told of changes to its
// container and must not outlive it. The usual walk:
//
//     auto it = container.newIterator();
//     while (!it->isDone()) use(it->next());
template <typename T>
class CmTIterator {
public:
    virtual ~CmTIterator() = default;

    // True when the iterator designates no element.
    virtual bool isDone() const = 0;
    // Both answer the current element, then move on; when done they answer the
    // error element and stay.
    virtual T& next() = 0;
    virtual T& previous() = 0;
    virtual T& current() = 0;
    // Both leave the iterator done on an empty container.
    virtual void first() = 0;
    virtual void last() = 0;
};

// Elements need default construction, copy assignment and operator==; the
// ordered containers also need operator> (ordered array) or operator>= (B-tree).
template <typename T>
class CmTContainer {
public:
    CmTContainer() : errorItem(std::make_unique<T>()) {}
    // Copying is the business of the kinds that define it; a shared error
    // element or shared nodes would be wrong.
    CmTContainer(const CmTContainer&) = delete;
    CmTContainer& operator=(const CmTContainer&) = delete;
    virtual ~CmTContainer() = default;

    // A new, empty container of this kind.
    virtual std::unique_ptr<CmTContainer> newEmpty() const = 0;
    virtual int32 size() const { return sizeFigure; }
    virtual int32 count() const { return sizeFigure; }
    virtual bool isEmpty() const { return sizeFigure == 0; }
    virtual bool add(const T& element) = 0;
    // Removes the first element equal to element.
    virtual bool remove(const T& element) = 0;
    // Removes the first element equal to the iterator's current one (which need
    // not be that very element); false when the iterator is done.
    virtual bool removeCurrent(CmTIterator<T>& iterator);
    virtual bool removeAt(int32 index) = 0;
    virtual void removeAll() = 0;
    // The element at index in iteration order.
    virtual T& at(int32 index);
    // The first element equal to element.
    virtual T& find(const T& element);
    virtual bool contains(const T& element);
    virtual int32 occurrences(const T& element);
    // A new iterator placed on the first element.
    virtual std::unique_ptr<CmTIterator<T>> newIterator() = 0;

    T* errorElement() const { return errorItem.get(); }

protected:
    T& error() const { return *errorItem; }

    // Slots, buckets or elements, as the kind defines it; 0 when new.
    int32 sizeFigure = 0;

private:
    std::unique_ptr<T> errorItem;
};

template <typename T>
bool CmTContainer<T>::removeCurrent(CmTIterator<T>& iterator) {
    // A done iterator answers the error element; removing an element equal to
    // that would take away an unrelated one.
    return !iterator.isDone() && remove(iterator.current());
}

// The generic forms below walk a new iterator; every kind with faster access
// overrides them.

template <typename T>
T& CmTContainer<T>::at(int32 index) {
    if (index < 0) return error();
    auto it = newIterator();
    for (int32 position = 0; !it->isDone(); ++position) {
        T& element = it->next();
        if (position == index) return element;
    }
    return error();
}

template <typename T>
T& CmTContainer<T>::find(const T& element) {
    auto it = newIterator();
    while (!it->isDone()) {
        T& candidate = it->next();
        if (candidate == element) return candidate;
    }
    return error();
}

template <typename T>
bool CmTContainer<T>::contains(const T& element) {
    return &find(element) != errorElement();
}

template <typename T>
int32 CmTContainer<T>::occurrences(const T& element) {
    int32 matches = 0;
    auto it = newIterator();
    while (!it->isDone()) {
        if (it->next() == element) ++matches;
    }
    return matches;
}
