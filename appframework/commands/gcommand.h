// GCommand, the user-visible name of a request ("Edit" / "Undo"): menus,
// keys, macros and plug-ins fire it, and firing builds a GAction that the
// receiver chain hands to whoever performs it. A command carries no
// behaviour of its own. GCommandCategory groups commands under one name.
// Both belong to the main thread.
#pragma once

#include "base/cmobject.h"
#include "base/orvantastring.h"
#include "controls/ukeycode.h"

#include <vector>

class FMessage;

// Category and command names compare by the process-wide string comparison.
inline bool commandNamesEqual(const char* a, const char* b) {
    return Orvanta::String(a ? a : "").compare(b ? b : "", 0) == 0;
}

class GCommand : public CmObject {
    CM_DECLARE_CLASS(GCommand, CmObject)

public:
    static constexpr uint32 kEnabled = 0x1;
    static constexpr uint32 kCanBeDisabled = 0x2;

    GCommand() = default;
    // A null or empty title gives the translated name.
    GCommand(const char* category, const char* name, const char* title);
    // The key becomes the first default key unless it is empty.
    GCommand(const char* category, const char* name, const UKeyCode& key);

    const char* getCategory() const { return category.text(); }
    const char* getName() const { return name.text(); }
    const char* getTitle() const { return title.text(); }

    // A value whose integer turns non-zero fires the command.
    void update(CmObject* changedObject, int32 code) override;
    // "MenuSelect" fires, "MenuCanSelect" asks canFire.
    int32 receiveMessage(FMessage* message) override;

    // Builds the action and performs it: 1 handled, -1 disabled or refused,
    // 0 nobody took it. key is the packed key that fired it, or 0.
    virtual int32 fire(int32 key);
    // Whether the receiver chain would take the action now.
    virtual bool canFire(FMessage* menuMessage);
    // False for the standard File and Edit commands and for commands whose
    // can-be-disabled bit is clear.
    virtual bool canBeDisabled() const;

    bool isEnabled() const { return flags & kEnabled; }
    void setEnabled(bool state);
    void clearCanBeDisabled() { flags &= ~kCanBeDisabled; }
    uint32 getFlags() const { return flags; }

    // Appends unless the key is empty; answers whether it was appended.
    bool addDefaultKey(const UKeyCode& key);
    int32 getDefaultKeyCount() const { return int32(defaultKeys.size()); }
    UKeyCode getDefaultKeyAt(int32 index) const;

    // Copies category, name, title, default keys and flags (the last-command record).
    void assignFrom(const GCommand& other);

    // The record of the last command fired (File commands and "Key Commands" excepted).
    static const GCommand& lastCommand();

private:
    Orvanta::String category;
    Orvanta::String name;
    Orvanta::String title;
    std::vector<UKeyCode> defaultKeys;
    uint32 flags = kEnabled | kCanBeDisabled;
};

class GCommandCategory : public CmObject {
    CM_DECLARE_CLASS(GCommandCategory, CmObject)

public:
    GCommandCategory() = default;
    explicit GCommandCategory(const char* name);
    GCommandCategory(const GCommandCategory& other);
    GCommandCategory& operator=(const GCommandCategory&) = delete;
    ~GCommandCategory() override;

    const char* getName() const { return name.text(); }
    const char* getTitle() const { return title.text(); }
    int32 getCommandCount() const { return int32(commands.size()); }
    // Null out of range.
    GCommand* getCommandAt(int32 index) const;
    // -1 when none of that name.
    int32 indexOfCommand(const char* commandName) const;
    GCommand* findCommand(const char* commandName) const { return getCommandAt(indexOfCommand(commandName)); }
    // Takes the caller's reference.
    void addCommand(GCommand* command);
    // Takes the command out without releasing it; false when it is not here.
    bool detachCommand(GCommand* command);
    const std::vector<GCommand*>& getCommands() const { return commands; }

private:
    Orvanta::String name;
    Orvanta::String title;
    std::vector<GCommand*> commands;  // owning, in registration order
};
