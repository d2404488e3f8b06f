// FMessenger, the process-wide post office. Any thread posts messages to a
// receiver; the main thread delivers them, one at a time and in posting
// order, when its loop calls dispatchPostedMessages. Besides posting, the
// messenger keeps receivers by name and in numbered groups, to which messages
// are sent at once or posted.
//
// Lifetimes. A message posted belongs to the messenger. A message posted with
// postMessage also holds a reference to its receiver until it has been
// delivered or cancelled, so a receiver that loses its other owners meanwhile
// is not freed under the delivery; posters must hold the receiver they post
// to. Receivers reached by name or group are held by nobody: they unregister,
// leave their groups and cancel their messages in their destructors, in that
// order. Every receiver cancels its messages before it goes.
//
// Locks: posting takes the inbox lock only. Delivery holds the delivery lock
// while receivers run, so a thread that cancels waits until the delivery has
// ended, and takes the inbox lock inside it only to move the inbox. Name and
// group operations hold the registry lock and may post inside it; receivers
// may take it during delivery, so nothing waits for the delivery lock while
// holding the registry lock. All three are recursive: receivers may post,
// cancel and dispatch.
#pragma once

#include "base/cmobject.h"
#include "base/imessenger.h"
#include "services/fmutex.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

class FMessage;

// One message waiting for its receiver.
class FPostedMessage : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(FPostedMessage, CmObject)

public:
    // Takes over the reference to message; adds one to receiver when retained.
    FPostedMessage(FMessage* message, Orvanta::FUnknown* receiver, bool retained);
    FPostedMessage(const FPostedMessage&) = delete;
    FPostedMessage& operator=(const FPostedMessage&) = delete;
    ~FPostedMessage() override;

    FMessage* const message;
    Orvanta::FUnknown* const receiver;

private:
    const bool retained;
};

// Carries messages sent by name to other instances of the program; the
// network layer registers one. Without it nothing is forwarded.
class IMessageForwarder {
public:
    virtual ~IMessageForwarder() = default;
    // [any-thread] Must return at once; the caller keeps its reference to message.
    virtual void forwardMessage(const char* name, FMessage* message) = 0;
};

class FMessenger : public CmObject, public Orvanta::IMessenger {
    CM_DECLARE_ABSTRACT_CLASS(FMessenger, CmObject)

public:
    FMessenger(const FMessenger&) = delete;
    FMessenger& operator=(const FMessenger&) = delete;
    ~FMessenger() override;

    // [any-thread] The messenger; null before the static initialisers made it
    // and after exit destroyed it.
    static FMessenger* instance();

    // [any-thread] Answers IMessenger with a reference, else as CmObject.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    // [any-thread] The messenger lives for the process; both answer 1.
    int32 incRef() override { return 1; }
    int32 decRef() override { return 1; }
    CM_DELEGATE_REFCOUNT(CmObject)

    // ---- posting and delivery -------------------------------------------------
    // [any-thread] Queues message for receiver, taking over the caller's
    // reference. With unique set, the message is released instead when one
    // with the same id for the same receiver waits in the inbox (messages
    // being delivered do not count). A receiver already being destroyed gets nothing.
    void postMessage(Orvanta::FUnknown* receiver, FMessage* message, bool unique);
    // [main-thread] Delivers everything posted so far, in posting order.
    // Messages posted by receivers wait for the next call.
    void dispatchPostedMessages();
    // [any-thread] Removes and releases the receiver's waiting messages (only
    // those with pattern's id, when given; the pattern stays the caller's).
    void cancelMessages(Orvanta::FUnknown* receiver, FMessage* pattern = nullptr);
    // [any-thread] Calls receiver's receiveMessage now; the caller keeps the message.
    int32 sendMessage(CmObject* receiver, FMessage* message);
    // [any-thread] With null: whether the inbox holds anything; else whether a
    // message waits for the receiver or is about to be delivered to it.
    bool hasPendingMessages(Orvanta::FUnknown* receiver) override;
    // [main-thread] The next dispatch only clears the flag.
    void skipNextDispatch() { skipFlag = true; }
    // [main-thread] While set, dispatching does nothing; answers the previous state.
    bool setSuspended(bool state);
    // [main-thread]
    bool isSuspended() const { return suspendedFlag; }

    // ---- Orvanta::IMessenger ----------------------------------------------------
    tresult postMessage(Orvanta::FUnknown* receiver, Orvanta::IMessage* message) override;
    tresult cancelMessages(Orvanta::FUnknown* receiver, Orvanta::IMessage* message) override;

    // ---- names --------------------------------------------------------------------
    // [any-thread] False when the name is taken (or null).
    bool registerName(const char* name, CmObject* receiver);
    // [any-thread] Forgets the name and cancels its receiver's messages; false
    // when the name is not registered.
    bool unregisterName(const char* name);
    // [any-thread] Forwards when asked and a forwarder is set, then calls the
    // receiver now and answers its result; 0 for an unknown name. The caller
    // keeps the message.
    int32 sendToName(const char* name, FMessage* message, bool forward);
    // [any-thread] Forwards when asked, then posts to the receiver. Takes over
    // the caller's reference; an unknown name releases the message.
    void postToName(const char* name, FMessage* message, bool forward);
    // [main-thread] Null switches forwarding off.
    static void setForwarder(IMessageForwarder* forwarder);

    // ---- groups -------------------------------------------------------------------
    // Group numbers are never reused: removing a group leaves the others' numbers alone.
    // [any-thread] A new empty group; 0 when the numbers are exhausted.
    int32 createGroup();
    // [any-thread] False when there is no such group.
    bool removeGroup(int32 number);
    // [any-thread] Appends the receiver (no reference taken); false without such a group.
    bool addToGroup(int32 number, CmObject* receiver);
    // [any-thread] Removes the receiver's first entry; false when it is not there.
    bool removeFromGroup(int32 number, CmObject* receiver);
    // [any-thread] Calls every member now, in order; a member removed by an
    // earlier one is skipped. False only when no group was ever made.
    bool sendToGroup(int32 number, FMessage* message);
    // [any-thread] Posts a copy to every member, then releases the message.
    void postToGroup(int32 number, FMessage* message);

private:
    struct Release {
        void operator()(FPostedMessage* entry) const { entry->release(); }
    };
    using Entry = std::unique_ptr<FPostedMessage, Release>;
    using Queue = std::deque<Entry>;

    FMessenger();

    void post(Orvanta::FUnknown* receiver, FMessage* message, bool unique, bool retain);
    bool waitsInInbox(Orvanta::FUnknown* receiver, FMessage* message) const;
    bool inboxIsEmpty();
    Entry takeWork();
    static void deliver(const FPostedMessage& entry);
    static void extract(Queue& queue, Orvanta::FUnknown* receiver, FMessage* pattern, std::vector<Entry>& out);
    CmObject* receiverNamed(const char* name) const;
    void forward(const char* name, FMessage* message, bool asked) const;
    bool isMember(int32 number, const CmObject* receiver) const;

    static FMessenger theMessenger;

    FMutex inboxLock;
    FMutex deliveryLock;
    FMutex registryLock;
    Queue inbox;
    Queue workList;
    bool skipFlag = false;
    bool suspendedFlag = false;
    std::map<std::string, CmObject*, std::less<>> names;
    std::map<int32, std::vector<CmObject*>> groups;
    int32 lastGroup = 0;
};
