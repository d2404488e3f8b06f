// GCommandManager, the register of the program's commands by category and
// name. So far it makes and finds plain commands; a command can be the
// target object of a value, so a dialog's button can stand for it.
// Every operation is [main-thread].
#pragma once

#include "base/cmobject.h"
#include "base/orvantastring.h"

#include <vector>

// A command: a category, a name and a title (the name when none is given).
class GCommand : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(GCommand, CmObject)

public:
    GCommand(const char* category, const char* name, const char* title);

    const char* getCategory() const { return category.text(); }
    const char* getName() const { return name.text(); }
    const char* getTitle() const { return title.text(); }

private:
    Orvanta::String category;
    Orvanta::String name;
    Orvanta::String title;
};

class GCommandManager {
public:
    static GCommandManager& instance();

    GCommandManager() = default;
    GCommandManager(const GCommandManager&) = delete;
    GCommandManager& operator=(const GCommandManager&) = delete;
    ~GCommandManager();

    // Null when no such command is registered.
    GCommand* findCommand(const char* category, const char* name) const;
    // Made and registered when it does not exist yet.
    GCommand* getCommand(const char* category, const char* name, const char* displayName = nullptr);

    // The receivers the action chain asks after the front windows, in
    // registration order; not owned. Appended unless an equal one is there.
    void addProcessor(CmObject* receiver);
    // By identity.
    void removeProcessor(CmObject* receiver);
    const std::vector<CmObject*>& getProcessors() const { return processors; }

private:
    std::vector<GCommand*> commands;
    std::vector<CmObject*> processors;
};
