// Commands and categories: firing through the receiver chain, the enabled
// state, default keys, and the record of the last command fired.
#include "commands/gcommand.h"

#include "base/fmessage.h"
#include "base/fmessenger.h"
#include "commands/gaction.h"
#include "commands/gapplication.h"
#include "commands/gcommandmanager.h"
#include "services/utranslator.h"
#include "services/uvalue.h"
#include "values/ucontroller.h"

#include <algorithm>
#include <array>
#include <string>

CM_DEFINE_CLASS(GCommand)
CM_DEFINE_CLASS(GCommandCategory)

namespace {

struct StandardCommand {
    const char* category;
    const char* name;
};

constexpr std::array<StandardCommand, 16> kStandardCommands = {{{"File", "PageSetup"},
                                                                {"File", "Print"},
                                                                {"File", "Close"},
                                                                {"File", "New"},
                                                                {"File", "Open"},
                                                                {"File", "Save"},
                                                                {"File", "Save As"},
                                                                {"File", "Revert"},
                                                                {"File", "Preferences"},
                                                                {"File", "Key Commands"},
                                                                {"File", "Quit"},
                                                                {"Edit", "Undo"},
                                                                {"Edit", "Redo"},
                                                                {"Edit", "Cut"},
                                                                {"Edit", "Copy"},
                                                                {"Edit", "Paste"}}};

const char* translated(const char* text) { return UTranslator::instance().translate(text ? text : ""); }

GCommand& lastCommandRecord() {
    static GCommand record;
    return record;
}

}  // namespace

GCommand::GCommand(const char* category, const char* name, const char* title)
    : category(category ? category : ""),
      name(name ? name : ""),
      title(title && *title ? title : translated(this->name.text())) {}

GCommand::GCommand(const char* category, const char* name, const UKeyCode& key) : GCommand(category, name, nullptr) {
    addDefaultKey(key);
}

void GCommand::update(CmObject* changedObject, int32 code) {
    if (changedObject && changedObject->isTypeOf("UValue") && static_cast<UValue*>(changedObject)->getIntValue() != 0)
        fire(0);
    CmObject::update(changedObject, code);
}

int32 GCommand::receiveMessage(FMessage* message) {
    if (!message) return 0;
    if (message->hasId("MenuSelect")) {
        fire(0);
        return 1;
    }
    if (message->hasId("MenuCanSelect")) return canFire(message) ? 1 : -1;
    return 0;
}

int32 GCommand::fire(int32 key) {
    if (!commandNamesEqual(category.text(), "File") && !commandNamesEqual(name.text(), "Key Commands"))
        lastCommandRecord().assignFrom(*this);
    if (!isEnabled()) return -1;
    if (GApplication* application = GApplication::getInstance()) {
        std::string group = std::string("GCommandFire-") + category.text();
        application->recordUsage(group.c_str(), name.text(), 1);
    }
    GAction* action = new GAction(category.text(), name.text());
    action->setTitle(title.isEmpty() ? name.text() : title.text());
    if (key != 0) action->setAttribute("KeyCommand", key);

    if (UController::instance && UController::instance->isServingIdleClients()) {
        // Inside the idle pass the action waits for a later main-loop step.
        FMessage* message = new FMessage("PerformAction");
        message->putObject("Action", action, FMessage::kTakeOver);
        FMessenger::instance()->postMessage(static_cast<CmObject*>(&GCommandManager::instance()), message, false);
        FMessenger::instance()->skipNextDispatch();
        return 1;
    }
    int32 answer = action->perform();
    action->release();
    return answer;
}

bool GCommand::canFire(FMessage* menuMessage) {
    GAction action(category.text(), name.text());
    if (menuMessage)
        if (CmObject* item = menuMessage->getCmObject("MenuItem")) action.setObject("CommandMenuItem", item, false);
    return action.canPerform();
}

bool GCommand::canBeDisabled() const {
    if (!(flags & kCanBeDisabled)) return false;
    return std::none_of(kStandardCommands.begin(), kStandardCommands.end(), [this](const StandardCommand& standard) {
        return commandNamesEqual(category.text(), standard.category) && commandNamesEqual(name.text(), standard.name);
    });
}

void GCommand::setEnabled(bool state) {
    if (state)
        flags |= kEnabled;
    else if (canBeDisabled())
        flags &= ~kEnabled;
}

bool GCommand::addDefaultKey(const UKeyCode& key) {
    if (key.character == 0 && key.virtualKey == 0 && key.modifiers == 0) return false;
    defaultKeys.push_back(key);
    return true;
}

UKeyCode GCommand::getDefaultKeyAt(int32 index) const {
    return index >= 0 && index < getDefaultKeyCount() ? defaultKeys[index] : UKeyCode();
}

void GCommand::assignFrom(const GCommand& other) {
    category = other.category;
    name = other.name;
    title = other.title;
    defaultKeys = other.defaultKeys;
    flags = other.flags;
}

const GCommand& GCommand::lastCommand() { return lastCommandRecord(); }

// ---- GCommandCategory ------------------------------------------------------------

GCommandCategory::GCommandCategory(const char* name) : name(name ? name : ""), title(translated(this->name.text())) {}

GCommandCategory::GCommandCategory(const GCommandCategory& other)
    : CmObject(other), name(other.name), title(other.title) {}

GCommandCategory::~GCommandCategory() {
    for (GCommand* command : commands) command->release();
}

GCommand* GCommandCategory::getCommandAt(int32 index) const {
    return index >= 0 && index < getCommandCount() ? commands[index] : nullptr;
}

int32 GCommandCategory::indexOfCommand(const char* commandName) const {
    if (!commandName) return -1;
    for (int32 i = 0; i < getCommandCount(); ++i)
        if (commandNamesEqual(commandName, commands[i]->getName())) return i;
    return -1;
}

void GCommandCategory::addCommand(GCommand* command) {
    if (command) commands.push_back(command);
}

bool GCommandCategory::detachCommand(GCommand* command) {
    auto found = std::find(commands.begin(), commands.end(), command);
    if (found == commands.end()) return false;
    commands.erase(found);
    return true;
}
