// UValueContainer, the standard controller of dialogs and panels: it owns a
// list of named, tagged values. The views of a GUI description find them by
// name; the dialog's own code reaches them by tag or name through the typed
// accessors; the whole set can be stored in and restored from a defaults
// group, or read from an attribute list, under the value names. Names may be
// empty and need not be unique; the first match wins.
//
// Every operation is [main-thread].
#pragma once

#include "base/orvantastring.h"
#include "values/icontroller.h"

#include <vector>

class CmObject;
class FAttributes;
class FDefaults;
class UValue;
class UValueProxy;

class UValueContainer : public IController {
public:
    // Finds the command object of a category and name, or null; the command
    // layer registers it.
    using CommandFinder = CmObject* (*)(const char* category, const char* name);
    static void setCommandFinder(CommandFinder finder);
    // The command through the registered finder; null without one.
    static CmObject* findCommand(const char* category, const char* name);

    UValueContainer() = default;
    // Each value is shared by both containers.
    UValueContainer(const UValueContainer& other);
    UValueContainer& operator=(const UValueContainer&) = delete;
    ~UValueContainer() override;

    // ---- registration: each takes the value's one reference and answers it.
    // With a target the value is linked to it, else only the tag is set.
    UValue* addValue(UValue* value, CmObject* target, int32 tag, const char* name);
    UValue* addNewValue(CmObject* target, int32 tag, const char* name);
    UValue* addIntValue(int32 minimum, int32 maximum, CmObject* target, int32 tag, const char* name);
    UValue* addIntDefValue(int32 minimum, int32 maximum, int32 defaultValue, CmObject* target, int32 tag,
                           const char* name);
    UValue* addFloatValue(float minimum, float maximum, CmObject* target, int32 tag, const char* name);
    UValue* addFloatDefValue(float minimum, float maximum, float defaultValue, CmObject* target, int32 tag,
                             const char* name);
    UValue* addStringValue(CmObject* target, int32 tag, const char* name);
    // An empty list.
    UValue* addStringListValue(CmObject* target, int32 tag, const char* name);
    UValue* addProxyValue(CmObject* target, int32 tag, const char* name);
    UValue* addAliasValue(CmObject* target, int32 tag, const char* name);
    // A plain value whose target is the named command (none when unknown).
    UValue* addCommandValue(const char* category, const char* command, const char* name);
    // Tag and target stay as they are.
    UValue* addNamedValue(UValue* value, const char* name);
    void removeAllValues();

    // ---- look-up
    UValue* getValue(const char* name) override { return getValueByName(name); }
    // Exact, with case; empty names are never found; null finds nothing.
    UValue* getValueByName(const char* name) const;
    virtual UValue* getValueByTag(int32 tag) const;
    int32 countValues() const { return int32(values.size()); }
    UValue* valueAt(int32 index) const;
    // Null for an empty name or outside the list.
    const char* nameAt(int32 index) const;
    int32 indexOfValue(const UValue* value) const;
    // "" for an empty name; null when not registered.
    const char* nameOfValue(const UValue* value) const;
    const char* nameOfTag(int32 tag) const;

    // ---- typed access; a missing value answers 0, 0.0, false or null.
    int32 getIntValueByTag(int32 tag) const;
    int32 getIntValueByName(const char* name) const;
    // The target is not told.
    void setIntValueByTag(int32 tag, int32 value);
    void setIntValueByName(const char* name, int32 value);
    // The target is told.
    void applyIntValueByTag(int32 tag, int32 value);
    void applyIntValueByName(const char* name, int32 value);
    // Tells the target the present value again.
    void reapplyByTag(int32 tag);
    void reapplyByName(const char* name);
    float getNormalizedByTag(int32 tag) const;
    void setNormalizedByTag(int32 tag, float value);
    void setEnabledByTag(int32 tag, bool enabled);
    void setEnabledByName(const char* name, bool enabled);
    void getStringByTag(int32 tag, Orvanta::String& out) const;
    void getStringByName(const char* name, Orvanta::String& out) const;
    void applyStringByTag(int32 tag, const char* text);
    void applyStringByName(const char* name, const char* text);
    void setStringWithNotifyByTag(int32 tag, const char* text, bool notifyTarget);
    UValueProxy* getProxyByTag(int32 tag) const;
    // Float values only: otherwise -1.0 by tag and 0.0 by name.
    float getFloatByTag(int32 tag) const;
    float getFloatByName(const char* name) const;
    void setFloatByTag(int32 tag, float value);
    void setFloatByName(const char* name, float value);
    // Text values only.
    void setTextByTag(int32 tag, const char* text);
    void setTextByName(const char* name, const char* text);
    void setAllEnabled(bool enabled);

    // ---- settings. A null group answers false.
    static void storeValue(UValue* value, FDefaults* group, const char* key);
    // Whether the key was found; the value's target hears of the restore.
    static bool restoreValue(UValue* value, FDefaults* group, const char* key);
    bool storeAll(FDefaults* group) const;
    // Stops at the first missing key and answers false.
    bool restoreAll(FDefaults* group);
    // The key defaults to the value name.
    bool storeValueByName(const char* name, FDefaults* group, const char* key = nullptr) const;
    bool restoreValueByName(const char* name, FDefaults* group, const char* key = nullptr);
    bool storeToAttributes(FAttributes* attributes) const;
    // Missing keys are skipped.
    bool restoreFromAttributes(FAttributes* attributes);

private:
    UValue* typedByTag(int32 tag, const char* className) const;
    UValue* typedByName(const char* name, const char* className) const;

    std::vector<UValue*> values;
    std::vector<Orvanta::String> names;
};
