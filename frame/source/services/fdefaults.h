// FDefaults, one named group of the defaults pool: values by text key, kept
// sorted by key, and the version the group was asked for. A caller that asks
// for another version gets a new, empty group (FDefaultPool::getGroup).
//
// Attribute form: "Group" (the name), "Version" (only when not 0) and
// "Values", a nested list with one entry per value.
#pragma once

#include "base/fattributelist.h"
#include "base/orvantastring.h"

class FDefaults : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(FDefaults, CmObject)

public:
    using Values = FAttributeList<FStringIDAttribute, const char*, CmOrderedArray>;

    FDefaults() = default;
    FDefaults(const char* name, int32 version) : name(name), version(version) {}
    FDefaults(const FDefaults& other) : CmObject(other), name(other.name), values(other.values), version(other.version) {}

    // Groups are equal, and ordered, by their names without regard to case.
    bool isEqual(const CmObject* other) const override;
    int32 compare(const CmObject* other) const override;
    bool storeAttributes(FAttributes* attributes) const override;
    // Values read replace those of the same key; always true for a list.
    bool restoreAttributes(FAttributes* attributes) override;

    // Each setter makes the entry when it is missing and answers true.
    bool setInt(const char* key, int32 value) { return values.setInt(key, value); }
    bool setInt64(const char* key, int64 value) { return values.setInt(key, value); }
    bool setFloat(const char* key, double value) { return values.setFloat(key, value); }
    bool setString(const char* key, const char* text) { return values.setString(key, text, false); }
    // The group takes over the caller's reference; null removes the entry.
    bool setObject(const char* key, CmObject* object) { return values.setObject(key, object, Values::kTakeOver); }
    bool setInterface(const char* key, Orvanta::FUnknown* object) {
        return values.setInterface(key, object, Values::kTakeOver);
    }
    // False when there is no such entry.
    bool remove(const char* key) { return values.remove(key); }

    // Store like the setters only when the key is missing; false (nothing
    // changed) when it is present.
    bool initInt(const char* key, int32 value) { return !values.find(key) && setInt(key, value); }
    bool initInt64(const char* key, int64 value) { return !values.find(key) && setInt64(key, value); }
    bool initFloat(const char* key, double value) { return !values.find(key) && setFloat(key, value); }
    bool initString(const char* key, const char* text) { return !values.find(key) && setString(key, text); }

    // False (out unchanged) when the key is missing. Integers read from a
    // float give 0, floats read from an integer 0.0; texts are parsed.
    bool getInt(const char* key, int32& out) const;
    bool getInt64(const char* key, int64& out) const;
    bool getFloat(const char* key, double& out) const;
    // The same, 0 when the key is missing.
    int32 intValue(const char* key) const;
    int64 int64Value(const char* key) const;
    double floatValue(const char* key) const;
    // The text; null when the key is missing.
    const char* getString(const char* key) const;
    // The object of the entry when it is of className (any class for null);
    // no reference added.
    CmObject* getObject(const char* key, const char* className) const { return values.getObject(key, className); }
    // The interface of an interface entry; no reference added.
    Orvanta::FUnknown* getInterface(const char* key) const;

    bool isEmpty() const { return values.isEmpty(); }
    const Orvanta::String& getName() const { return name; }
    int32 getVersion() const { return version; }

private:
    Orvanta::String name;
    Values values;
    int32 version = 0;
};
