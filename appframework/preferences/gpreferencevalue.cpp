#include "preferences/gpreferencevalue.h"

#include "base/fattributes.h"
#include "platform/secrets/secretstore.h"
#include "services/fdefaultpool.h"
#include "values/ufloatvalue.h"
#include "values/uintvalue.h"
#include "values/ustringvalue.h"

#include <string>

CM_DEFINE_CLASS(GPreferenceValue)
CM_DEFINE_CLASS(GPrefBoolValue)

namespace {

constexpr int32 kDefaultMaximum = 1000;
constexpr const char* kStringKey = "String";
constexpr const char* kValueKey = "Value";
constexpr const char* kStateKey = "State";

GPreferenceValue::ControlFactory controlFactory = nullptr;

UValue* makeValue(int32 kind, const char* name) {
    switch (kind) {
        case GPreferenceValue::kToggle:
        case GPreferenceValue::kButton:
            return new UValue;
        case GPreferenceValue::kText:
        case GPreferenceValue::kPassword: {
            auto* text = new UStringValue;
            text->setString(name ? name : "");
            return text;
        }
        default:
            return new UIntValue(0, kDefaultMaximum);
    }
}

bool isText(const UValue& value) { return value.isExactType(UStringValue::kClassName); }

bool isFloat(const UValue& value) { return value.isTypeOf(UFloatValue::kClassName); }

// A copy that nobody hears of: no target, the given tag.
UValue* detachedCopy(const UValue& value, int32 tag) {
    auto* copy = static_cast<UValue*>(value.clone());
    if (copy) copy->setTarget(nullptr, tag, false);
    return copy;
}

void retain(CmObject* object) {
    if (object) object->incRef();
}

void drop(UValue*& value) {
    if (!value) return;
    value->setTarget(nullptr, value->getTag(), false);
    value->release();
    value = nullptr;
}

// The label width a kind's control asks for; 0 for controls without a label.
int32 labelWidthOf(int32 kind) {
    const int32 width = GPreference::getLabelWidth();
    switch (kind) {
        case GPreferenceValue::kNumber:
            return width;
        case GPreferenceValue::kToggle:
        case GPreferenceValue::kButton:
            return 0;
        default:
            return 2 * width;
    }
}

bool hasUnitText(int32 kind) {
    return kind == GPreferenceValue::kText || kind == GPreferenceValue::kNumber || kind == GPreferenceValue::kPassword;
}

}  // namespace

void takeSetting(UValue& to, const UValue& from) {
    if (isText(from)) {
        Orvanta::String text;
        from.getString(text);
        to.setStringNotify(text.text(), true);
    } else if (isFloat(from)) {
        to.setFloatValue(from.getFloatValue(), true);
    } else {
        to.applyIntValue(from.getIntValue());
    }
}

void GPreferenceValue::setControlFactory(ControlFactory factory) { controlFactory = factory; }

GPreferenceValue::GPreferenceValue(int32 kind, const char* name, Callback callback, int32 tag, UValue* value)
    : GPreference(name), kind(kind), value(value ? value : makeValue(kind, name)) {
    setCallback(callback, tag);
    defaultValue = detachedCopy(*this->value, this->value->getTag());
}

GPreferenceValue::GPreferenceValue(const GPreferenceValue& other)
    : GPreference(other),
      kind(other.kind),
      value(other.value),
      defaultValue(other.defaultValue),
      editValue(other.editValue),
      callback(other.callback),
      unitText(other.unitText),
      commandName(other.commandName) {
    retain(value);
    retain(defaultValue);
    retain(editValue);
}

GPreferenceValue::~GPreferenceValue() {
    // A value shared with a clone keeps its link to the first preference.
    if (value && value->getTarget() == this) value->setTarget(nullptr, value->getTag(), false);
    if (value) value->release();
    if (defaultValue) defaultValue->release();
    if (editValue && editValue->getTarget() == this) editValue->setTarget(nullptr, kEditTag, false);
    if (editValue) editValue->release();
}

void GPreferenceValue::setCallback(Callback newCallback, int32 tag) {
    callback = newCallback;
    if (!callback || !value) return;
    value->setTarget(this, tag, false);
    callback(value, kPull);
}

void GPreferenceValue::pull() const {
    if (callback && value) callback(value, kPull);
}

void GPreferenceValue::resetToDefault() {
    if (kind == kButton || !editValue || !defaultValue) return;
    takeSetting(*editValue, *defaultValue);
}

void GPreferenceValue::apply() {
    if (kind == kButton || !editValue || !value) return;
    takeSetting(*value, *editValue);
}

UView* GPreferenceValue::createView(const URect& rect) {
    if (!value) return nullptr;
    if (!editValue) {
        editValue = detachedCopy(*value, kEditTag);
        if (!editValue) return nullptr;
        editValue->setTarget(this, kEditTag, false);
    }
    pull();
    // A button's copy must not count as a press.
    if (kind == kButton) editValue->setTarget(nullptr, kEditTag, false);
    takeSetting(*editValue, *value);
    if (kind == kButton) editValue->setTarget(this, kEditTag, false);
    if (!controlFactory || kind < kToggle || kind > kPassword) return nullptr;
    const ControlRequest request{kind,
                                 rect,
                                 editValue,
                                 getName().text(),
                                 labelWidthOf(kind),
                                 hasUnitText(kind) && !unitText.isEmpty() ? unitText.text() : nullptr};
    return controlFactory(request);
}

void GPreferenceValue::closeView() { drop(editValue); }

void GPreferenceValue::update(CmObject* changedObject, int32 code) {
    if (code != UValue::kChanged || !changedObject) return;
    if (changedObject == value && callback)
        callback(value, kPush);
    else if (changedObject == editValue && kind == kButton && value)
        takeSetting(*value, *editValue);
}

int32 GPreferenceValue::step() {
    if (editValue || !value || (kind != kToggle && kind != kChoice)) return -1;
    if (value->getIntValue() == value->getMax())
        value->applyIntValue(value->getMin());
    else
        value->increment();
    return value->getIntValue();
}

// ---- the defaults pool ----------------------------------------------------------------

namespace {

FDefaults* groupOf(const GPreference& preference) {
    return FDefaultPool::instance().getGroup(preference.getDefaultsGroup().text(), 0, true);
}

}  // namespace

void GPreferenceValue::setDefaultsKey(const char* group, const char* key) {
    GPreference::setDefaultsKey(group, key);
    if (!isInDefaults() || !value || isPassword()) return;
    pull();
    writeDefaults(true);
}

void GPreferenceValue::writeDefaults(bool seed) const {
    FDefaults* group = groupOf(*this);
    if (!group) return;
    const char* key = getKey().text();
    if (isText(*value)) {
        Orvanta::String text;
        value->getString(text);
        seed ? group->initString(key, text.text()) : group->setString(key, text.text());
    } else if (isFloat(*value)) {
        seed ? group->initFloat(key, value->getFloatValue()) : group->setFloat(key, value->getFloatValue());
    } else {
        seed ? group->initInt(key, value->getIntValue()) : group->setInt(key, value->getIntValue());
    }
}

void GPreferenceValue::storeToDefaults() {
    if (!isInDefaults() || !value) return;
    pull();
    if (!isPassword()) {
        writeDefaults(false);
        return;
    }
    Orvanta::String text;
    value->getString(text);
    storePassword(text.text());
}

void GPreferenceValue::loadFromDefaults() {
    if (!isInDefaults() || !value) return;
    if (isPassword()) {
        readPasswordFromDefaults();
        return;
    }
    FDefaults* group = groupOf(*this);
    if (!group) return;
    const char* key = getKey().text();
    if (isText(*value)) {
        const char* text = group->getString(key);
        takeStoredText(text ? text : "");
    } else if (isFloat(*value)) {
        takeStoredNumber(group->floatValue(key), true);
    } else {
        takeStoredNumber(group->intValue(key), false);
    }
}

void GPreferenceValue::takeStoredText(const char* text) {
    if (!callback) {
        value->setStringNotify(text, false);
        return;
    }
    auto* stored = new UStringValue;
    stored->setTag(value->getTag());
    stored->setString(text);
    callback(stored, kPush);
    stored->release();
    pull();
}

void GPreferenceValue::takeStoredNumber(double number, bool asFloat) {
    UValue* stored = callback ? detachedCopy(*value, value->getTag()) : value;
    if (!stored) return;
    if (asFloat)
        stored->setFloatValue(float(number), false);
    else
        stored->setIntValue(int32(number));
    if (stored == value) return;
    callback(stored, kPush);
    stored->release();
    pull();
}

bool GPreferenceValue::storePassword(const char* text) const {
    auto& secrets = plat::secrets::store();
    const std::string_view service = getDefaultsGroup().text();
    const std::string_view account = getKey().text();
    if (!text || !*text) return secrets.erase(service, account) != plat::secrets::Status::kUnavailable;
    const auto status = secrets.put(service, account, getName().text(), text);
    return status == plat::secrets::Status::kOk || status == plat::secrets::Status::kSessionOnly;
}

void GPreferenceValue::readPasswordFromDefaults() {
    std::string secret;
    FDefaults* group = groupOf(*this);
    const char* legacy = group ? group->getString(getKey().text()) : nullptr;
    if (legacy) {
        // Left in the clear by an older version: moved, then removed.
        secret = legacy;
        if (storePassword(secret.c_str())) group->remove(getKey().text());
    } else {
        plat::secrets::store().fetch(getDefaultsGroup().text(), getKey().text(), secret);
    }
    takeStoredText(secret.c_str());
}

// ---- presets ---------------------------------------------------------------------------

bool GPreferenceValue::storeAttributes(FAttributes* attributes) const {
    if (!attributes) return false;
    if (!editValue) pull();
    const UValue* source = editValue ? editValue : value;
    if (!source || isPassword()) return true;
    if (isText(*source)) {
        Orvanta::String text;
        source->getString(text);
        return attributes->setString(kStringKey, text);
    }
    if (isFloat(*source)) return attributes->setFloat(kValueKey, source->getFloatValue());
    return source->storeAttributes(attributes);
}

bool GPreferenceValue::restoreAttributes(FAttributes* attributes) {
    UValue* target = editValue ? editValue : value;
    if (!attributes || !target) return true;
    if (isText(*target)) {
        const char* text = attributes->getString(kStringKey);
        if (!text) return true;
        target->setStringNotify(text, false);
        if (isPassword()) {
            // A preset of an older version held it in the clear.
            if (!editValue) storePassword(text);
            attributes->remove(kStringKey);
        }
    } else if (isFloat(*target)) {
        float number = 0;
        if (attributes->getFloat(kValueKey, number)) target->setFloatValue(number, false);
    } else {
        target->restoreAttributes(attributes);
    }
    if (!editValue && callback) callback(value, kPush);
    return true;
}

// ---- GPrefBoolValue --------------------------------------------------------------------

GPrefBoolValue::GPrefBoolValue(const char* name, bool* variable)
    : GPreferenceValue(kToggle, name, nullptr), variable(variable) {
    const int32 state = variable && *variable ? 1 : 0;
    getValue()->setIntValue(state);
    getDefaultValue()->setIntValue(state);
    getValue()->setTarget(this, 0, false);
}

UView* GPrefBoolValue::createView(const URect& rect) {
    if (variable) getValue()->setIntValue(*variable ? 1 : 0);
    return GPreferenceValue::createView(rect);
}

void GPrefBoolValue::update(CmObject* changedObject, int32 code) {
    if (code == UValue::kChanged && changedObject == getValue() && variable) {
        *variable = getValue()->getIntValue() != 0;
        return;
    }
    GPreferenceValue::update(changedObject, code);
}

void GPrefBoolValue::writeDefaults(bool seed) const {
    FDefaults* group = groupOf(*this);
    if (!group || !variable) return;
    const int32 state = *variable ? 1 : 0;
    seed ? group->initInt(getKey().text(), state) : group->setInt(getKey().text(), state);
}

void GPrefBoolValue::storeToDefaults() {
    if (isInDefaults()) writeDefaults(false);
}

void GPrefBoolValue::loadFromDefaults() {
    FDefaults* group = isInDefaults() && variable ? groupOf(*this) : nullptr;
    if (!group) return;
    *variable = group->intValue(getKey().text()) != 0;
    getValue()->setIntValue(*variable ? 1 : 0);
}

bool GPrefBoolValue::storeAttributes(FAttributes* attributes) const {
    if (!attributes) return false;
    const UValue* edit = getEditValue();
    const bool state = edit ? edit->getIntValue() != 0 : (variable ? *variable : getValue()->getIntValue() != 0);
    return attributes->setInt(kStateKey, state ? 1 : 0);
}

bool GPrefBoolValue::restoreAttributes(FAttributes* attributes) {
    int32 state = 0;
    if (!attributes || !attributes->getInt32(kStateKey, state)) return true;
    if (UValue* edit = getEditValue()) {
        edit->setIntValue(state != 0 ? 1 : 0);
        return true;
    }
    if (variable) *variable = state != 0;
    getValue()->setIntValue(state != 0 ? 1 : 0);
    return true;
}
