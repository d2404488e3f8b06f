// CmAssociation, a key with a value, and CmDictionaryProtocol, the map
// operations that CmDictionary, CmHashDictionary and CmBTreeDictionary add to
// their containers. The key decides equality, order and hash, so a container
// of associations is a map from keys to values.
//
// An association never counts references to its key and value, except one
// read from an archive: it owns the references the reader handed it and
// releases them when it goes, however many containers held it meanwhile.
// For every other association, the dictionary that holds it applies its
// ownership mode to them:
//   - each association is held with one reference of the dictionary's (the
//     caller's, handed over by add in modes 0 and 1; the dictionary's own in
//     mode 2), released by remove and removeAll in every mode;
//   - in modes 1 and 2 the caller hands over a reference to each key and value
//     it adds; remove, replaceValue (the old value) and removeAll release them.
#pragma once

#include "base/cmcontainer.h"

#include <memory>

class CmAssociation : public CmObject {
    CM_DECLARE_CLASS(CmAssociation, CmObject)

    CmAssociation() = default;
    CmAssociation(CmObject* key, CmObject* value) : key(key), value(value) {}
    // Key and value become clones of the other's (null stays null).
    CmAssociation(const CmAssociation& other);
    // As the copy; the previous key and value are left alone.
    CmAssociation& operator=(const CmAssociation& other);
    // Releases key and value when it holds them (read from an archive).
    ~CmAssociation() override;

    CmObject* getKey() const { return key; }
    CmObject* getValue() const { return value; }
    void setValue(CmObject* newValue) { value = newValue; }
    // Read from an archive: key and value go with the association.
    bool ownsContents() const { return holdsContents; }

    // An association with a null key is never equal to anything, orders before
    // everything (-1) and hashes by its own address.
    bool isEqual(const CmObject* other) const override;
    int32 compare(const CmObject* other) const override;
    uint32 hash(uint32 tableSize) const override;

    // The key's object record, then the value's, both shared.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;

private:
    static const CmAssociation* asAssociation(const CmObject* object);

    CmObject* key = nullptr;
    CmObject* value = nullptr;
    bool holdsContents = false;
};

// The map operations over a container of associations. The key operations hand
// a probe association {key, null} to the container, whose own equality, hash
// or order then apply to the keys.
template <class Container>
class CmDictionaryProtocol : public Container {
public:
    using Container::Container;
    ~CmDictionaryProtocol() override { removeAll(); }

    // False for null, for anything but an association, and for a key already present.
    bool add(CmObject* association) override;
    // A new association of key and value; false when the key is already present.
    bool add(CmObject* key, CmObject* value);
    // Removes the association of key, releasing it, and its key and value in modes 1 and 2.
    bool remove(CmObject* key) override;
    // Releases keys and values in modes 1 and 2, and every association.
    void removeAll() override;
    // The stored key object equal to key, or null.
    CmObject* find(const CmObject* key) const override;
    bool containsEqual(const CmObject* key) const override { return findAssociation(key) != nullptr; }
    int32 occurrences(const CmObject* key) const override;

    CmAssociation* findAssociation(const CmObject* key) const;
    // The value stored for key, or null.
    CmObject* lookup(const CmObject* key) const;
    // Stores value for key without adding a reference; the old value is
    // released in modes 1 and 2. False when the key is absent.
    bool replaceValue(const CmObject* key, CmObject* value);

private:
    void releaseIfAny(CmObject* element) const {
        if (element) this->releaseElement(element);
    }
};

template <class Container>
bool CmDictionaryProtocol<Container>::add(CmObject* association) {
    if (!association || !association->isTypeOf(CmAssociation::kClassName)) return false;
    if (Container::containsEqual(association)) return false;
    return Container::add(association);
}

template <class Container>
bool CmDictionaryProtocol<Container>::add(CmObject* key, CmObject* value) {
    auto* association = new CmAssociation(key, value);
    if (Container::containsEqual(association) || !Container::add(association)) {
        association->release();
        return false;
    }
    // The dictionary holds one reference; the container took its own in mode 2.
    if (this->getOwnership() == CmContainer::kRetained) association->release();
    return true;
}

template <class Container>
bool CmDictionaryProtocol<Container>::remove(CmObject* key) {
    CmAssociation* association = findAssociation(key);
    if (!association) return false;
    CmObject* storedKey = association->getKey();
    CmObject* storedValue = association->getValue();
    const bool pointed = this->getOwnership() == CmContainer::kPointed;
    const bool contentsGo = !association->ownsContents();
    if (!Container::remove(association)) return false;
    if (contentsGo) {
        releaseIfAny(storedKey);
        releaseIfAny(storedValue);
    }
    if (pointed) association->release();
    return true;
}

template <class Container>
void CmDictionaryProtocol<Container>::removeAll() {
    const uint16 mode = this->getOwnership();
    if (mode != CmContainer::kPointed) {
        std::unique_ptr<CmIterator> walk(Container::newIterator());
        while (walk && !walk->isDone()) {
            auto* association = static_cast<CmAssociation*>(walk->next());
            if (association->ownsContents()) continue;
            releaseIfAny(association->getKey());
            releaseIfAny(association->getValue());
        }
    }
    this->setOwnership(CmContainer::kOwned);
    Container::removeAll();
    this->setOwnership(mode);
}

template <class Container>
CmAssociation* CmDictionaryProtocol<Container>::findAssociation(const CmObject* key) const {
    if (!key) return nullptr;
    const CmAssociation probe(const_cast<CmObject*>(key), nullptr);
    return static_cast<CmAssociation*>(Container::find(&probe));
}

template <class Container>
CmObject* CmDictionaryProtocol<Container>::find(const CmObject* key) const {
    const CmAssociation* association = findAssociation(key);
    return association ? association->getKey() : nullptr;
}

template <class Container>
CmObject* CmDictionaryProtocol<Container>::lookup(const CmObject* key) const {
    const CmAssociation* association = findAssociation(key);
    return association ? association->getValue() : nullptr;
}

template <class Container>
int32 CmDictionaryProtocol<Container>::occurrences(const CmObject* key) const {
    if (!key) return 0;
    const CmAssociation probe(const_cast<CmObject*>(key), nullptr);
    return Container::occurrences(&probe);
}

template <class Container>
bool CmDictionaryProtocol<Container>::replaceValue(const CmObject* key, CmObject* value) {
    CmAssociation* association = findAssociation(key);
    if (!association) return false;
    if (association->ownsContents()) {
        // The association keeps the new value as it kept the old one.
        if (value && this->getOwnership() == CmContainer::kPointed) value->incRef();
        if (association->getValue()) association->getValue()->release();
    } else {
        releaseIfAny(association->getValue());
    }
    association->setValue(value);
    return true;
}
