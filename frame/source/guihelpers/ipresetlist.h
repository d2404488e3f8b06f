// What the organise-presets dialog needs of a preset list. The preset lists
// of the presets layer are CmObjects that also implement this; the dialog
// clones the list it is given and edits the clone. Main thread only.
#pragma once

#include "base/ftypes.h"

class IPresetList {
public:
    // [main-thread]
    virtual int32 countPresets() const = 0;
    // [main-thread] The empty text for an unnamed preset or a bad index.
    virtual const char* getPresetName(int32 index) const = 0;
    // [main-thread] False for a preset that may not be changed.
    virtual bool renamePreset(int32 index, const char* name) = 0;
    // [main-thread] False for a preset that may not be changed.
    virtual bool removePreset(int32 index) = 0;
    // [main-thread] Takes the other list's name, presets and sub-lists.
    virtual void assign(const IPresetList& other) = 0;

protected:
    ~IPresetList() = default;
};
