#include "attributetestobjects.h"

#include "storage/hostclasses.h"

CM_DEFINE_CLASS(NumberedThing)

int32 PlugThing::deleted = 0;

tresult PlugThing::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::FUnknown::iid.matches(id) || Orvanta::IAttributePersistence::iid.matches(id)) {
        *obj = static_cast<Orvanta::IAttributePersistence*>(this);
    } else if (cloneable && Orvanta::ICloneable::iid.matches(id)) {
        *obj = static_cast<Orvanta::ICloneable*>(this);
    } else {
        *obj = nullptr;
        return kNoInterface;
    }
    addRef();
    return kResultOk;
}

int32 PlugThing::release() {
    const int32 left = --references;
    if (left == 0) delete this;
    return left;
}

tresult PlugThing::getClassId(uint8* out) {
    classId.copyBytes(out);
    return kResultOk;
}

tresult PlugThing::storeToAttributes(Orvanta::IAttributes* attributes) {
    FVariantValue value;
    value.setInt(number);
    return attributes->set("n", value);
}

tresult PlugThing::restoreFromAttributes(Orvanta::IAttributes* attributes) {
    FVariantValue value;
    if (attributes->get("n", value) == kResultOk) number = value.intValue;
    return kResultOk;
}

Orvanta::FUnknown* PlugThing::clone() { return (new PlugThing(number, cloneable))->unknown(); }

void registerPlugThing() {
    static const bool registered = [] {
        FHostClasses::registerClass(PlugThing::classId.toTUID(),
                                    []() -> Orvanta::FUnknown* { return (new PlugThing)->unknown(); });
        return true;
    }();
    (void)registered;
}
