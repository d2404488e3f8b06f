// FAttributes, the general record of named values: settings, presets,
// messages, documents and the attribute form of every persistent object. An
// ordered list of entries, each a text key (compared byte-wise) with one typed
// value, plus read-once queues of values under a key. Plug-ins reach the same
// list through Orvanta::IAttributes.
//
// Values keep the order in which their keys were first stored. Typed getters
// convert integers, doubles and texts into each other; a getter that reports
// false leaves its out-parameter unchanged.
//
// Special object values: the queue lists (fattrlist.h), byte blocks (CmBuffer
// owning a copy, FAttrBuffer pointing at the caller's bytes, FMemoryStream),
// nested FAttributes and object placeholders (fxmlobject.h), which getObject
// resolves to their objects.
//
// The entry array is reference counted and may be shared by several lists
// (storeAttributes, restoreAttributes). A list and the arrays it shares are
// used by one thread at a time; handing a list to another thread hands it over.
#pragma once

#include "base/fattributelist.h"
#include "base/fattrlist.h"
#include "base/iattributes.h"

#include <concepts>

class FXmlObject;

// A byte block that points at the caller's memory; its copies point at the
// same bytes and nothing frees them.
class FAttrBuffer : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(FAttrBuffer, CmObject)

public:
    FAttrBuffer(const void* data, uint32 size) : data(data), size(size) {}

    const void* getData() const { return data; }
    uint32 getSize() const { return size; }

private:
    const void* data;
    uint32 size;
};

class FAttributes : public CmObject, public Orvanta::IAttributes {
    CM_DECLARE_CLASS(FAttributes, CmObject)

public:
    using EntryList = FAttributeList<FStringIDAttribute, const char*, CmArray>;
    static constexpr const char* kAdditionalAttributes = "Additional Attributes";

    FAttributes() = default;
    // A copy of every entry not marked kNotCopied; queues keep their positions.
    FAttributes(const FAttributes& other) : CmObject(other), list(other.list) {}
    FAttributes& operator=(const FAttributes&) = delete;

    // [any-thread] Answers IAttributes with a reference, else as CmObject.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    CM_DELEGATE_REFCOUNT(CmObject)

    // The target shares this list's entries from now on.
    bool storeAttributes(FAttributes* target) const override;
    // This list shares the source's entries from now on.
    bool restoreAttributes(FAttributes* source) override;
    // The binary attribute block (fbinarchive.h) on the archive's stream, with
    // every object the values refer to. Reading adds to the entries here; the
    // archive gives the objects of old blocks that name them by its records.
    bool write(FArchive* archive) const override;
    bool read(FArchive* archive) override;

    // ---- values ------------------------------------------------------------------
    bool setInt(const char* key, int64 value);
    bool setFloat(const char* key, double value);
    // copy false: the entry points at text, which must outlive it or be
    // copied by copyBorrowedData.
    bool setString(const char* key, const char* text, bool copy = true);
    bool setString(const char* key, const Orvanta::String& text, bool copy = true);

    // Doubles truncate toward zero, texts parse as decimal (0 without digits).
    bool getInt(const char* key, int64& out) const;
    int64 intValue(const char* key) const;
    // getInt, then the low bits.
    bool getInt32(const char* key, int32& out) const { return getLowBits(key, out); }
    bool getInt32(const char* key, uint32& out) const { return getLowBits(key, out); }
    bool getLong(const char* key, int32& out) const { return getLowBits(key, out); }
    bool getLong(const char* key, uint32& out) const { return getLowBits(key, out); }
    bool getInt16(const char* key, int16& out) const { return getLowBits(key, out); }
    bool getInt16(const char* key, uint16& out) const { return getLowBits(key, out); }
    bool getShort(const char* key, int16& out) const { return getLowBits(key, out); }
    bool getShort(const char* key, uint16& out) const { return getLowBits(key, out); }
    bool getInt8(const char* key, int8& out) const { return getLowBits(key, out); }
    bool getInt8(const char* key, uint8& out) const { return getLowBits(key, out); }
    bool getByte(const char* key, int8& out) const { return getLowBits(key, out); }
    bool getByte(const char* key, uint8& out) const { return getLowBits(key, out); }
    // True exactly for integers above zero.
    bool getBool(const char* key, bool& out) const;
    // Integers convert; texts must hold a number.
    bool getFloat(const char* key, double& out) const;
    bool getFloat(const char* key, float& out) const;
    double floatValue(const char* key) const;
    // The entry's text, or that of a CmString object; null when there is none.
    const char* getString(const char* key) const;
    bool getString(const char* key, Orvanta::String& out) const;

    // ---- objects -----------------------------------------------------------------
    // owned: the entry takes over the caller's reference; otherwise it only
    // points at object. Null removes the entry.
    bool setObject(const char* key, CmObject* object, bool owned);
    // Null changes nothing.
    bool setObjectIfAny(const char* key, CmObject* object, bool owned);
    // The object (placeholders made first), with a new reference; null when
    // there is none or it is not of className (any class for null). A
    // placeholder whose stored class cannot be of className is left unmade.
    CmObject* getObject(const char* key, const char* className = nullptr) const;
    // The nested list under key; no reference added.
    FAttributes* getAttributes(const char* key) const;
    // The stored attributes of an object placeholder not yet made; no reference added.
    FAttributes* getPlaceholderAttributes(const char* key) const;
    // The object's attribute form as a nested list under key.
    bool storeObjectAttributes(const char* key, const CmObject* object);
    bool restoreObjectAttributes(const char* key, CmObject* object) const;

    // ---- byte blocks -------------------------------------------------------------
    // copy: a CmBuffer with a copy of the bytes; otherwise an FAttrBuffer
    // pointing at them.
    bool setBinary(const char* key, const void* data, uint32 size, bool copy);
    const void* binaryData(const char* key) const;
    uint32 binarySize(const char* key) const;
    // Copies the first size bytes when at least that many are stored.
    bool copyBinary(const char* key, void* buffer, uint32 size) const;

    // ---- queues ------------------------------------------------------------------
    bool queueInt(const char* key, int64 value);
    bool queueFloat(const char* key, double value);
    // False for null text, or when the queue's copy rule differs from copy.
    bool queueString(const char* key, const char* text, bool copy = true);
    // False when the queue's ownership differs from owned; null is not appended.
    bool queueObject(const char* key, CmObject* object, bool owned);
    // The queue takes over the caller's reference.
    bool queueAttributes(const char* key, FAttributes* attributes);
    bool queueObjectAttributes(const char* key, const CmObject* object, bool selfContained = false);

    // Each takes the next item; at the end of the queue they report false
    // (null) and rewind it.
    bool unqueueInt(const char* key, int64& out);
    bool unqueueInt32(const char* key, int32& out);
    bool unqueueInt16(const char* key, int16& out);
    bool unqueueFloat(const char* key, double& out);
    bool unqueueString(const char* key, Orvanta::String& out);
    // Placeholders are made first, as by getObject. With a new reference; null
    // also for an object not of className, whose position is passed all the same.
    CmObject* unqueueObject(const char* key, const char* className = nullptr);
    // With a new reference.
    FAttributes* unqueueAttributes(const char* key);
    bool unqueueObjectAttributes(const char* key, CmObject* object);

    int32 queueItemCount(const char* key) const;
    bool rewindQueue(const char* key);
    // Rewinds every queue, those of nested lists included.
    void rewind();

    // ---- whole list --------------------------------------------------------------
    // Copies the exportable values of an identifier-keyed or text-keyed list
    // into a nested list under name (kAdditionalAttributes for null). Texts
    // and objects are borrowed from the source.
    template <class Container>
    bool storeAdditionalAttributes(const FAttributeList<FIntIDAttribute, uint32, Container>& source,
                                   const char* name = nullptr);
    template <class Container>
    bool storeAdditionalAttributes(const FAttributeList<FStringIDAttribute, const char*, Container>& source,
                                   const char* name = nullptr);
    // Copies the values of the nested list under name into target; with
    // keepExisting, keys the target has are left alone.
    template <class Container>
    bool restoreAdditionalAttributes(FAttributeList<FIntIDAttribute, uint32, Container>& target,
                                     const char* name = nullptr, bool keepExisting = false) const;
    template <class Container>
    bool restoreAdditionalAttributes(FAttributeList<FStringIDAttribute, const char*, Container>& target,
                                     const char* name = nullptr, bool keepExisting = false) const;

    // The text key an identifier is exported under: its four bytes, least
    // significant first, up to the first zero byte; when that would lose a
    // non-zero byte, "0x" and eight hexadecimal digits instead.
    static Orvanta::String identifierKey(uint32 id);
    // The identifier of such a key; the first four bytes of any other text.
    static uint32 identifierFromKey(const char* key);

    // Makes the list independent of memory and objects its users own;
    // false when an object cannot be stored as a placeholder.
    bool copyBorrowedData();

    bool clear();
    bool contains(const char* key) const { return list.find(key) != nullptr; }
    bool remove(const char* key) { return list.remove(key); }

    // The nested list, or value, found by a path of keys separated by "|".
    FAttributes* findAttributes(const char* path) const;
    bool findValue(const char* path, FVariantValue& out) const;

    const EntryList& getEntries() const { return list; }
    EntryList& getEntries() { return list; }

    // ---- Orvanta::IAttributes ------------------------------------------------------
    tresult set(const char* key, FVariantValue& value) override;
    tresult get(const char* key, FVariantValue& out) override;
    tresult queue(const char* key, FVariantValue& value) override;
    tresult unqueue(const char* key, FVariantValue& out) override;
    int32 getQueueItemCount(const char* key) override { return queueItemCount(key); }
    tresult resetQueue(const char* key) override { return rewindQueue(key) ? kResultOk : kResultFalse; }
    tresult resetAllQueues() override;
    tresult setBinaryData(const char* key, const void* data, uint32 size, bool copy) override;
    tresult getBinaryData(const char* key, void* data, uint32 size) override;
    uint32 getBinarySize(const char* key) override { return binarySize(key); }

private:
    struct PathSearch;
    class BorrowedDataRun;

    template <std::integral T>
    bool getLowBits(const char* key, T& out) const {
        int64 value = 0;
        if (!getInt(key, value)) return false;
        out = static_cast<T>(value);
        return true;
    }

    // The object a placeholder stands for (made on first use), or object itself.
    static CmObject* resolved(CmObject* object);
    // The object under key when it is of className; null otherwise. No reference added.
    CmObject* objectOf(const char* key, const char* className) const;
    // The queue list of class List under key, made (replacing the value) when missing.
    template <class List, class... Arguments>
    List* queueList(const char* key, Arguments... arguments);
    // The queue list under key when it is of class List; null otherwise.
    template <class List>
    List* existingQueue(const char* key) const {
        return static_cast<List*>(objectOf(key, List::kClassName));
    }
    bool searchPath(const char* path, PathSearch& search) const;
    static bool searchSubList(CmObject* object, const char* path, PathSearch& search);
    tresult queueObjectValue(const char* key, FVariantValue& value);
    tresult unqueueFromObjectList(const char* key, FVariantValue& out);

    // Adds one value of an exported list to exported, which the first value
    // that qualifies makes; finishExport stores it under name.
    static void exportValue(FAttributes*& exported, const char* key, const FAttributeValue& value);
    void finishExport(FAttributes* exported, const char* name);
    // Copies this list's values into target, under the keys targetKey makes.
    template <class Target>
    void importValues(Target& target, bool keepExisting, auto targetKey) const;

    EntryList list;
};

// ---- additional attributes ---------------------------------------------------------

template <class Container>
bool FAttributes::storeAdditionalAttributes(const FAttributeList<FIntIDAttribute, uint32, Container>& source,
                                            const char* name) {
    FAttributes* exported = nullptr;
    for (int32 i = 0; i < source.size(); ++i) {
        const FIntIDAttribute* entry = source.at(i);
        exportValue(exported, identifierKey(entry->getKey()).text(), *entry);
    }
    finishExport(exported, name);
    return true;
}

template <class Container>
bool FAttributes::storeAdditionalAttributes(
    const FAttributeList<FStringIDAttribute, const char*, Container>& source, const char* name) {
    FAttributes* exported = nullptr;
    for (int32 i = 0; i < source.size(); ++i) {
        const FStringIDAttribute* entry = source.at(i);
        exportValue(exported, entry->getKey(), *entry);
    }
    finishExport(exported, name);
    return true;
}

template <class Container>
bool FAttributes::restoreAdditionalAttributes(FAttributeList<FIntIDAttribute, uint32, Container>& target,
                                              const char* name, bool keepExisting) const {
    const FAttributes* stored = getAttributes(name ? name : kAdditionalAttributes);
    if (!stored) return false;
    stored->importValues(target, keepExisting, [](const char* key) { return identifierFromKey(key); });
    return true;
}

template <class Container>
bool FAttributes::restoreAdditionalAttributes(FAttributeList<FStringIDAttribute, const char*, Container>& target,
                                              const char* name, bool keepExisting) const {
    const FAttributes* stored = getAttributes(name ? name : kAdditionalAttributes);
    if (!stored) return false;
    stored->importValues(target, keepExisting, [](const char* key) { return key; });
    return true;
}

template <class Target>
void FAttributes::importValues(Target& target, bool keepExisting, auto targetKey) const {
    for (int32 i = 0; i < list.size(); ++i) {
        const FStringIDAttribute* entry = list.at(i);
        const auto key = targetKey(entry->getKey());
        if (keepExisting && target.find(key)) continue;
        switch (entry->kind()) {
            case FAttributeValue::kInteger:
                target.setInt(key, entry->getInt());
                break;
            case FAttributeValue::kFloat:
                target.setFloat(key, entry->getFloat());
                break;
            case FAttributeValue::kText:
                target.setString(key, entry->getString(), false);
                break;
            default:
                if (CmObject* object = resolved(entry->objectBehind())) {
                    object->incRef();
                    target.setObject(key, object, Target::kTakeOver);
                }
                break;
        }
    }
}
