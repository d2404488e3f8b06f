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
// A long insertion-ordered list finds its keys through an index of their
// first positions, kept beside the container and rebuilt whenever the
// container's change count shows that something else changed it.
//
// A list is used by one thread at a time.
#pragma once

#include "base/cmarray.h"
#include "base/cmorderedarray.h"
#include "base/fattributevalue.h"

#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <unordered_map>

// The position of the first entry of each key in an array of entries, valid
// for one container at one change count.
template <class Key>
class FAttributeKeyIndex {
public:
    // Texts compare byte-wise, and a null key equals the empty text.
    using Lookup = std::conditional_t<std::is_same_v<Key, const char*>, std::string_view, Key>;
    static Lookup lookupOf(Key key) {
        if constexpr (std::is_same_v<Key, const char*>)
            return key ? std::string_view(key) : std::string_view();
        else
            return key;
    }

    bool isCurrentFor(const CmArrayBase* container) const {
        return container == owner && container->getChangeCount() == stamp;
    }
    template <class Attribute>
    void rebuild(const CmArrayBase* container) {
        owner = nullptr;
        positions.clear();
        for (int32 i = 0; i < container->size(); ++i)
            positions.try_emplace(lookupOf(static_cast<Attribute*>(container->at(i))->getKey()), i);
        owner = container;
        stamp = container->getChangeCount();
    }
    int32 find(Key key) const {
        const auto found = positions.find(lookupOf(key));
        return found == positions.end() ? -1 : found->second;
    }
    // After an entry was appended at index to the container it is current for.
    void noteAppended(const CmArrayBase* container, Key key, int32 index) {
        positions.try_emplace(lookupOf(key), index);
        stamp = container->getChangeCount();
    }
    void forget() { owner = nullptr; }

private:
    const CmArrayBase* owner = nullptr;
    uint32 stamp = 0;
    std::unordered_map<Lookup, int32> positions;
};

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
    // Shorter insertion-ordered lists are scanned.
    static constexpr int32 kIndexedFrom = 16;
    static constexpr bool kInsertionOrdered = std::is_same_v<Container, CmArray>;

    // Retains container (may be null) and releases the one held before.
    void setContainer(Container* newContainer);
    // Sorted lists search by halving; the others scan in order.
    int32 searchIndex(Key key) const;
    int32 scanIndex(Key key) const;
    // The key index when the list is long enough for one; null otherwise or
    // when memory runs out.
    FAttributeKeyIndex<Key>* currentKeyIndex() const;
    // Keeps the key index current after entry was appended.
    void noteAppended(const Attribute* entry, bool indexWasCurrent);
    int32 lowerBound(Key key) const;
    static constexpr uint16 holdingFor(int32 mode) {
        return mode == kTakeOver ? FAttributeValue::kOwned : (mode == kRetain ? FAttributeValue::kHeld : 0);
    }

    Container* container = nullptr;
    mutable std::unique_ptr<FAttributeKeyIndex<Key>> keyIndex;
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
    // A later container may take the old one's address.
    if (keyIndex) keyIndex->forget();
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
FAttributeKeyIndex<Key>* FAttributeList<Attribute, Key, Container>::currentKeyIndex() const {
    if constexpr (kInsertionOrdered) {
        if (size() < kIndexedFrom) return nullptr;
        try {
            if (!keyIndex) keyIndex = std::make_unique<FAttributeKeyIndex<Key>>();
            if (!keyIndex->isCurrentFor(container)) keyIndex->template rebuild<Attribute>(container);
            return keyIndex.get();
        } catch (const std::bad_alloc&) {
            keyIndex.reset();
        }
    }
    return nullptr;
}

template <class Attribute, class Key, class Container>
void FAttributeList<Attribute, Key, Container>::noteAppended(const Attribute* entry, bool indexWasCurrent) {
    if (!indexWasCurrent) return;
    try {
        keyIndex->noteAppended(container, entry->getKey(), size() - 1);
    } catch (const std::bad_alloc&) {
        keyIndex->forget();
    }
}

template <class Attribute, class Key, class Container>
int32 FAttributeList<Attribute, Key, Container>::searchIndex(Key key) const {
    if constexpr (std::is_same_v<Container, CmOrderedArray>) {
        const int32 index = lowerBound(key);
        return index < size() && at(index)->compareKey(key) == 0 ? index : -1;
    } else {
        const FAttributeKeyIndex<Key>* index = currentKeyIndex();
        return index ? index->find(key) : scanIndex(key);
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
    // find left the index current when the list has one.
    const bool indexed = keyIndex && keyIndex->isCurrentFor(container);
    if (!ensureContainer()->add(entry)) {
        entry->release();
        return nullptr;
    }
    noteAppended(entry, indexed);
    return entry;
}

template <class Attribute, class Key, class Container>
bool FAttributeList<Attribute, Key, Container>::addEntry(Attribute* entry) {
    if (!entry) return false;
    const int32 index = indexOf(entry->getKey());
    if (index >= 0) container->removeAt(index);
    const bool indexed = keyIndex && keyIndex->isCurrentFor(container);
    if (ensureContainer()->add(entry)) {
        noteAppended(entry, indexed);
        return true;
    }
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
