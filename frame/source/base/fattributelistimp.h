// FAttributeListImp presents one sorted attribute list to plug-in bundles
// through Orvanta::IAttributeList2, either a list of its own or one that
// belongs to a host object (which must outlive it). Plug-ins obtain new lists
// as host classes under both attribute-list identifiers.
#pragma once

#include "base/fattributelist.h"
#include "base/iattributelist.h"

class CmBuffer;

class FAttributeListImp : public CmObject, public Orvanta::IAttributeList2 {
    CM_DECLARE_CLASS_NO_RECORD(FAttributeListImp, CmObject)

public:
    using List = FAttributeList<FStringIDAttribute, const char*, CmOrderedArray>;

    // Presents list (not owned), or a new empty list of its own for null.
    explicit FAttributeListImp(List* list = nullptr);
    // A copy presents a copy of the list, which it owns.
    FAttributeListImp(const FAttributeListImp& other);
    FAttributeListImp& operator=(const FAttributeListImp&) = delete;
    ~FAttributeListImp() override;

    // [any-thread] Answers both attribute-list identifiers with a reference, else as CmObject.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    CM_DELEGATE_REFCOUNT(CmObject)

    bool setInt(const char* key, int64 value) override { return list->setInt(key, value); }
    int64 getInt(const char* key) override;
    bool getInt(const char* key, int64& out) override;
    bool setFloat(const char* key, double value) override { return list->setFloat(key, value); }
    double getFloat(const char* key) override;
    bool getFloat(const char* key, double& out) override;
    bool setString(const char* key, const char* text) override { return list->setString(key, text, false); }
    const char* getString(const char* key) override;
    bool hasKey(const char* key) override { return list->find(key) != nullptr; }
    bool remove(const char* key) override { return list->remove(key); }
    bool isEmpty() override { return list->isEmpty(); }

    int32 copyTo(Orvanta::IAttributeList* target) override;
    bool setBinary(const char* key, const void* data, uint32 size) override;
    bool getBinary(const char* key, const void*& data, uint32& size) override;
    const void* getBinaryData(const char* key, uint32 minimumSize) override;
    bool setUnknown(const char* key, Orvanta::FUnknown* object) override;
    CmObject* getObject(const char* key) override { return list->getObject(key, CmObject::kClassName); }

    List* getList() const { return list; }

private:
    // The byte buffer under key; null when the key holds none.
    const CmBuffer* bufferOf(const char* key) const;

    List* list;
    bool ownsList;
};
