// The value container: registration, look-up by name and tag, typed access,
// and the trip through defaults groups and attribute lists.
#include "layout/uvaluecontainer.h"

#include "base/fattributes.h"
#include "layout/uvalueproxy.h"
#include "services/fdefaults.h"
#include "values/ufloatvalue.h"
#include "values/uintvalue.h"
#include "values/ustringlistvalue.h"
#include "values/ustringvalue.h"

#include <cstring>

namespace {

UValueContainer::CommandFinder commandFinder = nullptr;

bool isText(const UValue* value) { return value->isTypeOf(UStringValue::kClassName); }
bool isFloat(const UValue* value) { return value->isTypeOf(UFloatValue::kClassName); }

}  // namespace

void UValueContainer::setCommandFinder(CommandFinder finder) { commandFinder = finder; }

CmObject* UValueContainer::findCommand(const char* category, const char* name) {
    return commandFinder ? commandFinder(category, name) : nullptr;
}

UValueContainer::UValueContainer(const UValueContainer& other) : IController(other), values(other.values), names(other.names) {
    for (UValue* value : values) value->addRef();
}

UValueContainer::~UValueContainer() { removeAllValues(); }

// ---- registration -----------------------------------------------------------------------

UValue* UValueContainer::addNamedValue(UValue* value, const char* name) {
    if (!value) return nullptr;
    values.push_back(value);
    names.emplace_back(name ? name : "");
    return value;
}

UValue* UValueContainer::addValue(UValue* value, CmObject* target, int32 tag, const char* name) {
    if (!value) return nullptr;
    if (target)
        value->setTarget(target, tag, false);
    else
        value->setTag(tag);
    return addNamedValue(value, name);
}

UValue* UValueContainer::addNewValue(CmObject* target, int32 tag, const char* name) {
    return addValue(new UValue, target, tag, name);
}

UValue* UValueContainer::addIntValue(int32 minimum, int32 maximum, CmObject* target, int32 tag, const char* name) {
    return addValue(new UIntValue(minimum, maximum), target, tag, name);
}

UValue* UValueContainer::addIntDefValue(int32 minimum, int32 maximum, int32 defaultValue, CmObject* target, int32 tag,
                                        const char* name) {
    return addValue(new UIntDefValue(minimum, maximum, defaultValue), target, tag, name);
}

UValue* UValueContainer::addFloatValue(float minimum, float maximum, CmObject* target, int32 tag, const char* name) {
    return addValue(new UFloatValue(minimum, maximum), target, tag, name);
}

UValue* UValueContainer::addFloatDefValue(float minimum, float maximum, float defaultValue, CmObject* target,
                                          int32 tag, const char* name) {
    return addValue(new UFloatDefValue(minimum, maximum, defaultValue), target, tag, name);
}

UValue* UValueContainer::addStringValue(CmObject* target, int32 tag, const char* name) {
    return addValue(new UStringValue, target, tag, name);
}

UValue* UValueContainer::addStringListValue(CmObject* target, int32 tag, const char* name) {
    return addValue(new UStringListValue, target, tag, name);
}

UValue* UValueContainer::addProxyValue(CmObject* target, int32 tag, const char* name) {
    return addValue(new UValueProxy, target, tag, name);
}

UValue* UValueContainer::addAliasValue(CmObject* target, int32 tag, const char* name) {
    return addValue(new UAliasValue, target, tag, name);
}

UValue* UValueContainer::addCommandValue(const char* category, const char* command, const char* name) {
    CmObject* target = findCommand(category, command);
    return addValue(new UValue, target, 0, name);
}

void UValueContainer::removeAllValues() {
    for (UValue* value : values) value->release();
    values.clear();
    names.clear();
}

// ---- look-up ----------------------------------------------------------------------------

UValue* UValueContainer::getValueByName(const char* name) const {
    if (!name) return nullptr;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].isEmpty() || std::strcmp(names[i].text(), name) != 0) continue;
        return i < values.size() ? values[i] : nullptr;
    }
    return nullptr;
}

UValue* UValueContainer::getValueByTag(int32 tag) const {
    for (UValue* value : values)
        if (value->getTag() == tag) return value;
    return nullptr;
}

UValue* UValueContainer::valueAt(int32 index) const {
    return index >= 0 && index < countValues() ? values[size_t(index)] : nullptr;
}

const char* UValueContainer::nameAt(int32 index) const {
    if (index < 0 || size_t(index) >= names.size() || names[size_t(index)].isEmpty()) return nullptr;
    return names[size_t(index)].text();
}

int32 UValueContainer::indexOfValue(const UValue* value) const {
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == value) return int32(i);
    return -1;
}

const char* UValueContainer::nameOfValue(const UValue* value) const {
    const int32 index = indexOfValue(value);
    return index >= 0 && size_t(index) < names.size() ? names[size_t(index)].text() : nullptr;
}

const char* UValueContainer::nameOfTag(int32 tag) const { return nameOfValue(getValueByTag(tag)); }

UValue* UValueContainer::typedByTag(int32 tag, const char* className) const {
    UValue* value = getValueByTag(tag);
    return value && value->isTypeOf(className) ? value : nullptr;
}

UValue* UValueContainer::typedByName(const char* name, const char* className) const {
    UValue* value = getValueByName(name);
    return value && value->isTypeOf(className) ? value : nullptr;
}

// ---- typed access -------------------------------------------------------------------------

int32 UValueContainer::getIntValueByTag(int32 tag) const {
    const UValue* value = getValueByTag(tag);
    return value ? value->getIntValue() : 0;
}

int32 UValueContainer::getIntValueByName(const char* name) const {
    const UValue* value = getValueByName(name);
    return value ? value->getIntValue() : 0;
}

void UValueContainer::setIntValueByTag(int32 tag, int32 number) {
    if (UValue* value = getValueByTag(tag)) value->setIntValue(number);
}

void UValueContainer::setIntValueByName(const char* name, int32 number) {
    if (UValue* value = getValueByName(name)) value->setIntValue(number);
}

void UValueContainer::applyIntValueByTag(int32 tag, int32 number) {
    if (UValue* value = getValueByTag(tag)) value->applyIntValue(number);
}

void UValueContainer::applyIntValueByName(const char* name, int32 number) {
    if (UValue* value = getValueByName(name)) value->applyIntValue(number);
}

void UValueContainer::reapplyByTag(int32 tag) {
    if (UValue* value = getValueByTag(tag)) value->applyIntValue(value->getIntValue());
}

void UValueContainer::reapplyByName(const char* name) {
    if (UValue* value = getValueByName(name)) value->applyIntValue(value->getIntValue());
}

float UValueContainer::getNormalizedByTag(int32 tag) const {
    const UValue* value = getValueByTag(tag);
    return value ? value->getNormalized() : 0.0f;
}

void UValueContainer::setNormalizedByTag(int32 tag, float fraction) {
    if (UValue* value = getValueByTag(tag)) value->setNormalized(fraction);
}

void UValueContainer::setEnabledByTag(int32 tag, bool enabled) {
    if (UValue* value = getValueByTag(tag)) value->setEnabled(enabled);
}

void UValueContainer::setEnabledByName(const char* name, bool enabled) {
    if (UValue* value = getValueByName(name)) value->setEnabled(enabled);
}

void UValueContainer::getStringByTag(int32 tag, Orvanta::String& out) const {
    if (const UValue* value = getValueByTag(tag)) value->getString(out);
}

void UValueContainer::getStringByName(const char* name, Orvanta::String& out) const {
    if (const UValue* value = getValueByName(name)) value->getString(out);
}

void UValueContainer::applyStringByTag(int32 tag, const char* text) {
    if (UValue* value = getValueByTag(tag)) value->setStringNotify(text, true);
}

void UValueContainer::applyStringByName(const char* name, const char* text) {
    if (UValue* value = getValueByName(name)) value->setStringNotify(text, true);
}

void UValueContainer::setStringWithNotifyByTag(int32 tag, const char* text, bool notifyTarget) {
    if (UValue* value = getValueByTag(tag)) value->setStringNotify(text, notifyTarget);
}

UValueProxy* UValueContainer::getProxyByTag(int32 tag) const {
    return static_cast<UValueProxy*>(typedByTag(tag, UValueProxy::kClassName));
}

float UValueContainer::getFloatByTag(int32 tag) const {
    const UValue* value = typedByTag(tag, UFloatValue::kClassName);
    return value ? value->getFloatValue() : -1.0f;
}

float UValueContainer::getFloatByName(const char* name) const {
    const UValue* value = typedByName(name, UFloatValue::kClassName);
    return value ? value->getFloatValue() : 0.0f;
}

void UValueContainer::setFloatByTag(int32 tag, float number) {
    if (UValue* value = typedByTag(tag, UFloatValue::kClassName)) static_cast<UFloatValue*>(value)->setFloat(number);
}

void UValueContainer::setFloatByName(const char* name, float number) {
    if (UValue* value = typedByName(name, UFloatValue::kClassName)) static_cast<UFloatValue*>(value)->setFloat(number);
}

void UValueContainer::setTextByTag(int32 tag, const char* text) {
    if (UValue* value = typedByTag(tag, UStringValue::kClassName)) static_cast<UStringValue*>(value)->setString(text);
}

void UValueContainer::setTextByName(const char* name, const char* text) {
    if (UValue* value = typedByName(name, UStringValue::kClassName)) static_cast<UStringValue*>(value)->setString(text);
}

void UValueContainer::setAllEnabled(bool enabled) {
    for (UValue* value : values) value->setEnabled(enabled);
}

// ---- settings -----------------------------------------------------------------------------

void UValueContainer::storeValue(UValue* value, FDefaults* group, const char* key) {
    if (!value || !group) return;
    if (isText(value)) {
        group->setString(key, static_cast<UStringValue*>(value)->getText().text());
    } else if (isFloat(value)) {
        group->setFloat(key, double(value->getFloatValue()));
    } else {
        group->setInt(key, value->getIntValue());
    }
}

bool UValueContainer::restoreValue(UValue* value, FDefaults* group, const char* key) {
    if (!value || !group) return false;
    if (isText(value)) {
        const char* text = group->getString(key);
        if (text) static_cast<UStringValue*>(value)->applyString(text);
        return text != nullptr;
    }
    if (isFloat(value)) {
        double number = 0.0;
        if (!group->getFloat(key, number)) return false;
        static_cast<UFloatValue*>(value)->applyFloat(float(number));
        return true;
    }
    int32 number = 0;
    if (!group->getInt(key, number)) return false;
    value->applyIntValue(number);
    return true;
}

bool UValueContainer::storeAll(FDefaults* group) const {
    if (!group) return false;
    for (size_t i = 0; i < values.size(); ++i) storeValue(values[i], group, i < names.size() ? names[i].text() : "");
    return true;
}

bool UValueContainer::restoreAll(FDefaults* group) {
    if (!group) return false;
    for (size_t i = 0; i < values.size(); ++i)
        if (!restoreValue(values[i], group, i < names.size() ? names[i].text() : "")) return false;
    return true;
}

bool UValueContainer::storeValueByName(const char* name, FDefaults* group, const char* key) const {
    if (!key) key = name;
    UValue* value = getValueByName(name);
    if (!group || !key || !*key || !value) return false;
    storeValue(value, group, key);
    return true;
}

bool UValueContainer::restoreValueByName(const char* name, FDefaults* group, const char* key) {
    if (!key) key = name;
    UValue* value = getValueByName(name);
    if (!group || !key || !*key || !value) return false;
    return restoreValue(value, group, key);
}

bool UValueContainer::storeToAttributes(FAttributes* attributes) const {
    if (!attributes) return false;
    for (size_t i = 0; i < values.size(); ++i) {
        const char* key = i < names.size() ? names[i].text() : "";
        UValue* value = values[i];
        if (isText(value))
            attributes->setString(key, static_cast<UStringValue*>(value)->getText());
        else if (isFloat(value))
            attributes->setFloat(key, double(value->getFloatValue()));
        else
            attributes->setInt(key, int64(value->getIntValue()));
    }
    return true;
}

bool UValueContainer::restoreFromAttributes(FAttributes* attributes) {
    if (!attributes) return false;
    for (size_t i = 0; i < values.size(); ++i) {
        const char* key = i < names.size() ? names[i].text() : "";
        UValue* value = values[i];
        if (isText(value)) {
            if (const char* text = attributes->getString(key)) static_cast<UStringValue*>(value)->applyString(text);
        } else if (isFloat(value)) {
            double number = 0.0;
            if (attributes->getFloat(key, number)) static_cast<UFloatValue*>(value)->applyFloat(float(number));
        } else {
            int32 number = 0;
            if (attributes->getInt32(key, number)) value->applyIntValue(number);
        }
    }
    return true;
}
