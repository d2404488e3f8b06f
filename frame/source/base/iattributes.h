// The attribute-list interface offered to plug-in bundles, and the interface
// by which a plug-in object saves itself into such a list and restores itself
// from it. Values cross as FVariantValue records; results are 0 for success
// and 1 otherwise. A list is used by one thread at a time, the one that holds
// it ([owner]).
#pragma once

#include "base/fvariantvalue.h"

namespace Orvanta {

class IAttributes : public FUnknown {
public:
    static constexpr FUID iid{0xFA1E32F9, 0xCA6D46F5, 0xA982F956, 0xB1191B58};

    // [owner] Stores an integer, double, text (copied) or object under key. An
    // owned object passes to the list and the owner bit is cleared in value.
    virtual tresult set(const char* key, FVariantValue& value) = 0;
    // [owner] Appends the value to the queue of its kind under key; an owned
    // object passes to the queue as in set.
    virtual tresult queue(const char* key, FVariantValue& value) = 0;
    // [owner] copy: the list keeps a copy of the bytes; otherwise it points at
    // them, and they must outlive the entry.
    virtual tresult setBinaryData(const char* key, const void* data, uint32 size, bool copy) = 0;
    // [owner] The value under key; texts and objects stay the list's.
    virtual tresult get(const char* key, FVariantValue& out) = 0;
    // [owner] The next item of the queue under key; 1 at its end, which
    // rewinds the queue.
    virtual tresult unqueue(const char* key, FVariantValue& out) = 0;
    // [owner] Items held by the queue under key; 0 when there is none.
    virtual int32 getQueueItemCount(const char* key) = 0;
    // [owner]
    virtual tresult resetQueue(const char* key) = 0;
    // [owner] Rewinds every queue, those of nested lists included.
    virtual tresult resetAllQueues() = 0;
    // [owner] Copies the first size stored bytes into data, which holds at
    // least size bytes; 1, copying nothing, when fewer are stored.
    virtual tresult getBinaryData(const char* key, void* data, uint32 size) = 0;
    // [owner]
    virtual uint32 getBinarySize(const char* key) = 0;

protected:
    ~IAttributes() = default;
};

class IAttributePersistence : public FUnknown {
public:
    static constexpr FUID iid{0xBA1A4637, 0x3C9F46D0, 0xA65DBA0E, 0xB85DA829};

    // [owner] The 16-byte identifier the object's class is registered under.
    virtual tresult getClassId(uint8* classId) = 0;
    // [owner] Writes the object's state into the list.
    virtual tresult storeToAttributes(IAttributes* attributes) = 0;
    // [owner] Sets the object's state from the list.
    virtual tresult restoreFromAttributes(IAttributes* attributes) = 0;

protected:
    ~IAttributePersistence() = default;
};

}  // namespace Orvanta
