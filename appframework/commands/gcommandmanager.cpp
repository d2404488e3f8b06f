// The command register: categories and commands, the receiver list, firing
// by name and by key, the key table's operations, and the plug-in face.
#include "commands/gcommandmanager.h"

#include "base/cmowned.h"
#include "base/fmessage.h"
#include "base/fmessenger.h"
#include "commands/gaction.h"
#include "commands/gmacrocommand.h"
#include "layout/uvaluecontainer.h"
#include "services/fdefaultpool.h"
#include "storage/hostclasses.h"
#include "values/ucontroller.h"

#include <algorithm>

namespace {

GCommandManager::KeyCommandEditorHook keyCommandEditorHook = nullptr;
GCommandManager::AlternateKeysHook alternateKeysHook = nullptr;

constexpr const char* kFireByName = "FireCommandByName";

const bool lendsCommandFinder = [] {
    UValueContainer::setCommandFinder([](const char* category, const char* name) -> CmObject* {
        return GCommandManager::instance().findCommand(category, name);
    });
    return true;
}();

// Made before main, so that units may register from their start-up code.
const bool globalManagerMade = (GCommandManager::instance(), true);

Orvanta::FUnknown* createActionManager() {
    return static_cast<Orvanta::IActionManager*>(&GCommandManager::instance());
}

void registerHostClass() { FHostClasses::registerClass(Orvanta::IActionManager::iid.toTUID(), &createActionManager); }
const FDeferredRegistrar actionManagerHostClass(&registerHostClass);

const bool keyCommandHooks = [] {
    FDefaultPool::addLoadHook([] { GCommandManager::instance().loadKeyCommands(); });
    FDefaultPool::addSaveHook([] { GCommandManager::instance().saveKeyCommandsOnQuit(); });
    return true;
}();

tresult textOut(const char** out, const char* text) {
    if (!out) return 2;
    *out = text ? text : "";
    return kResultOk;
}

}  // namespace

// ---- GPlugCommandHandler ---------------------------------------------------------

GPlugCommandHandler::GPlugCommandHandler(Orvanta::IActionHandler* handler) : handler(handler) {
    if (handler) handler->addRef();
}

GPlugCommandHandler::GPlugCommandHandler(const GPlugCommandHandler& other) : CmObject(other), handler(other.handler) {
    if (handler) handler->addRef();
}

GPlugCommandHandler::~GPlugCommandHandler() {
    if (handler) handler->release();
}

int32 GPlugCommandHandler::receiveMessage(FMessage* message) {
    if (!handler || !message) return 0;
    auto* action = dynamic_cast<GAction*>(message->getCmObject("Action"));
    bool check = message->hasId("CanInterpret");
    if (check || message->hasId("Interpret")) {
        if (!action) return 0;
        tresult answer = handler->interpret(action->getCategory().text(), action->getName().text(), check);
        return answer == 0 ? 1 : (answer == 4 ? -1 : 0);
    }
    if (message->hasId("EditorCanInterpret")) {
        Orvanta::IEditorActionHandler* editor = nullptr;
        if (handler->queryInterface(Orvanta::IEditorActionHandler::iid.toTUID(), reinterpret_cast<void**>(&editor)) !=
                kResultOk ||
            !editor)
            return 0;
        int32 answer = action && editor->canInterpret(action->getCategory().text(), action->getName().text()) == 0;
        editor->release();
        return answer;
    }
    return 0;
}

// ---- construction ----------------------------------------------------------------

GCommandManager& GCommandManager::instance() {
    static GCommandManager manager{Global{}};
    return manager;
}

GCommandManager::GCommandManager() = default;

GCommandManager::GCommandManager(Global) { processors.push_back(this); }

GCommandManager::~GCommandManager() {
    // The process-wide manager may outlive the messenger at exit.
    if (FMessenger* messenger = FMessenger::instance()) messenger->cancelMessages(static_cast<CmObject*>(this));
    for (CmObject* receiver : processors)
        if (receiver->isTypeOf(GPlugCommandHandler::kClassName)) receiver->release();
    keyTable.clear();
    pending.clear();
    std::vector<GCommandCategory*> old;
    old.swap(categories);
    for (auto it = old.rbegin(); it != old.rend(); ++it) (*it)->release();
}

tresult GCommandManager::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::IActionManager::iid.matches(id)) {
        addRef();
        *obj = static_cast<Orvanta::IActionManager*>(this);
        return kResultOk;
    }
    return CmObject::queryInterface(id, obj);
}

bool GCommandManager::isMainThread() const {
    if (UController::instance) return UController::instance->isMainThread();
    return std::this_thread::get_id() == constructingThread;
}

// ---- categories --------------------------------------------------------------------

GCommandCategory* GCommandManager::findCategory(const char* name) const {
    int32 index = const_cast<GCommandManager*>(this)->indexOfCategory(name);
    return index < 0 ? nullptr : categories[index];
}

GCommandCategory* GCommandManager::getCategoryAt(int32 index) const {
    return index >= 0 && index < int32(categories.size()) ? categories[index] : nullptr;
}

int32 GCommandManager::indexOfCategory(const char* name) {
    if (!name) return -1;
    for (int32 i = 0; i < int32(categories.size()); ++i)
        if (commandNamesEqual(categories[i]->getName(), name)) return i;
    return -1;
}

bool GCommandManager::addCategory(const char* name) {
    categories.push_back(new GCommandCategory(name));
    return true;
}

void GCommandManager::removeCategory(const char* name) {
    int32 index = indexOfCategory(name);
    if (index < 0) return;
    GCommandCategory* category = categories[index];
    categories.erase(categories.begin() + index);
    category->release();
}

// ---- commands ------------------------------------------------------------------------

GCommand* GCommandManager::findCommand(const char* category, const char* name) const {
    GCommandCategory* found = findCategory(category);
    return found ? found->findCommand(name) : nullptr;
}

GCommand* GCommandManager::addCommand(GCommand* command) {
    if (!command) return nullptr;
    if (!findCategory(command->getCategory())) addCategory(command->getCategory());
    GCommandCategory* category = findCategory(command->getCategory());
    if (!category) {
        command->release();
        return nullptr;
    }
    category->addCommand(command);
    applyPendingKeys(*command);
    notifyChange();
    return command;
}

GCommand* GCommandManager::createCommand(const char* category, const char* name, const UKeyCode* key,
                                         const char* title) {
    return addCommand(key ? new GCommand(category, name, *key) : new GCommand(category, name, title));
}

GCommand* GCommandManager::getCommand(const char* category, const char* name, const char* title) {
    if (GCommand* command = findCommand(category, name)) return command;
    if (!category || !name) return nullptr;
    return createCommand(category, name, nullptr, title);
}

GCommand* GCommandManager::registerCommand(const char* category, const char* name, const UKeyCode& key) {
    GCommand* command = findCommand(category, name);
    if (command)
        command->addDefaultKey(key);
    else
        command = createCommand(category, name, &key, nullptr);
    if (command) addKeyCommand(category, name, key);
    return command;
}

void GCommandManager::addDefaultKeyCommands(const GDefaultKeyCommand* table, int32 count) {
    if (!table) return;
    for (int32 i = 0; i < count; ++i) registerCommand(table[i].category, table[i].name, table[i].key);
}

tresult GCommandManager::removeCommand(const char* category, const char* name) {
    GCommandCategory* owner = findCategory(category);
    GCommand* command = owner ? owner->findCommand(name) : nullptr;
    if (!command) return kResultOk;
    keyTable.removeEntriesOf(category, name);
    owner->detachCommand(command);
    dropFromMacros(command);
    command->release();
    notifyChange();
    if (commandNamesEqual(category, GMacroCommand::kCategory)) updateMacroMenus();
    return kResultOk;
}

void GCommandManager::removeAllCommands() {
    keyTable.clear();
    pending.clear();
    while (!categories.empty()) {
        GCommandCategory* category = categories.front();
        while (GCommand* command = category->getCommandAt(0)) {
            std::string categoryName = command->getCategory();
            std::string commandName = command->getName();
            removeCommand(categoryName.c_str(), commandName.c_str());
        }
        removeCategory(category->getName());
    }
}

// ---- receivers --------------------------------------------------------------------

void GCommandManager::addProcessor(CmObject* receiver) {
    if (!receiver) return;
    bool known = std::any_of(processors.begin(), processors.end(),
                             [receiver](const CmObject* held) { return held->isEqual(receiver); });
    if (!known) processors.push_back(receiver);
}

void GCommandManager::removeProcessor(CmObject* receiver) { std::erase(processors, receiver); }

// ---- firing --------------------------------------------------------------------------

tresult GCommandManager::fireCommand(const char* category, const char* name) {
    if (!isMainThread()) {
        // Only texts travel: the command may be gone when the message arrives.
        FMessage* message = new FMessage(kFireByName);
        message->getAttributes().setString("Category", category ? category : "", true);
        message->getAttributes().setString("Name", name ? name : "", true);
        FMessenger::instance()->postMessage(static_cast<CmObject*>(this), message, false);
        return kResultOk;
    }
    return fireOnMainThread(category, name);
}

tresult GCommandManager::fireOnMainThread(const char* category, const char* name) {
    int32 answer = 0;
    if (GCommand* command = findCommand(category, name)) {
        answer = command->fire(0);
    } else {
        GCommand temporary(category, name, name);
        answer = temporary.fire(0);
    }
    return answer == 1 ? 0 : (answer == -1 ? 4 : 1);
}

tresult GCommandManager::canExecute(const char* category, const char* name) {
    bool possible = false;
    if (GCommand* command = findCommand(category, name)) {
        possible = command->canFire(nullptr);
    } else {
        GCommand temporary(category, name, name);
        possible = temporary.canFire(nullptr);
    }
    return possible ? kResultOk : kResultFalse;
}

int32 GCommandManager::handleKey(const UKeyCode& key) {
    if (key.virtualKey == UKeyCode::kShiftKey || key.virtualKey == UKeyCode::kCommandKey ||
        key.virtualKey == UKeyCode::kOptionKey)
        return 0;
    GKeyCommand* entry = keyTable.findByKey(key);
    if (!entry) return 0;
    GCommand* command = findCommand(entry->getCategory(), entry->getName());
    if (!command) return 1;
    return command->fire(int32(key.toInt())) != 0 ? 1 : 0;
}

int32 GCommandManager::dispatchToEditor(FMessage* message) {
    CmObject* action = message ? message->getCmObject("Action") : nullptr;
    if (!action) return 0;
    const CmOwned<FMessage> question(new FMessage("EditorCanInterpret"));
    question->putObject("Action", action, FMessage::kReferTo);
    std::vector<CmObject*> receivers = processors;
    for (CmObject* receiver : receivers)
        if (receiver->receiveMessage(question.get()) >= 1) return receiver->receiveMessage(message) > 0 ? 1 : 0;
    return 0;
}

int32 GCommandManager::receiveMessage(FMessage* message) {
    if (!message) return 0;
    bool check = message->hasId("CanInterpret");
    if (check || message->hasId("Interpret")) {
        auto* action = dynamic_cast<GAction*>(message->getCmObject("Action"));
        if (!action || action->getName().compare("Toggle Alternate Key Commands", 0) != 0 || !alternateKeysHook)
            return 0;
        if (check) return 1;
        return alternateKeysHook(*this) ? 1 : -1;
    }
    if (message->hasId("PerformAction")) {
        if (auto* action = dynamic_cast<GAction*>(message->getCmObject("Action"))) action->perform();
        return 1;
    }
    if (message->hasId(kFireByName)) {
        fireOnMainThread(message->stringValue("Category"), message->stringValue("Name"));
        return 1;
    }
    return 0;
}

// ---- key assignments --------------------------------------------------------------

bool GCommandManager::removeKeyCommand(const UKeyCode& key) {
    GKeyCommand* entry = keyTable.findByKey(key);
    if (!entry) return false;
    keyTable.remove(entry);
    return true;
}

bool GCommandManager::addKeyCommand(const char* category, const char* name, const UKeyCode& key) {
    if (key.hasNoKey()) return true;
    if (keyTable.findByKey(key)) return false;
    keyTable.insert(new GKeyCommand(category, name, key));
    return true;
}

void GCommandManager::assignTakingKey(const char* category, const char* name, const UKeyCode& key) {
    if (key.hasNoKey()) return;
    if (GKeyCommand* holder = keyTable.findByKey(key)) keyTable.remove(holder);
    keyTable.insert(new GKeyCommand(category, name, key));
}

void GCommandManager::applyPendingKeys(const GCommand& command) {
    for (GKeyCommand* entry : pending.entriesOf(command.getCategory(), command.getName()))
        assignTakingKey(entry->getCategory(), entry->getName(), entry->getKey());
}

bool GCommandManager::getKeyText(const char* category, const char* name, std::string& out) const {
    std::vector<GKeyCommand*> entries = keyTable.entriesOf(category, name);
    if (entries.empty()) return false;
    std::string text = "(";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) text += ", ";
        text += entries[i]->getKey().toText(true);
    }
    out = text + ")";
    return true;
}

bool GCommandManager::removeKeyCommands(const char* category, const char* name) {
    return keyTable.removeEntriesOf(category, name);
}

void GCommandManager::clearKeyCommands() {
    keyTable.clear();
    pending.clear();
}

void GCommandManager::resetKeyCommands() {
    clearKeyCommands();
    std::vector<GCommand*> ordered;
    for (GCommandCategory* category : categories)
        ordered.insert(ordered.end(), category->getCommands().begin(), category->getCommands().end());
    std::stable_sort(ordered.begin(), ordered.end(), [](const GCommand* a, const GCommand* b) {
        int32 order = Orvanta::String(a->getCategory()).compare(b->getCategory(), 0);
        return (order != 0 ? order : Orvanta::String(a->getName()).compare(b->getName(), 0)) < 0;
    });
    for (GCommand* command : ordered)
        for (int32 i = 0; i < command->getDefaultKeyCount(); ++i)
            addKeyCommand(command->getCategory(), command->getName(), command->getDefaultKeyAt(i));
}

// ---- editors -------------------------------------------------------------------------

void GCommandManager::setKeyCommandEditorHook(KeyCommandEditorHook hook) { keyCommandEditorHook = hook; }

void GCommandManager::setAlternateKeysHook(AlternateKeysHook hook) { alternateKeysHook = hook; }

int32 GCommandManager::showKeyCommandEditor(int32 flag) {
    if (flag == 0 && keyCommandEditorHook) keyCommandEditorHook(*this);
    return 0;
}

// ---- Orvanta::IActionManager -------------------------------------------------------------

tresult GCommandManager::addCommand(const char* category, const char* name) {
    GCommand* command = getCommand(category, name);
    if (!command) return kResultFalse;
    command->clearCanBeDisabled();
    return kResultOk;
}

tresult GCommandManager::addActionHandler(Orvanta::IActionHandler* handler) {
    processors.push_back(new GPlugCommandHandler(handler));
    return kResultOk;
}

tresult GCommandManager::removeActionHandler(Orvanta::IActionHandler* handler) {
    auto found = std::find_if(processors.begin(), processors.end(), [handler](CmObject* receiver) {
        auto* plug = dynamic_cast<GPlugCommandHandler*>(receiver);
        return plug && plug->getHandler() == handler;
    });
    if (found == processors.end()) return kResultFalse;
    CmObject* plug = *found;
    processors.erase(found);
    plug->release();
    return kResultOk;
}

tresult GCommandManager::getCategoryName(int32 index, const char** name) {
    GCommandCategory* category = getCategoryAt(index);
    return category ? textOut(name, category->getName()) : 2;
}

tresult GCommandManager::getCategoryTitle(int32 index, const char** title) {
    GCommandCategory* category = getCategoryAt(index);
    return category ? textOut(title, category->getTitle()) : 2;
}

int32 GCommandManager::getCommandCount(int32 categoryIndex) {
    GCommandCategory* category = getCategoryAt(categoryIndex);
    return category ? category->getCommandCount() : -1;
}

GCommand* GCommandManager::commandAt(int32 categoryIndex, int32 commandIndex) const {
    GCommandCategory* category = getCategoryAt(categoryIndex);
    return category ? category->getCommandAt(commandIndex) : nullptr;
}

tresult GCommandManager::getCommandName(int32 categoryIndex, int32 commandIndex, const char** name) {
    GCommand* command = commandAt(categoryIndex, commandIndex);
    return command ? textOut(name, command->getName()) : 2;
}

tresult GCommandManager::getCommandTitle(int32 categoryIndex, int32 commandIndex, const char** title) {
    GCommand* command = commandAt(categoryIndex, commandIndex);
    return command ? textOut(title, command->getTitle()) : 2;
}

int32 GCommandManager::indexOfCommand(int32 categoryIndex, const char* name) {
    GCommandCategory* category = getCategoryAt(categoryIndex);
    if (!category || !name) return 2;
    return category->indexOfCommand(name);
}

tresult GCommandManager::getLastCommand(const char** category, const char** name) {
    if (!category || !name) return 2;
    const GCommand& last = GCommand::lastCommand();
    *category = last.getCategory();
    *name = last.getName();
    return **category && **name ? kResultOk : kResultFalse;
}
