// GPreferenceManager, the one holder of every preference of the program: a
// tree of folders whose entries own the preferences. The defaults pool loads
// them all after it was applied and stores them all before it is saved;
// presets store and restore them together (nested lists keyed by group
// followed by key); and, when commands are switched on, toggles and choices
// can be fired as commands of the category "Preferences".
//
// The application object makes the manager first among the program's
// singletons and releases it when it goes. Main thread only.
#pragma once

#include "base/cmobject.h"

class CmContainer;
class GPreference;
class GPreferenceValue;
class GTree;
class GTreeEntry;

class GPreferenceManager : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS(GPreferenceManager, CmObject)

public:
    static constexpr const char* kRootTitle = "Preferences";
    static constexpr const char* kCommandCategory = "Preferences";
    static constexpr int32 kMessageMilliseconds = 2200;
    static constexpr int32 kMaxMessageLength = 1023;

    // Shows a self-closing message; the windows library registers it.
    using MessageHook = void (*)(const char* text, int32 milliseconds);
    // Runs the preference editor over tree at the page of focusIndex (-1:
    // the page of its last use); the editor registers it.
    using EditorHook = void (*)(GTree* tree, int32 focusIndex);
    static void setMessageHook(MessageHook hook);
    static void setEditorHook(EditorHook hook);

    // Becomes the process's manager when there is none.
    GPreferenceManager();
    GPreferenceManager(const GPreferenceManager&) = delete;
    GPreferenceManager& operator=(const GPreferenceManager&) = delete;
    ~GPreferenceManager() override;

    // The process's manager; null when there is none.
    static GPreferenceManager* getInstance();

    // path: folder titles from the top down, ending with null. Takes over
    // the caller's reference in every case: on failure the preference is
    // released and false answered.
    bool addPreference(GPreference* preference, const char* const* path, const char* sortKey);
    // Folders match their titles exactly (case counts); with create the
    // missing ones are made. Null when absent (or not made).
    GTreeEntry* findFolder(const char* const* path, bool create);
    // The object at the path, its last name matched against the names of
    // the preferences; null when absent.
    CmObject* findPreference(const char* const* path) const;
    // Adds the objects of the folder's direct children; true when the
    // container then holds something.
    bool collectPreferences(const char* const* path, CmContainer& container) const;
    // The editor at the page named by pageName ("General-Audio": the titles
    // below the root joined by '-'); null or empty: the page of last use.
    virtual void openEditor(const char* pageName);
    // The editor's page index of pageName; -1 when no page has that name.
    int32 findPageIndex(const char* pageName) const;

    void loadAllFromDefaults();
    void storeAllToDefaults();

    // Presets: one nested list per preference with a storage key.
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;
    // "CanInterpret" and "Interpret" of actions of the category "Preferences".
    int32 receiveMessage(FMessage* message) override;

    GTree* getTree() const { return tree; }
    bool arePresetsEnabled() const { return presetsEnabled; }
    void setPresetsEnabled(bool on) { presetsEnabled = on; }
    bool isStoreMarkedOnly() const { return storeMarkedOnly; }
    void setStoreMarkedOnly(bool on) { storeMarkedOnly = on; }
    bool areCommandsEnabled() const { return commandsEnabled; }
    void setCommandsEnabled(bool on) { commandsEnabled = on; }

private:
    // Every preference of the tree, depth first, until visit answers false.
    template <typename Visit>
    void forEachPreference(Visit visit) const;
    GTreeEntry* findChild(GTreeEntry* parent, const char* name) const;
    void registerCommand(GPreferenceValue& preference, GTreeEntry& folder);
    int32 interpret(const char* name, const char* title);

    GTree* tree;
    bool presetsEnabled = false;
    bool storeMarkedOnly = false;
    bool commandsEnabled = false;
};
