// FMessage, the one message object of the system: a text identifier (such as
// "Execute") and a list of named values kept sorted by key. Objects hand it to
// each other directly through receiveMessage or post it through the messenger;
// plug-ins see it as Orvanta::IMessage.
//
// Marks of the entries: kNotCopied leaves an entry out of copies, kNotExported
// out of the stored form. Raw pointers (putPointer) are for direct calls
// inside the process: never stored, and a copy carries the same pointer.
//
// A message is not locked: one thread fills it, and once posted only the main
// thread touches it. Its reference count may change on any thread.
#pragma once

#include "base/fattributelist.h"
#include "base/imessage.h"

class FMessage : public CmObject, public Orvanta::IMessage {
    CM_DECLARE_CLASS(FMessage, CmObject)

public:
    using List = FAttributeList<FStringIDAttribute, const char*, CmOrderedArray>;
    // Holding modes of putObject.
    enum Mode : uint8 { kReferTo = 0, kTakeOver = 1, kShare = 2 };

    FMessage() = default;
    // A null or empty text gives the empty identifier.
    explicit FMessage(const char* id) : id(id) {}
    // The identifier and a copy of every entry not marked kNotCopied.
    FMessage(const FMessage& other) : CmObject(other), IMessage(), id(other.id), list(other.list) {}
    FMessage& operator=(const FMessage&) = delete;

    // [any-thread] Answers IMessage with a reference, else as CmObject.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    CM_DELEGATE_REFCOUNT(CmObject)

    // The identifier, then an int32 count and the entries that are neither
    // marked kNotExported nor raw pointers.
    bool write(FArchive* archive) const override;
    // Entries of unknown classes are dropped and reading goes on.
    bool read(FArchive* archive) override;

    // ---- Orvanta::IMessage --------------------------------------------------------
    bool isMessage(const char* text) override { return hasId(text); }
    const char* getMessageId() override { return id.text(); }
    tresult setMessageId(const char* text) override;
    tresult setInt(const char* key, int64 value) override;
    // Doubles truncate, texts parse; 1 with 0 when the key is missing.
    tresult getInt(const char* key, int64* value) override;
    tresult setFloat(const char* key, double value) override;
    // Integers convert, texts parse; 1 with 0.0 when the key is missing.
    tresult getFloat(const char* key, double* value) override;
    tresult setString(const char* key, const char* text) override;
    const char* getString(const char* key) override { return stringValue(key); }
    tresult setObject(const char* key, Orvanta::FUnknown* object) override;
    Orvanta::FUnknown* getObject(const char* key) override;

    // ---- the host's own code -------------------------------------------------------
    bool hasId(const char* text) const { return id.compare(text, 0) == 0; }
    bool putInt(const char* key, int64 value) { return list.setInt(key, value); }
    bool putFloat(const char* key, double value) { return list.setFloat(key, value); }
    bool putString(const char* key, const char* text) { return list.setString(key, text, false); }
    int64 intValue(const char* key) const;
    double floatValue(const char* key) const;
    const char* stringValue(const char* key) const;
    // mode: kTakeOver, kShare or kReferTo (the caller keeps object alive).
    // Null removes the entry.
    bool putObject(const char* key, CmObject* object, uint8 mode) { return list.setObject(key, object, mode); }
    // The object of the entry, or the CmObject behind its interface; no reference added.
    CmObject* getCmObject(const char* key) const { return list.getObject(key, nullptr); }
    bool putPointer(const char* key, void* pointer) { return list.setPointer(key, pointer); }
    void* pointerValue(const char* key) const;
    bool hasAttribute(const char* key) const { return list.find(key) != nullptr; }
    bool removeAttribute(const char* key) { return list.remove(key); }

    const List& getAttributes() const { return list; }
    List& getAttributes() { return list; }

private:
    // Entries the stored form holds.
    static bool isStored(const FStringIDAttribute& entry);
    int32 storedCount() const;

    Orvanta::String id;
    List list;
};
