// PAttributesList, and the host-class entries of the set and the list.
#include "media/attributes/pattributeslist.h"

#include "media/attributes/pattributes.h"
#include "storage/hostclasses.h"

namespace OvMedia {

namespace {

FDeferredRegistrar hostClasses(&PAttributesList::registerHostClasses);

}  // namespace

void PAttributesList::registerHostClasses() {
    FHostClasses::registerClass(IAttributes::kSetClassId.toTUID(), []() -> Orvanta::FUnknown* {
        return static_cast<IAttributes*>(new PAttributes);
    });
    FHostClasses::registerClass(IAttributesList::kListClassId.toTUID(), []() -> Orvanta::FUnknown* {
        return static_cast<IAttributesList*>(new PAttributesList);
    });
}

PAttributesList::~PAttributesList() {
    for (IAttributes* set : sets) set->release();
}

tresult PAttributesList::queryInterface(const Orvanta::TUID id, void** obj) {
    if (IAttributesList::iid.matches(id)) {
        addRef();
        *obj = static_cast<IAttributesList*>(this);
        return kResultOk;
    }
    return CmObject::queryInterface(id, obj);
}

tresult PAttributesList::add(IAttributes* attributes) {
    if (!attributes) return kResultFalse;
    attributes->addRef();
    sets.push_back(attributes);
    return kResultOk;
}

tresult PAttributesList::removeAt(int32 index) {
    if (index < 0 || index >= count()) return kResultFalse;
    IAttributes* set = sets[size_t(index)];
    sets.erase(sets.begin() + index);
    set->release();
    return kResultOk;
}

IAttributes* PAttributesList::getAt(int32 index) {
    return index >= 0 && index < count() ? sets[size_t(index)] : nullptr;
}

}  // namespace OvMedia
