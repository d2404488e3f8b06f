// FScriptObject: the default property store of script objects.
#include "services/fscriptobject.h"

#include "services/cmdelegatingunknown.h"

FScriptObject::~FScriptObject() = default;

tresult FScriptObject::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::IScriptObject::iid.matches(id)) {
        addRef();
        *obj = static_cast<Orvanta::IScriptObject*>(this);
        return kResultOk;
    }
    return CmObject::queryInterface(id, obj);
}

void FScriptObject::makePropertyList() {
    if (!properties) properties = std::make_unique<PropertyList>();
}

tresult FScriptObject::setProperty(int32 id, const FVariantValue& value) {
    if (!properties) return kNotHandled;
    const auto key = uint32(id);
    switch (value.kind()) {
        case FVariantValue::kInteger:
            properties->setInt(key, value.intValue);
            break;
        case FVariantValue::kFloat:
            properties->setFloat(key, value.floatValue);
            break;
        case FVariantValue::kString:
            properties->setString(key, value.string ? value.string : "", false);
            break;
        case FVariantValue::kObject:
            if (!value.object) {
                properties->remove(key);
                break;
            }
            value.object->addRef();
            if (auto* wrapper = new CmDelegatingUnknown(value.object);
                !properties->setObject(key, wrapper, PropertyList::kTakeOver))
                wrapper->release();
            break;
        default:
            break;
    }
    return kHandled;
}

tresult FScriptObject::getProperty(int32 id, FVariantValue& out) {
    const FIntIDAttribute* entry = properties ? properties->find(uint32(id)) : nullptr;
    if (!entry) return kNotHandled;
    switch (entry->kind()) {
        case FAttributeValue::kInteger:
            out.setInt(entry->getInt());
            break;
        case FAttributeValue::kFloat:
            out.setFloat(entry->getFloat());
            break;
        case FAttributeValue::kText:
            out.setString(entry->getString(), false);
            break;
        case FAttributeValue::kObject:
            out.setObject(entry->getObject(), false);
            break;
        default:
            break;
    }
    return kHandled;
}

tresult FScriptObject::invoke(int32, const FScriptArguments&, FVariantValue&) { return kNotHandled; }
