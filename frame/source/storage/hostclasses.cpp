// The host-class list, the wrapper list and the deferred-registration list.
// All three are filled from code that may run during static initialisation,
// whose order between units is undefined, so the two entry lists are made on
// first use and the deferred list hangs on a constant-initialised pointer.
#include "storage/hostclasses.h"

#include "base/cmlinkedlist.h"
#include "base/cmtlinkedlist.h"

#include <memory>
#include <mutex>
#include <utility>

namespace {

// Guards both entry lists; create and wrap functions run outside it, since
// they may make host objects themselves.
std::mutex& entryLock() {
    static std::mutex lock;
    return lock;
}

CmLinkedList& hostClassList() {
    static CmLinkedList list;
    return list;
}

CmLinkedList& wrapperList() {
    static CmLinkedList list;
    return list;
}

void appendEntry(CmLinkedList& list, CmObject* entry) {
    std::lock_guard lock(entryLock());
    list.setOwnership(CmContainer::kOwned);
    list.add(entry);
}

template <typename Entry, typename Test>
const Entry* firstEntry(const CmLinkedList& list, Test test) {
    std::unique_ptr<CmIterator> iterator(list.newIterator());
    while (!iterator->isDone()) {
        const auto* entry = static_cast<const Entry*>(iterator->next());
        if (test(*entry))
            return entry;
    }
    return nullptr;
}

constinit CmTLinkedList<DeferredRegistration>* gDeferred = nullptr;

}  // namespace

bool FHostClassEntry::isEqual(const CmObject* other) const {
    return other && other->isTypeOf(kClassName) && static_cast<const FHostClassEntry*>(other)->classId == classId;
}

tresult FHostClasses::createInstance(const Orvanta::TUID classId, void** obj) {
    Orvanta::FUnknown* made = createObject(classId);
    *obj = made;
    return made ? kResultOk : kResultFalse;
}

void FHostClasses::registerClass(const Orvanta::TUID classId, CreateFunction create) {
    appendEntry(hostClassList(), new FHostClassEntry(classId, create));
}

Orvanta::FUnknown* FHostClasses::createObject(const Orvanta::TUID classId) {
    CreateFunction create = nullptr;
    {
        std::lock_guard lock(entryLock());
        const auto* entry = firstEntry<FHostClassEntry>(
            hostClassList(), [classId](const FHostClassEntry& e) { return e.classId.matches(classId); });
        create = entry ? entry->create : nullptr;
    }
    return create ? create() : nullptr;
}

void FHostClasses::registerWrapper(const char* className, WrapFunction wrap) {
    appendEntry(wrapperList(), new FWrapperEntry(className, wrap));
}

Orvanta::FUnknown* FHostClasses::wrapObject(CmObject* object) {
    WrapFunction wrap = nullptr;
    {
        std::lock_guard lock(entryLock());
        if (!object || wrapperList().isEmpty())
            return nullptr;
        for (const ClassRecord* record = object->getClassRecord(); record && !wrap; record = record->getParent()) {
            const auto* entry = firstEntry<FWrapperEntry>(
                wrapperList(), [record](const FWrapperEntry& e) { return record->hasName(e.className.text()); });
            wrap = entry ? entry->wrap : nullptr;
        }
    }
    return wrap ? wrap(object) : nullptr;
}

// ---- deferred registrations ---------------------------------------------------------------

void addDeferredRegistration(const void*, DeferredRegistration routine) {
    if (!gDeferred)
        gDeferred = new CmTLinkedList<DeferredRegistration>;
    gDeferred->append(routine);
}

void runDeferredRegistrations() {
    std::unique_ptr<CmTLinkedList<DeferredRegistration>> list(std::exchange(gDeferred, nullptr));
    if (!list)
        return;
    while (!list->isEmpty()) {
        DeferredRegistration routine = list->removeFirst();
        if (routine)
            routine();
    }
}

void discardDeferredRegistrations() { delete std::exchange(gDeferred, nullptr); }
