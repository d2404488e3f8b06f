// FAttributeList, the keyed list of attribute entries on which attribute
// lists, messages, defaults and many model classes stand. It holds a pointer to
// an owning container of entries, made on first need: a CmArray keeps the
// entries in insertion order, a CmOrderedArray sorted by key.
//
// Instantiations in use:
//   FAttributeList<FStringIDAttribute, const char*, CmArray>         insertion order
//   FAttributeList<FStringIDAttribute, const char*, CmOrderedArray>  sorted by key
//   FAttributeList<FIntIDAttribute, uint32, CmOrderedArray>          sorted by identifier
//   FAttributeList<FIntIDAttribute, uint32, CmArray>                 insertion order
//
// The container is reference counted and may be shared by several lists
// (share); a change through one is seen by all. The marks argument of the
// setters applies to entries they make: bit 0 kNotExported, bit 1 kNotCopied.
// Setting a null object or interface removes the entry.
//
// A list is used by one thread at a time.
#pragma once

#include "base/cmarray.h"
#include "base/cmorderedarray.h"
#include "base/fattributevalue.h"

#include <type_traits>

template <class Attribute, class Key, class Container>
class FAttributeList {
public:
    // Holding modes of setObject and setInterface.
    enum Mode : int32 { kPointedAt = 0, kTakeOver = 1, kRetain = 2 };

    FAttributeList() = default;
    // An independent list: clones of every entry not marked kNotCopied.
    FAttributeList(const FAttributeList& other);
    FAttributeList& operator=(const FAttributeList&) = delete;
    ~FAttributeList() { setContainer(nullptr); }

    Attribute* find(Key key) const;
    // Position of the entry; -1 when there is none.
    int32 indexOf(Key key) const;
    int32 size() const { return container ? container->size() : 0; }
    bool isEmpty() const { return size() == 0; }
    Attribute* at(int32 index) const {
        return container ? static_cast<Attribute*>(container->at(index)) : nullptr;
    }

    bool setInt(Key key, int64 value, int32 marks = 0);
    bool setFloat(Key key, double value, int32 marks = 0);
    bool setString(Key key, const char* text, bool borrow, int32 marks = 0);
    bool setObject(Key key, CmObject* object, int32 mode, int32 marks = 0);
    bool setInterface(Key key, Orvanta::FUnknown* object, int32 mode, int32 marks = 0);
    // An entry made here is never exported.
    bool setPointer(Key key, void* pointer, int32 marks = 0);

    // The object of an object entry, or the CmObject behind an interface
    // entry, when it is of className (any class for null). No reference added.
    CmObject* getObject(Key key, const char* className) const;
    bool remove(Key key);
    // Removes every entry; the container stays.
    void removeAll() {
        if (container) container->removeAll();
    }

    // The entry of key, made (with marks) when missing; null when it cannot be stored.
    Attribute* entryFor(Key key, int32 marks = 0);
    // Adds an entry made elsewhere, taking over its reference and replacing an
    // entry with the same key; false (entry released) when it cannot be stored.
    bool addEntry(Attribute* entry);

    Container* getContainer() const { return container; }
    // Makes the empty container when there is none.
    Container* ensureContainer();
    // Shares other's container (made when missing), dropping this one's.
    void share(FAttributeList& other) { setContainer(other.ensureContainer()); }

private:
    static constexpr int32 kGrowDelta = 10;

    // Retains container (may be null) and releases the one held before.
    void setContainer(Container* newContainer);
    // Sorted lists search by halving; the others scan in order.
    int32 searchIndex(Key key) const;
    int32 scanIndex(Key key) const;
    int32 lowerBound(Key key) const;
    static constexpr uint16 holdingFor(int32 mode) {
        return mode == kTakeOver ? FAttributeValue::kOwned : (mode == kRetain ? FAttributeValue::kHeld : 0);
    }

    Container* container = nullptr;
};

// ---- implementation ----------------------------------------------------------------

template <class Attribute, class Key, class Container>
FAttributeList<Attribute, Key, Container>::FAttributeList(const FAttributeList& other) {
    if (!other.container) return;
    ensureContainer();
    for (int32 i = 0; i < other.size(); ++i) {
        const Attribute* entry = other.at(i);
        if (entry->hasMark(FAttributeValue::kNotCopied)) continue;
        if (Attribute* copy = entry->clone(); copy && !container->add(copy)) copy->release();
    }
}

template <class Attribute, class Key, class Container>
Container* FAttributeList<Attribute, Key, Container>::ensureContainer() {
    if (!container) {
        container = new Container(0, kGrowDelta);
        container->setOwnership(CmContainer::kOwned);
    }
    return container;
}

template <class Attribute, class Key, class Container>
void FAttributeList<Attribute, Key, Container>::setContainer(Container* newContainer) {
    if (newContainer) newContainer->incRef();
    if (container) container->decRef();
    container = newContainer;
}

template <class Attribute, class Key, class Container>
int32 FAttributeList<Attribute, Key, Container>::scanIndex(Key key) const {
    for (int32 i = 0; i < size(); ++i)
        if (at(i)->compareKey(key) == 0) return i;
    return -1;
}

template <class Attribute, class Key, class Container>
int32 FAttributeList<Attribute, Key, Container>::lowerBound(Key key) const {
    int32 low = 0;
    int32 high = size();
    while (low < high) {
        const int32 middle = low + (high - low) / 2;
        if (at(middle)->compareKey(key) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

template <class Attribute, class Key, class Container>
int32 FAttributeList<Attribute, Key, Container>::searchIndex(Key key) const {
    if constexpr (std::is_same_v<Container, CmOrderedArray>) {
        const int32 index = lowerBound(key);
        return index < size() && at(index)->compareKey(key) == 0 ? index : -1;
    } else {
        return scanIndex(key);
    }
}

template <class Attribute, class Key, class Container>
int32 FAttributeList<Attribute, Key, Container>::indexOf(Key key) const {
    return container ? searchIndex(key) : -1;
}

template <class Attribute, class Key, class Container>
Attribute* FAttributeList<Attribute, Key, Container>::find(Key key) const {
    const int32 index = indexOf(key);
    return index >= 0 ? at(index) : nullptr;
}

template <class Attribute, class Key, class Container>
Attribute* FAttributeList<Attribute, Key, Container>::entryFor(Key key, int32 marks) {
    if (Attribute* entry = find(key)) return entry;
    auto* entry = new Attribute(key, marks);
    if (!ensureContainer()->add(entry)) {
        entry->release();
        return nullptr;
    }
    return entry;
}

template <class Attribute, class Key, class Container>
bool FAttributeList<Attribute, Key, Container>::addEntry(Attribute* entry) {
    if (!entry) return false;
    const int32 index = indexOf(entry->getKey());
    if (index >= 0) container->removeAt(index);
    if (ensureContainer()->add(entry)) return true;
    entry->release();
    return false;
}

template <class Attribute, class Key, class Container>
bool FAttributeList<Attribute, Key, Container>::setInt(Key key, int64 value, int32 marks) {
    Attribute* entry = entryFor(key, marks);
    if (entry) entry->setInt(value);
    return entry != nullptr;
}

template <class Attribute, class Key, class Container>
bool FAttributeList<Attribute, Key, Container>::setFloat(Key key, double value, int32 marks) {
    Attribute* entry = entryFor(key, marks);
    if (entry) entry->setFloat(value);
    return entry != nullptr;
}

template <class Attribute, class Key, class Container>
bool FAttributeList<Attribute, Key, Container>::setString(Key key, const char* text, bool borrow, int32 marks) {
    Attribute* entry = entryFor(key, marks);
    if (entry) entry->setString(text, borrow);
    return entry != nullptr;
}

template <class Attribute, class Key, class Container>
bool FAttributeList<Attribute, Key, Container>::setObject(Key key, CmObject* object, int32 mode, int32 marks) {
    if (!object) {
        remove(key);
        return true;
    }
    Attribute* entry = entryFor(key, marks);
    if (entry) entry->setObject(object, holdingFor(mode));
    return entry != nullptr;
}

template <class Attribute, class Key, class Container>
bool FAttributeList<Attribute, Key, Container>::setInterface(Key key, Orvanta::FUnknown* object, int32 mode,
                                                             int32 marks) {
    if (!object) {
        remove(key);
        return true;
    }
    Attribute* entry = entryFor(key, marks);
    if (entry) entry->setInterface(object, holdingFor(mode));
    return entry != nullptr;
}

template <class Attribute, class Key, class Container>
bool FAttributeList<Attribute, Key, Container>::setPointer(Key key, void* pointer, int32 marks) {
    Attribute* entry = entryFor(key, marks | 1);
    if (entry) entry->setPointer(pointer);
    return entry != nullptr;
}

template <class Attribute, class Key, class Container>
CmObject* FAttributeList<Attribute, Key, Container>::getObject(Key key, const char* className) const {
    const Attribute* entry = find(key);
    CmObject* object = entry ? entry->objectBehind() : nullptr;
    if (object && className && !object->isTypeOf(className)) return nullptr;
    return object;
}

template <class Attribute, class Key, class Container>
bool FAttributeList<Attribute, Key, Container>::remove(Key key) {
    const int32 index = indexOf(key);
    return index >= 0 && container->removeAt(index);
}
