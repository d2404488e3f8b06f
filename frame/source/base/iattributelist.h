// The attribute-list interfaces through which plug-in bundles keep keyed
// values in a host list: integers, doubles, texts, byte blocks and objects.
// Every operation belongs to the thread that holds the list ([owner]); a list
// is used by one thread at a time.
#pragma once

#include "base/funknown.h"

class CmObject;

namespace Orvanta {

class IAttributeList : public FUnknown {
public:
    static constexpr FUID iid{0xEDBE024B, 0x94EB4191, 0x9A0CE1E3, 0x9E98018F};

    // [owner] Each stores under key, replacing the entry's value. True.
    virtual bool setInt(const char* key, int64 value) = 0;
    // [owner] The entry's integer (texts parsed, other kinds 0); 0 when missing.
    virtual int64 getInt(const char* key) = 0;
    // [owner] False, out unchanged, when missing.
    virtual bool getInt(const char* key, int64& out) = 0;
    // [owner]
    virtual bool setFloat(const char* key, double value) = 0;
    // [owner] The entry's double (texts parsed, integers 0.0); 0.0 when missing.
    virtual double getFloat(const char* key) = 0;
    // [owner] False, out unchanged, when missing.
    virtual bool getFloat(const char* key, double& out) = 0;
    // [owner] Stores a copy of text.
    virtual bool setString(const char* key, const char* text) = 0;
    // [owner] The entry's text, valid while the entry is unchanged; null when missing.
    virtual const char* getString(const char* key) = 0;
    // [owner]
    virtual bool hasKey(const char* key) = 0;
    // [owner] False when there is no entry.
    virtual bool remove(const char* key) = 0;
    // [owner]
    virtual bool isEmpty() = 0;

protected:
    ~IAttributeList() = default;
};

class IAttributeList2 : public IAttributeList {
public:
    static constexpr FUID iid{0x7EB175D7, 0x6C6D43B4, 0xAD946475, 0x746484DC};

    // [owner] Hands every integer, double and text entry, in key order, to the
    // target's setters; answers the number of entries of this list.
    virtual int32 copyTo(IAttributeList* target) = 0;
    // [owner] Stores a copy of size bytes; false for a null key or data or size 0.
    virtual bool setBinary(const char* key, const void* data, uint32 size) = 0;
    // [owner] The stored bytes, valid while the entry is unchanged; false when
    // the key holds none.
    virtual bool getBinary(const char* key, const void*& data, uint32& size) = 0;
    // [owner] The stored bytes when there are at least minimumSize of them; null otherwise.
    virtual const void* getBinaryData(const char* key, uint32 minimumSize) = 0;
    // [owner] A host object is only pointed at (the caller keeps it alive);
    // any other object is kept with a reference of the list's own. Null
    // removes the entry.
    virtual bool setUnknown(const char* key, FUnknown* object) = 0;
    // [owner] The host object under key; no reference added.
    virtual CmObject* getObject(const char* key) = 0;

protected:
    ~IAttributeList2() = default;
};

}  // namespace Orvanta
