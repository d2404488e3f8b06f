#include "application/applicationpreferences.h"

#include "commands/gapplication.h"
#include "preferences/gpreferencemanager.h"
#include "preferences/gpreferencevalue.h"
#include "services/utranslator.h"
#include "values/ucontroller.h"
#include "values/ufloatvalue.h"
#include "values/uintvalue.h"
#include "values/ustringlistvalue.h"

#include <iterator>

namespace applicationpreferences {

namespace {

const char* tr(const char* text) { return UTranslator::instance().translate(text); }

// "Preferences..." of the File menu opens the editor at its last page.
const bool preferencesCommand = [] {
    GApplication::setPreferenceEditorHook([] {
        if (GPreferenceManager* manager = GPreferenceManager::getInstance()) manager->openEditor(nullptr);
    });
    return true;
}();

// Where a preference goes and how it is filed.
struct Placement {
    enum Folder { kGeneral, kEditing, kControls } folder;
    const char* sortKey;
    // The defaults key, or (named) the command name.
    const char* key;
    bool named;
    const char* unit;
};

bool add(GPreferenceManager& manager, int32 kind, const char* title, GApplication::PreferenceId id, UValue* value,
         const Placement& placement) {
    auto* preference = new GPreferenceValue(kind, tr(title), &preferenceChanged, id, value);
    if (placement.key && placement.named) preference->setCommandName(placement.key);
    if (placement.key && !placement.named) preference->setDefaultsKey(GApplication::kSettingsGroup, placement.key);
    if (placement.unit) preference->setUnitText(tr(placement.unit));
    const char* general[] = {tr("General"), nullptr};
    const char* editing[] = {tr("Editing"), nullptr};
    const char* controls[] = {tr("Editing"), tr("Controls"), nullptr};
    const char* const* path = placement.folder == Placement::kGeneral   ? general
                              : placement.folder == Placement::kEditing ? editing
                                                                        : controls;
    return manager.addPreference(preference, path, placement.sortKey);
}

UStringListValue* choices(std::initializer_list<const char*> texts) {
    auto* value = new UStringListValue;
    for (const char* text : texts) value->appendString(tr(text));
    return value;
}

UStringListValue* startupChoices() {
    const bool fromLastProject = UController::instance && UController::instance->getHostKind() == 1;
    auto* value = new UStringListValue;
    const char* texts[] = {"Do Nothing",           "Open Last Project",    "Open 'Default' Template",
                           "Show Open Dialog",     "Show Template Dialog", "Show Open Options Dialog"};
    for (size_t index = fromLastProject ? 1 : 0; index < std::size(texts); ++index) value->appendString(tr(texts[index]));
    return value;
}

// Minutes from half a minute to an hour, one decimal shown.
UFloatValue* minutes() {
    auto* value = new UFloatValue(0.5f, 60.0f);
    value->setPrecision(1);
    return value;
}

void addAutoSave(GPreferenceManager& manager, int32 mask) {
    add(manager, GPreferenceValue::kToggle, "Auto Save", GApplication::kAutoSave, nullptr,
        {Placement::kGeneral, "autoSave", "GApplication - AutosaveOnOff", true, nullptr});
    add(manager, GPreferenceValue::kNumber, "Auto Save Interval", GApplication::kAutoSaveInterval, minutes(),
        {Placement::kGeneral, "autoSave", "GApplication - AutosaveInterval", true, "min"});
    if (mask & kBackupFiles)
        add(manager, GPreferenceValue::kNumber, "Maximum Backup Files", GApplication::kBackupFiles,
            new UIntValue(1, 25), {Placement::kGeneral, "autoSave", "GApplication - AutosaveVersions", true, nullptr});
}

void addUsageProfile(GPreferenceManager& manager) {
    add(manager, GPreferenceValue::kToggle, "Usage Profile", GApplication::kUsageProfile, nullptr,
        {Placement::kGeneral, "usage profile", "Usage Profile", false, nullptr});
    add(manager, GPreferenceValue::kButton, "Send Usage Profile to Orvanta", GApplication::kSendUsageProfile, nullptr,
        {Placement::kGeneral, "usage profile", nullptr, false, nullptr});
    const char* general[] = {tr("General"), nullptr};
    manager.addPreference(new GPrefLink(tr("Usage Profiling Info"), "https://lumora.invalid/usage-profile"), general,
                          "usage profile");
}

}  // namespace

void preferenceChanged(UValue* value, int32 direction) {
    if (GApplication* application = GApplication::getInstance())
        application->onPreferenceChanged(value, direction == GPreferenceValue::kPush);
}

void registerPreferences(int32 mask) {
    GPreferenceManager* manager = GPreferenceManager::getInstance();
    if (!manager) return;
    if (mask & kKnobMode)
        add(*manager, GPreferenceValue::kChoice, "Knob Mode", GApplication::kKnobMode,
            choices({"Circular", "Relative Circular", "Linear"}),
            {Placement::kControls, "z Controls", "Knob Mode", false, nullptr});
    if (mask & kSliderMode)
        add(*manager, GPreferenceValue::kChoice, "Slider Mode", GApplication::kSliderMode,
            choices({"Jump (Control)", "Touch (Control)", "Ramp", "Relative"}),
            {Placement::kControls, "z Controls", "Slider Mode", false, nullptr});
    if (mask & kShowTips)
        add(*manager, GPreferenceValue::kToggle, "Show Tips", GApplication::kShowTips, nullptr,
            {Placement::kGeneral, "edit", "Show Tips", false, nullptr});
    if (mask & kDragDelay) {
        // Seeds "Drag Delay" with 200 on the first run.
        UValue seed;
        seed.setTag(GApplication::kDragDelay);
        seed.setIntValue(200);
        preferenceChanged(&seed, GPreferenceValue::kPush);
        add(*manager, GPreferenceValue::kNumber, "Drag Delay", GApplication::kDragDelay, new UIntValue(0, 500),
            {Placement::kEditing, "edit", "Drag Delay", false, "ms"});
    }
    if (mask & kLiveResizeGroups)
        add(*manager, GPreferenceValue::kToggle, "Live Window Resize", GApplication::kLiveResize, nullptr,
            {Placement::kGeneral, "edit", "Window Live Resize", false, nullptr});
    if (mask & kMaximumUndo)
        add(*manager, GPreferenceValue::kNumber, "Maximum Undo", GApplication::kMaximumUndo, new GMaxUndoValue,
            {Placement::kGeneral, "edit", "Maximum Undo", false, nullptr});
    if (mask & kAutoSave) addAutoSave(*manager, mask);
    if (mask & kOnStartup)
        add(*manager, GPreferenceValue::kChoice, "On Startup", GApplication::kOnStartup, startupChoices(),
            {Placement::kGeneral, "startup", "GApplication - StartupAction", true, nullptr});
    if (mask & kUsageProfile) addUsageProfile(*manager);
}

}  // namespace applicationpreferences
