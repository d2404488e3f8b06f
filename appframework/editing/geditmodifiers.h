// GEditModifiers, a named group of modifier-key assignments (one per tool or
// operation), and GEditModifierPool, the application's pool of them. Each
// option of a group has its key combination (1 shift, 2 option, 4 command,
// 8 control), which the user may reassign; callers always ask the pool for
// the current one. Main thread only.
#pragma once

#include "base/cmobject.h"
#include "base/fstring.h"

#include <vector>

class GEditModifiers : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(GEditModifiers, CmObject)

public:
    explicit GEditModifiers(const char* name) : name(name) {}

    const FString& getName() const { return name; }
    // A second option of the same name is ignored.
    void addOption(const char* option, int32 defaultKeys);
    // 0 when the group has no such option.
    int32 getModifierKeys(const char* option) const;
    // False when the group has no such option.
    bool setModifierKeys(const char* option, int32 keys);

private:
    struct Option {
        FString name;
        int32 keys;
    };
    const Option* find(const char* option) const;

    FString name;
    std::vector<Option> options;
};

class GEditModifierPool {
public:
    GEditModifierPool() = default;
    GEditModifierPool(const GEditModifierPool&) = delete;
    GEditModifierPool& operator=(const GEditModifierPool&) = delete;
    ~GEditModifierPool();

    // The application's pool.
    static GEditModifierPool& instance();

    // Appends the group, taking over the caller's reference.
    void add(GEditModifiers* group);
    // The group of that name, borrowed; null when there is none.
    GEditModifiers* findModifiers(const char* name) const;

private:
    std::vector<GEditModifiers*> groups;
};
