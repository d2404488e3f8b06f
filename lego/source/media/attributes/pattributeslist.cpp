// PAttributesList, and the host-class entries of the set and the list.
#include "media/attributes/pattributeslist.h"

#include "media/attributes/pattributes.h"
#include "storage/hostclasses.h"

#include <algorithm>

namespace OvMedia {

namespace {

FDeferredRegistrar hostClasses(&PAttributesList::registerHostClasses);

}  // namespace

void PAttributesList::registerHostClasses() {
    FHostClasses::registerClass(IAttributes::iid.toTUID(), []() -> Orvanta::FUnknown* {
        return static_cast<IAttributes*>(new PAttributes);
    });
    FHostClasses::registerClass(Orvanta::IList::iid.toTUID(), []() -> Orvanta::FUnknown* {
        return static_cast<Orvanta::IList*>(new PAttributesList);
    });
}

PAttributesList::~PAttributesList() {
    for (Orvanta::FUnknown* element : elements) element->release();
}

tresult PAttributesList::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::IList::iid.matches(id)) {
        addRef();
        *obj = static_cast<Orvanta::IList*>(this);
        return kResultOk;
    }
    return CmObject::queryInterface(id, obj);
}

Orvanta::FUnknown* PAttributesList::at(int32 index) {
    return index >= 0 && index < count() ? elements[size_t(index)] : nullptr;
}

tresult PAttributesList::add(Orvanta::FUnknown* element) {
    if (!element) return kResultFalse;
    element->addRef();
    elements.push_back(element);
    return kResultOk;
}

tresult PAttributesList::remove(Orvanta::FUnknown* element) {
    const auto found = std::find(elements.begin(), elements.end(), element);
    if (found == elements.end()) return kResultFalse;
    elements.erase(found);
    element->release();
    return kResultOk;
}

}  // namespace OvMedia
