// The command register, and the look-up it lends the GUI's value
// containers.
#include "commands/gcommandmanager.h"

#include "layout/uvaluecontainer.h"

#include <algorithm>
#include <cstring>

namespace {

const bool lendsCommandFinder = [] {
    UValueContainer::setCommandFinder([](const char* category, const char* name) -> CmObject* {
        return GCommandManager::instance().findCommand(category, name);
    });
    return true;
}();

}  // namespace

GCommand::GCommand(const char* category, const char* name, const char* title)
    : category(category ? category : ""), name(name ? name : ""), title(title && *title ? title : this->name.text()) {}

GCommandManager& GCommandManager::instance() {
    static GCommandManager manager;
    return manager;
}

GCommandManager::~GCommandManager() {
    for (GCommand* command : commands) command->release();
}

GCommand* GCommandManager::findCommand(const char* category, const char* name) const {
    if (!category || !name) return nullptr;
    for (GCommand* command : commands)
        if (std::strcmp(command->getCategory(), category) == 0 && std::strcmp(command->getName(), name) == 0)
            return command;
    return nullptr;
}

GCommand* GCommandManager::getCommand(const char* category, const char* name, const char* displayName) {
    if (GCommand* command = findCommand(category, name)) return command;
    if (!category || !name) return nullptr;
    commands.push_back(new GCommand(category, name, displayName));
    return commands.back();
}

void GCommandManager::addProcessor(CmObject* receiver) {
    if (!receiver) return;
    const bool known = std::any_of(processors.begin(), processors.end(),
                                   [receiver](const CmObject* held) { return held->isEqual(receiver); });
    if (!known) processors.push_back(receiver);
}

void GCommandManager::removeProcessor(CmObject* receiver) { std::erase(processors, receiver); }
