// Elements for the container tests: a number that decides equality, order and
// hash, a tag that tells equal elements apart, and an optional counter of
// destructions. Its record (number, tag) lets containers be archived.
#pragma once

#include "base/cmobject.h"

class ContainerTestValue : public CmObject {
    CM_DECLARE_CLASS(ContainerTestValue, CmObject)

    ContainerTestValue() = default;
    explicit ContainerTestValue(int32 number, int32 tag = 0, int32* destroyed = nullptr)
        : number(number), tag(tag), destroyed(destroyed) {}
    ContainerTestValue(const ContainerTestValue& other) = default;
    ~ContainerTestValue() override;

    bool isEqual(const CmObject* other) const override;
    int32 compare(const CmObject* other) const override;
    uint32 hash(uint32 tableSize) const override;
    bool write(FArchive* archive) const override;
    bool read(FArchive* archive) override;

    int32 number = 0;
    int32 tag = 0;
    int32* destroyed = nullptr;
};

// The number of the element, for readable expectations.
inline int32 numberOf(const CmObject* element) { return static_cast<const ContainerTestValue*>(element)->number; }
inline int32 tagOf(const CmObject* element) { return static_cast<const ContainerTestValue*>(element)->tag; }
