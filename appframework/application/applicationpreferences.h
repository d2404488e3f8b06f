// The preferences of the application object: knob and slider modes, tips,
// drag delay, live window resize, maximum undo, auto save, the start-up
// action and the usage profile, each carried into the program by
// GApplication::onPreferenceChanged. The application subclass registers
// them once at start-up, after the default key commands.
#pragma once

#include "services/uvalue.h"

class GApplication;

namespace applicationpreferences {

// Bits of the mask that select the preferences.
enum Group : int32 {
    kKnobMode = 0x001,
    kShowTips = 0x002,
    kMaximumUndo = 0x004,
    kAutoSave = 0x008,
    kBackupFiles = 0x010,
    kOnStartup = 0x020,
    kDragDelay = 0x040,
    kSliderMode = 0x080,
    kUsageProfile = 0x100,
    // Any of these also registers "Live Window Resize".
    kLiveResizeGroups = 0x3F2,
};

// [main-thread] Adds the preferences the mask selects to the preference
// manager; nothing without a manager.
void registerPreferences(int32 mask);

// The change handler of every application preference: direction 1 carries
// the value into the application, 0 reads it back.
void preferenceChanged(UValue* value, int32 direction);

}  // namespace applicationpreferences
