// CmContainer: the ownership rule, the generic walks over an iterator, the
// binary record and attribute form, and the one-element CmPtrContainer.
#include "base/cmcontainer.h"

#include "base/cmlinkedlist.h"
#include "base/fattributes.h"
#include "storage/farchive.h"
#include "storage/fstream.h"

#include <memory>
#include <vector>

CM_DEFINE_ABSTRACT_CLASS(CmContainer)

namespace {

// Calls visit(element, position) for each element in order until it answers false.
template <class Visit>
void walk(const CmContainer& container, Visit visit) {
    std::unique_ptr<CmIterator> iterator(container.newIterator());
    if (!iterator) return;
    for (int32 position = 0; !iterator->isDone(); ++position) {
        if (!visit(iterator->next(), position)) return;
    }
}

template <class Accept>
CmObject* firstMatch(const CmContainer& container, Accept accept) {
    CmObject* found = nullptr;
    walk(container, [&](CmObject* element, int32) {
        if (accept(element)) found = element;
        return !found;
    });
    return found;
}

template <class Accept>
int32 firstMatchPosition(const CmContainer& container, Accept accept) {
    int32 found = -1;
    walk(container, [&](CmObject* element, int32 position) {
        if (accept(element)) found = position;
        return found < 0;
    });
    return found;
}

template <class Accept>
int32 countMatches(const CmContainer& container, Accept accept) {
    int32 matches = 0;
    walk(container, [&](CmObject* element, int32) {
        if (accept(element)) ++matches;
        return true;
    });
    return matches;
}

template <class Accept>
CmObject* lastMatch(const CmContainer& container, Accept accept) {
    std::unique_ptr<CmIterator> iterator(container.newIterator());
    if (!iterator) return nullptr;
    for (iterator->last(); !iterator->isDone();) {
        CmObject* element = iterator->previous();
        if (accept(element)) return element;
    }
    return nullptr;
}

template <class Accept>
CmLinkedList* selectMatches(const CmContainer& container, Accept accept) {
    auto* selection = new CmLinkedList;
    walk(container, [&](CmObject* element, int32) {
        if (accept(element)) selection->add(element);
        return true;
    });
    return selection;
}

// The elements of other, taken before any change, so that a container can be
// combined with itself.
std::vector<CmObject*> elementsOf(const CmContainer& other) {
    std::vector<CmObject*> elements;
    walk(other, [&](CmObject* element, int32) {
        elements.push_back(element);
        return true;
    });
    return elements;
}

auto accepting(CmContainer::Test test, void* argument) {
    return [=](CmObject* element) { return test(element, argument); };
}

auto accepting(CmContainer::MemberTest test, void* argument) {
    return [=](CmObject* element) { return (element->*test)(argument); };
}

// Stored forms name a mode; only the three modes there are count.
bool isOwnershipMode(int16 mode) { return mode >= CmContainer::kPointed && mode <= CmContainer::kRetained; }

// Adds an object read from a stored form, which arrives with a reference of
// its own that the container keeps.
void keepRead(CmContainer& container, CmObject* object) {
    if (!container.add(object)) object->release();
}

// forEach stops after the first element its test refuses.
template <class Accept>
auto refusing(Accept accept) {
    return [=](CmObject* element) { return !accept(element); };
}

}  // namespace

CmContainer::~CmContainer() = default;

int32 CmContainer::count() const { return countField; }

int32 CmContainer::size() const { return countField; }

bool CmContainer::isEmpty() const { return countField == 0; }

CmObject* CmContainer::at(int32 index) const {
    if (index < 0 || index >= count()) return nullptr;
    CmObject* found = nullptr;
    walk(*this, [&](CmObject* element, int32 position) {
        if (position == index) found = element;
        return position < index;
    });
    return found;
}

CmObject* CmContainer::find(const CmObject* object) const {
    if (!object) return nullptr;
    return firstMatch(*this, [&](CmObject* element) { return object->isEqual(element); });
}

bool CmContainer::containsEqual(const CmObject* object) const { return CmContainer::find(object) != nullptr; }

bool CmContainer::contains(const CmObject* object) const {
    if (!object) return false;
    return firstMatch(*this, [&](CmObject* element) { return element == object; }) != nullptr;
}

int32 CmContainer::occurrences(const CmObject* object) const {
    if (!object) return 0;
    return countMatches(*this, [&](CmObject* element) { return object->isEqual(element); });
}

int32 CmContainer::indexOf(const CmObject* object) const {
    if (!object) return -1;
    return firstMatchPosition(*this, [&](CmObject* element) { return object->isEqual(element); });
}

void CmContainer::copyFrom(const CmContainer* other) {
    if (!other) return;
    ownership = other->ownership;
    addAll(other);
}

bool CmContainer::addAll(const CmContainer* other) {
    if (!other) return true;
    for (CmObject* element : elementsOf(*other)) {
        if (ownership != kOwned) {
            add(element);
        } else if (CmObject* copy = element->clone(); copy && !add(copy)) {
            copy->release();
        }
    }
    return true;
}

bool CmContainer::removeAllOf(const CmContainer* other) {
    if (!other) return true;
    for (CmObject* element : elementsOf(*other)) remove(element);
    return true;
}

void CmContainer::forEach(Test test, void* argument) const {
    firstMatch(*this, refusing(accepting(test, argument)));
}

void CmContainer::forEach(MemberTest test, void* argument) const {
    firstMatch(*this, refusing(accepting(test, argument)));
}

CmObject* CmContainer::firstThat(Test test, void* argument) const {
    return firstMatch(*this, accepting(test, argument));
}

CmObject* CmContainer::firstThat(MemberTest test, void* argument) const {
    return firstMatch(*this, accepting(test, argument));
}

CmObject* CmContainer::lastThat(Test test, void* argument) const {
    return lastMatch(*this, accepting(test, argument));
}

CmObject* CmContainer::lastThat(MemberTest test, void* argument) const {
    return lastMatch(*this, accepting(test, argument));
}

CmLinkedList* CmContainer::select(Test test, void* argument) const {
    return selectMatches(*this, accepting(test, argument));
}

CmLinkedList* CmContainer::select(MemberTest test, void* argument) const {
    return selectMatches(*this, accepting(test, argument));
}

CmLinkedList* CmContainer::selectEqual(const CmObject* object) const {
    return selectMatches(*this, [&](CmObject* element) { return element->isEqual(object); });
}

void CmContainer::retainElement(CmObject* element) const {
    if (ownership == kRetained) element->incRef();
}

void CmContainer::releaseElement(CmObject* element) const {
    if (ownership == kOwned || ownership == kRetained) element->decRef();
}

bool CmContainer::writeOwnership(FStream* stream) const {
    if (!stream) return false;
    stream->writeInt16(int16(ownership));
    return true;
}

bool CmContainer::readOwnership(FStream* stream) {
    if (!stream) return false;
    int16 mode = 0;
    stream->readInt16(mode);
    if (!isOwnershipMode(mode)) return false;
    ownership = uint16(mode);
    return true;
}

bool CmContainer::write(FArchive* archive) const {
    FStream* stream = archive->getStream();
    stream->writeInt16(int16(ownership));
    stream->writeInt32(size());
    bool written = true;
    walk(*this, [&](CmObject* element, int32) {
        written = archive->writeObject(element);
        return written;
    });
    return written;
}

bool CmContainer::read(FArchive* archive) {
    FStream* stream = archive->getStream();
    int16 mode = 0;
    int32 stored = 0;
    stream->readInt16(mode);
    if (!isOwnershipMode(mode)) return false;
    stream->readInt32(stored);
    const uint16 modeAfter = stored > 0 ? modeForReadElements(mode) : uint16(mode);
    // Mode 0 while reading: every object arrives with a reference the container keeps.
    ownership = kPointed;
    bool complete = true;
    for (int32 i = 0; i < stored; ++i) {
        CmObject* object = archive->readObject(CmObject::kClassName);
        if (!object) {
            complete = false;
            break;
        }
        keepRead(*this, object);
    }
    ownership = modeAfter;
    return complete;
}

bool CmContainer::storeAttributes(FAttributes* attributes) const {
    if (!attributes) return false;
    if (ownership != kPointed) attributes->setInt(kOwnershipKey, ownership);
    bool queued = true;
    walk(*this, [&](CmObject* element, int32) {
        queued = attributes->queueObject(kElementsKey, element, false);
        return queued;
    });
    return queued;
}

bool CmContainer::restoreAttributes(FAttributes* attributes) {
    if (!attributes) return false;
    int16 mode = 0;
    attributes->getInt16(kOwnershipKey, mode);
    if (!isOwnershipMode(mode)) return false;
    CmObject* object = attributes->unqueueObject(kElementsKey);
    const uint16 modeAfter = object ? modeForReadElements(mode) : uint16(mode);
    // Mode 0 while adding, as in read.
    ownership = kPointed;
    for (; object; object = attributes->unqueueObject(kElementsKey)) keepRead(*this, object);
    ownership = modeAfter;
    return true;
}

uint16 CmContainer::modeForReadElements(int16 stated) {
    if (stated != kPointed) return uint16(stated);
    // Retaining, the container gives back the references the reader handed
    // over; what it held unretained before gets one reference too.
    if (ownership == kPointed) {
        walk(*this, [](CmObject* element, int32) {
            element->incRef();
            return true;
        });
    }
    return kRetained;
}

// ---- CmPtrContainer -----------------------------------------------------------

bool CmPtrContainer::add(CmObject* object) {
    element = object;
    countField = 1;
    return true;
}

bool CmPtrContainer::remove(CmObject*) {
    element = nullptr;
    countField = 0;
    return true;
}

bool CmPtrContainer::removeCurrent(CmIterator*) { return remove(nullptr); }

bool CmPtrContainer::removeAt(int32) { return remove(nullptr); }

void CmPtrContainer::removeAll() { remove(nullptr); }

CmObject* CmPtrContainer::at(int32 index) const { return index == 0 ? element : nullptr; }
