// What the base services ask of the preferences: to show a setting of theirs
// in the preferences tree. The commands layer registers its manager once the
// preferences exist; until then nothing can be added.
#pragma once

#include "base/ftypes.h"

#include <string>
#include <vector>

// An integer preference whose value is the index of one of a list of texts.
struct FListPreference {
    // Called when the preference is shown (changed false: value is to be set
    // to the index to show) and when the user picked another entry (changed
    // true: value holds its index). Answers the tag.
    using ChangeFunction = int32 (*)(int32 tag, int32& value, bool changed);

    std::string name;
    // The second text behind the name.
    std::string description;
    std::vector<std::string> entries;
    ChangeFunction changeFunction = nullptr;
    // Handed to the change function with every call.
    int32 tag = 0;
};

class IPreferenceManager {
public:
    virtual ~IPreferenceManager() = default;

    // [main-thread] Inserts the preference into the tree under folder, which
    // is made on demand; false when it cannot be added.
    virtual bool addPreference(const FListPreference& preference, const char* folder) = 0;

    // [main-thread] The registered manager; null while there is none.
    static IPreferenceManager* get();
    // [main-thread] Registers the manager (null: none); answers the one
    // registered before.
    static IPreferenceManager* set(IPreferenceManager* manager);
};
