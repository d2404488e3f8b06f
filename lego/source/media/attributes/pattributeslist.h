// PAttributesList, the list of media attribute sets (the slices of a loop,
// the records of a search); it holds a reference on every element it contains.
#pragma once

#include "base/cmobject.h"
#include "base/ilist.h"

#include <vector>

namespace OvMedia {

class PAttributesList : public CmObject, public Orvanta::IList {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(PAttributesList, CmObject)

public:
    PAttributesList() = default;
    PAttributesList(const PAttributesList&) = delete;
    PAttributesList& operator=(const PAttributesList&) = delete;
    ~PAttributesList() override;

    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    int32 addRef() override { return CmObject::addRef(); }
    int32 release() override { return CmObject::release(); }

    int32 count() override { return int32(elements.size()); }
    Orvanta::FUnknown* at(int32 index) override;
    tresult add(Orvanta::FUnknown* element) override;
    tresult remove(Orvanta::FUnknown* element) override;

    // [main-thread] Registers the set and the list with the host classes.
    static void registerHostClasses();

private:
    std::vector<Orvanta::FUnknown*> elements;
};

}  // namespace OvMedia
