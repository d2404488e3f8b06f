// PAttributesList, the list of media attribute sets (the slices of a loop,
// the records of a search); it holds a reference on every set it contains.
#pragma once

#include "base/cmobject.h"
#include "media/attributes/iovmediaattributes.h"

#include <vector>

namespace OvMedia {

class PAttributesList : public CmObject, public IAttributesList {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(PAttributesList, CmObject)

public:
    PAttributesList() = default;
    PAttributesList(const PAttributesList&) = delete;
    PAttributesList& operator=(const PAttributesList&) = delete;
    ~PAttributesList() override;

    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    int32 addRef() override { return CmObject::addRef(); }
    int32 release() override { return CmObject::release(); }

    tresult add(IAttributes* attributes) override;
    tresult removeAt(int32 index) override;
    int32 count() override { return int32(sets.size()); }
    IAttributes* getAt(int32 index) override;

    // [main-thread] Registers the set and the list with the host classes.
    static void registerHostClasses();

private:
    std::vector<IAttributes*> sets;
};

}  // namespace OvMedia
