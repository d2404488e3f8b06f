// FDefaultPool, the program's remembered settings that are not part of a
// project: last used paths, dialog choices, window places, device options.
// Each unit keeps its values in a named, versioned group (FDefaults) of the
// process-wide pool (instance()). The pool is loaded from the settings file
// "Defaults" at start-up, handed to the objects registered as auto-savers
// once the program is up (restoreAutoSavers), and written back when the
// program ends or asks for it. Nothing is saved before restoreAutoSavers ran,
// so that settings read but not yet applied are never overwritten.
//
// The "Defaults" file is an XML attribute archive whose document element is
// "Defaults": a queue "Entries" of the groups that hold values (see FDefaults)
// and, when there are auto-savers, "AutoSavers" with each one's attribute form
// under its class name.
//
// The older binary settings file ("<application name> Defaults" in the
// settings folder) is imported once when "Defaults" cannot be loaded. It is
// removed only after it was read completely; a file of another kind or a
// newer version stays where it is.
//
// Plug-ins reach the process-wide pool as Orvanta::IDefaultPool(2). The pool
// belongs to the main thread.
#pragma once

#include "base/cmlinkedlist.h"
#include "services/fdefaults.h"
#include "services/idefaultpool.h"

class FAttributes;
class FMemoryStream;
class FStream;

class FDefaultPool : public CmObject, public Orvanta::IDefaultPool2 {
    CM_DECLARE_CLASS_NO_RECORD(FDefaultPool, CmObject)

public:
    using Hook = void (*)();

    static constexpr const char* kFileName = "Defaults";
    static constexpr const char* kDocumentElement = "Defaults";
    // The old binary file: "DEF1", or "DEF2" followed by a file version.
    static constexpr int32 kOldMagic1 = 0x44454631;
    static constexpr int32 kOldMagic2 = 0x44454632;
    static constexpr const char* kOldFileSuffix = " Defaults";
    // The newest old file version the program imports.
    static constexpr int32 kOldFormatVersion = 2;

    // [main-thread] The pool of the process.
    static FDefaultPool& instance();

    FDefaultPool();
    // Copies of the groups, the same auto-savers and state.
    FDefaultPool(const FDefaultPool& other);
    ~FDefaultPool() override;

    // [any-thread] Answers both pool identifiers with its IDefaultPool2 part.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    CM_DELEGATE_REFCOUNT(CmObject)

    bool storeAttributes(FAttributes* attributes) const override;
    // Replaces every group by those of the list and keeps its "AutoSavers"
    // for restoreAutoSavers.
    bool restoreAttributes(FAttributes* attributes) override;

    // ---- Orvanta::IDefaultPool2 (each on the group of version 0, made when missing)
    bool setInt(const char* group, const char* key, int32 value) override;
    bool getInt(const char* group, const char* key, int32* out) override;
    bool setFloat(const char* group, const char* key, double value) override;
    bool getFloat(const char* group, const char* key, double* out) override;
    bool setString(const char* group, const char* key, const char* text) override;
    const char* getString(const char* group, const char* key) override;
    // An object answering to CmObject is stored as an owned object, any other
    // as an owned interface; true. Null removes the entry: false.
    bool setObject(const char* group, const char* key, Orvanta::FUnknown* object) override;
    // The object of the entry, else the interface of an interface entry.
    Orvanta::FUnknown* getObject(const char* group, const char* key) override;

    // ---- groups ------------------------------------------------------------------------
    // [main-thread] The group of that name (process-wide case rule) and
    // version. A group of the name with another version is dropped with its
    // values; without one, create makes a new, empty group at its sorted
    // place. Null for a null or empty name and once the pool is closed. No
    // reference added.
    FDefaults* getGroup(const char* name, int32 version, bool create);
    // [main-thread] Removes the group of that name and version.
    void removeGroup(const char* name, int32 version);

    // [main-thread] On the group of version 0, made when missing.
    bool getInt(const char* group, const char* key, int32& out);
    bool getInt64(const char* group, const char* key, int64& out);
    bool getFloat(const char* group, const char* key, double& out);
    bool setInt64(const char* group, const char* key, int64 value);
    // [main-thread] On the group of that version, made when missing.
    CmObject* getObject(const char* group, const char* key, const char* className, int32 version);
    bool setObject(const char* group, const char* key, CmObject* object, int32 version);

    // ---- auto-savers -------------------------------------------------------------------
    // [main-thread] An object that stores and restores its own settings with
    // the pool. Not owned: it removes itself before it goes.
    bool addAutoSaver(CmObject* object);
    bool removeAutoSaver(CmObject* object);

    // ---- files -------------------------------------------------------------------------
    // [main-thread] Loads "Defaults"; false when it cannot be read (the pool
    // is left as it was).
    bool load();
    // [main-thread] Imports the old binary file when it can be read
    // completely and its version is at most maximumVersion; the file is then
    // removed. False, with pool and file untouched, otherwise.
    bool importOldFormat(int32 maximumVersion);
    // [main-thread] Hands the loaded settings to the auto-savers, runs the
    // load hooks and enables saving; true.
    bool restoreAutoSavers();
    // [main-thread] With runHooks the save hooks run first. False while the
    // pool is not enabled, and when the file cannot be written.
    bool save(bool runHooks);
    // [main-thread] Drops every group and auto-saver; no group is found or
    // made afterwards.
    void close();

    // [start-up] Functions run before the pool is saved (save hooks) and
    // after the loaded settings were handed out (load hooks), in order.
    static void addSaveHook(Hook hook);
    static void addLoadHook(Hook hook);

private:
    class OldFormatReader;

    // Keeps attributes (with a reference of its own) as the loaded auto-saver
    // settings, releasing those held before.
    void setLoadedSettings(FAttributes* attributes);
    CmObject* findAutoSaver(const char* className) const;
    void restoreImportedAutoSavers(FMemoryStream* data);
    void restoreListedAutoSavers(FAttributes* settings);

    CmLinkedList groups;
    CmLinkedList autoSavers;
    FAttributes* loadedSettings = nullptr;
    bool enabled = false;
    bool closed = false;
    int32 importedVersion = -1;
};
