// FMessenger: the inbox and the work list, names, groups, and the host class
// that hands the messenger to plug-ins.
#include "base/fmessenger.h"

#include "base/fmessage.h"
#include "base/imessagereceiver.h"
#include "storage/hostclasses.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <mutex>
#include <utility>

namespace {

constinit std::atomic<FMessenger*> gMessenger{nullptr};
constinit std::atomic<IMessageForwarder*> gForwarder{nullptr};

CmObject* asCmObject(Orvanta::FUnknown* object) { return cmObjectCast(object, CmObject::kClassName); }

// A CmObject whose count reached 0 is being destroyed: nobody can hold it.
bool isBeingDestroyed(Orvanta::FUnknown* receiver) {
    const CmObject* object = asCmObject(receiver);
    return object && object->getRefCount() <= 0;
}

FMessage* asHostMessage(Orvanta::IMessage* message) {
    return static_cast<FMessage*>(cmObjectCast(message, FMessage::kClassName));
}

void registerHostClass() {
    FHostClasses::registerClass(Orvanta::IMessenger::iid.toTUID(), []() -> Orvanta::FUnknown* {
        FMessenger* messenger = FMessenger::instance();
        if (!messenger) return nullptr;
        messenger->addRef();
        return static_cast<Orvanta::IMessenger*>(messenger);
    });
}

FDeferredRegistrar gHostClass(&registerHostClass);

}  // namespace

// ---- FPostedMessage ---------------------------------------------------------------

FPostedMessage::FPostedMessage(FMessage* message, Orvanta::FUnknown* receiver, bool retained)
    : message(message), receiver(receiver), retained(retained) {
    if (retained) receiver->addRef();
}

FPostedMessage::~FPostedMessage() {
    message->release();
    if (retained) receiver->release();
}

// ---- FMessenger ---------------------------------------------------------------------

// There is one messenger: creating one by class name answers it.
CM_CLASS_RECORD_DEFINITION(FMessenger, []() -> CmObject* { return FMessenger::instance(); }, 0)

FMessenger FMessenger::theMessenger;

FMessenger::FMessenger() { gMessenger.store(this, std::memory_order_release); }

FMessenger::~FMessenger() {
    // Receivers freed with the last entries find no messenger any more.
    gMessenger.store(nullptr, std::memory_order_release);
    Queue left;
    {
        const std::lock_guard delivery(deliveryLock);
        const std::lock_guard guard(inboxLock);
        left.swap(inbox);
        std::move(workList.begin(), workList.end(), std::back_inserter(left));
        workList.clear();
    }
}

FMessenger* FMessenger::instance() { return gMessenger.load(std::memory_order_acquire); }

tresult FMessenger::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::IMessenger::iid.matches(id)) {
        addRef();
        *obj = static_cast<Orvanta::IMessenger*>(this);
        return kResultOk;
    }
    return CmObject::queryInterface(id, obj);
}

// ---- posting and delivery ---------------------------------------------------------

void FMessenger::postMessage(Orvanta::FUnknown* receiver, FMessage* message, bool unique) {
    post(receiver, message, unique, true);
}

void FMessenger::post(Orvanta::FUnknown* receiver, FMessage* message, bool unique, bool retain) {
    if (!message) return;
    if (!receiver || (retain && isBeingDestroyed(receiver))) {
        message->release();
        return;
    }
    {
        const std::lock_guard guard(inboxLock);
        if (!unique || !waitsInInbox(receiver, message)) {
            inbox.emplace_back(new FPostedMessage(message, receiver, retain));
            return;
        }
    }
    // Released outside the lock: its values may run code of their own.
    message->release();
}

bool FMessenger::waitsInInbox(Orvanta::FUnknown* receiver, FMessage* message) const {
    const char* id = message->getMessageId();
    return std::any_of(inbox.begin(), inbox.end(), [&](const Entry& entry) {
        return entry->receiver == receiver && entry->message->hasId(id);
    });
}

void FMessenger::dispatchPostedMessages() {
    if (suspendedFlag) return;
    if (skipFlag) {
        skipFlag = false;
        return;
    }
    // Entries left in the work list wait for a call that finds the inbox filled.
    if (inboxIsEmpty()) return;
    const std::lock_guard delivery(deliveryLock);
    {
        const std::lock_guard guard(inboxLock);
        std::move(inbox.begin(), inbox.end(), std::back_inserter(workList));
        inbox.clear();
    }
    while (const Entry entry = takeWork()) deliver(*entry);
}

bool FMessenger::inboxIsEmpty() {
    const std::lock_guard guard(inboxLock);
    return inbox.empty();
}

FMessenger::Entry FMessenger::takeWork() {
    if (workList.empty()) return nullptr;
    Entry entry = std::move(workList.front());
    workList.pop_front();
    return entry;
}

void FMessenger::deliver(const FPostedMessage& entry) {
    void* face = nullptr;
    if (entry.receiver->queryInterface(Orvanta::IMessageReceiver::iid.toTUID(), &face) == kResultOk && face) {
        struct Held {
            Orvanta::IMessageReceiver* receiver;
            ~Held() { receiver->release(); }
        } const held{static_cast<Orvanta::IMessageReceiver*>(face)};
        held.receiver->notify(entry.message);
        return;
    }
    if (CmObject* object = asCmObject(entry.receiver)) object->receiveMessage(entry.message);
}

void FMessenger::cancelMessages(Orvanta::FUnknown* receiver, FMessage* pattern) {
    // Released after both locks: a receiver may go with its last message.
    std::vector<Entry> cancelled;
    const std::lock_guard delivery(deliveryLock);
    const std::lock_guard guard(inboxLock);
    extract(inbox, receiver, pattern, cancelled);
    extract(workList, receiver, pattern, cancelled);
}

void FMessenger::extract(Queue& queue, Orvanta::FUnknown* receiver, FMessage* pattern, std::vector<Entry>& out) {
    const char* id = pattern ? pattern->getMessageId() : nullptr;
    std::erase_if(queue, [&](Entry& entry) {
        if (entry->receiver != receiver || (id && !entry->message->hasId(id))) return false;
        out.push_back(std::move(entry));
        return true;
    });
}

int32 FMessenger::sendMessage(CmObject* receiver, FMessage* message) {
    return receiver ? receiver->receiveMessage(message) : 0;
}

bool FMessenger::hasPendingMessages(Orvanta::FUnknown* receiver) {
    const std::lock_guard delivery(deliveryLock);
    const std::lock_guard guard(inboxLock);
    if (!receiver) return !inbox.empty();
    const auto forReceiver = [receiver](const Entry& entry) { return entry->receiver == receiver; };
    return std::any_of(inbox.begin(), inbox.end(), forReceiver) ||
           std::any_of(workList.begin(), workList.end(), forReceiver);
}

bool FMessenger::setSuspended(bool state) { return std::exchange(suspendedFlag, state); }

tresult FMessenger::postMessage(Orvanta::FUnknown* receiver, Orvanta::IMessage* message) {
    FMessage* hostMessage = asHostMessage(message);
    if (!hostMessage) return kResultFalse;
    postMessage(receiver, hostMessage, false);
    return kResultOk;
}

tresult FMessenger::cancelMessages(Orvanta::FUnknown* receiver, Orvanta::IMessage* message) {
    cancelMessages(receiver, asHostMessage(message));
    return kResultOk;
}

// ---- names --------------------------------------------------------------------------

bool FMessenger::registerName(const char* name, CmObject* receiver) {
    if (!name) return false;
    const std::lock_guard guard(registryLock);
    return names.emplace(name, receiver).second;
}

bool FMessenger::unregisterName(const char* name) {
    if (!name) return false;
    CmObject* receiver = nullptr;
    {
        const std::lock_guard guard(registryLock);
        const auto found = names.find(std::string_view(name));
        if (found == names.end()) return false;
        receiver = found->second;
        names.erase(found);
    }
    // Cancelled after the registry lock: receivers take that lock while the
    // delivery lock is held, so it must never be held while waiting for delivery.
    if (receiver) cancelMessages(receiver);
    return true;
}

CmObject* FMessenger::receiverNamed(const char* name) const {
    if (!name) return nullptr;
    const auto found = names.find(std::string_view(name));
    return found == names.end() ? nullptr : found->second;
}

void FMessenger::forward(const char* name, FMessage* message, bool asked) const {
    if (!asked) return;
    if (IMessageForwarder* forwarder = gForwarder.load(std::memory_order_acquire))
        forwarder->forwardMessage(name, message);
}

int32 FMessenger::sendToName(const char* name, FMessage* message, bool forward) {
    const std::lock_guard guard(registryLock);
    CmObject* receiver = receiverNamed(name);
    if (!receiver) return 0;
    this->forward(name, message, forward);
    return receiver->receiveMessage(message);
}

void FMessenger::postToName(const char* name, FMessage* message, bool forward) {
    if (!message) return;
    {
        const std::lock_guard guard(registryLock);
        if (CmObject* receiver = receiverNamed(name)) {
            this->forward(name, message, forward);
            post(receiver, message, false, false);
            return;
        }
    }
    message->release();
}

void FMessenger::setForwarder(IMessageForwarder* forwarder) { gForwarder.store(forwarder, std::memory_order_release); }

// ---- groups -------------------------------------------------------------------------

int32 FMessenger::createGroup() {
    const std::lock_guard guard(registryLock);
    if (lastGroup == INT32_MAX) return 0;
    groups[++lastGroup];
    return lastGroup;
}

bool FMessenger::removeGroup(int32 number) {
    const std::lock_guard guard(registryLock);
    return groups.erase(number) > 0;
}

bool FMessenger::addToGroup(int32 number, CmObject* receiver) {
    const std::lock_guard guard(registryLock);
    const auto group = groups.find(number);
    if (group == groups.end() || !receiver) return false;
    group->second.push_back(receiver);
    return true;
}

bool FMessenger::removeFromGroup(int32 number, CmObject* receiver) {
    const std::lock_guard guard(registryLock);
    const auto group = groups.find(number);
    if (group == groups.end()) return false;
    auto& members = group->second;
    const auto member = std::find(members.begin(), members.end(), receiver);
    if (member == members.end()) return false;
    members.erase(member);
    return true;
}

bool FMessenger::isMember(int32 number, const CmObject* receiver) const {
    const auto group = groups.find(number);
    return group != groups.end() &&
           std::find(group->second.begin(), group->second.end(), receiver) != group->second.end();
}

bool FMessenger::sendToGroup(int32 number, FMessage* message) {
    const std::lock_guard guard(registryLock);
    if (lastGroup == 0) return false;
    const auto group = groups.find(number);
    if (group == groups.end()) return true;
    // Members may leave the group (or remove it) while they are told.
    const std::vector<CmObject*> members = group->second;
    for (CmObject* member : members) {
        if (isMember(number, member)) member->receiveMessage(message);
    }
    return true;
}

void FMessenger::postToGroup(int32 number, FMessage* message) {
    if (!message) return;
    {
        const std::lock_guard guard(registryLock);
        const auto group = groups.find(number);
        if (group != groups.end()) {
            for (CmObject* member : group->second) post(member, message->clone(), false, false);
        }
    }
    message->release();
}
