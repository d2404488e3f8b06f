// Macros: running the steps into one recorded action, and the manager's
// macro operations with their attribute form ("Macros").
#include "commands/gmacrocommand.h"

#include "base/fattributes.h"
#include "commands/gaction.h"
#include "commands/gactionprocessorbase.h"
#include "commands/gcommandmanager.h"
#include "values/ucontroller.h"
#include "windows/udesktop.h"

#include <algorithm>
#include <string>

CM_DEFINE_CLASS(GMacroCommand)

namespace {

bool windowInFirstPlane() {
    UController* controller = UController::instance;
    UDesktop* desktop = controller ? controller->getDesktop() : nullptr;
    return desktop && desktop->getFrontWindow(UDesktop::kModalPlane);
}

// Ends the outermost run: the collected action goes to the processor that
// recorded the first step.
int32 finishOutermost(int32 lastAnswer) {
    GAction* action = GActionProcessorBase::getMacroAction();
    GActionProcessorBase* target = GActionProcessorBase::getMacroTarget();
    GActionProcessorBase::setMacroAction(nullptr);
    GActionProcessorBase::setMacroTarget(nullptr);
    int32 answer = lastAnswer;
    if (action->countSubActions(false) > 0) {
        action->setUndoable(1);
        if (target) target->addAction(action);
        answer = 1;
    }
    action->release();
    return answer;
}

}  // namespace

int32 GMacroCommand::fire(int32 key) {
    if (windowInFirstPlane() || steps.empty()) return 0;
    bool outermost = GActionProcessorBase::getMacroAction() == nullptr;
    if (outermost) {
        auto* action = new GAction(kCategory, getName());
        action->setTitle(*getTitle() ? getTitle() : getName());
        GActionProcessorBase::setMacroAction(action);
    }
    UController* controller = UController::instance;
    bool wasSuspended = controller && controller->setInputSuspended(true);
    int32 answer = 0;
    // A copy: a step may change this macro.
    std::vector<GCommand*> run = steps;
    for (GCommand* step : run) {
        answer = step->fire(key);
        if (answer == -1) break;
        if (controller) controller->onIdle();
    }
    if (controller) controller->setInputSuspended(wasSuspended);
    return outermost ? finishOutermost(answer) : answer;
}

bool GMacroCommand::canFire(FMessage*) { return !steps.empty() && steps.front()->canFire(nullptr); }

void GMacroCommand::addStep(GCommand* command) {
    if (command) steps.push_back(command);
}

bool GMacroCommand::insertStep(GCommand* command, int32 index) {
    if (!command || index < 0 || index > getStepCount()) return false;
    steps.insert(steps.begin() + index, command);
    return true;
}

GCommand* GMacroCommand::addStepByName(const char* category, const char* name, const char* title) {
    GCommand* command = GCommandManager::instance().getCommand(category, name, title);
    addStep(command);
    return command;
}

bool GMacroCommand::removeStep(GCommand* command) {
    auto found = std::find(steps.begin(), steps.end(), command);
    if (found == steps.end()) return false;
    steps.erase(found);
    return true;
}

bool GMacroCommand::removeStepAt(int32 index) {
    if (index < 0 || index >= getStepCount()) return false;
    steps.erase(steps.begin() + index);
    return true;
}

bool GMacroCommand::removeStepByName(const char* category, const char* name) {
    GCommand* command = GCommandManager::instance().findCommand(category, name);
    return command && removeStep(command);
}

GCommand* GMacroCommand::getStepAt(int32 index) const {
    return index >= 0 && index < getStepCount() ? steps[index] : nullptr;
}

bool GMacroCommand::isAllowedAsStep(const char* category, const char* name) {
    return !(commandNamesEqual(category, "Edit") &&
             (commandNamesEqual(name, "Undo") || commandNamesEqual(name, "Redo")));
}

// ---- the manager's macro operations ---------------------------------------------------

void GCommandManager::setMacrosEnabled(bool state) {
    if (state)
        flags |= kMacrosEnabled;
    else
        flags &= ~kMacrosEnabled;
}

GMacroCommand* GCommandManager::createMacro(const char* name, const char* title) {
    if (!areMacrosEnabled()) return nullptr;
    if (GCommand* existing = findCommand(GMacroCommand::kCategory, name))
        return existing->isTypeOf(GMacroCommand::kClassName) ? static_cast<GMacroCommand*>(existing) : nullptr;
    auto* macro = static_cast<GMacroCommand*>(addCommand(new GMacroCommand(name, title)));
    updateMacroMenus();
    return macro;
}

GMacroCommand* GCommandManager::createMacroWithKey(const char* name, const UKeyCode& key) {
    if (!areMacrosEnabled()) return nullptr;
    if (GCommand* existing = findCommand(GMacroCommand::kCategory, name)) {
        if (!existing->isTypeOf(GMacroCommand::kClassName)) return nullptr;
        if (existing->addDefaultKey(key)) addKeyCommand(GMacroCommand::kCategory, name, key);
        return static_cast<GMacroCommand*>(existing);
    }
    auto* macro = static_cast<GMacroCommand*>(addCommand(new GMacroCommand(name, key)));
    if (macro) addKeyCommand(GMacroCommand::kCategory, name, key);
    updateMacroMenus();
    return macro;
}

bool GCommandManager::storeMacros(FAttributes* attributes) const {
    GCommandCategory* macros = findCategory(GMacroCommand::kCategory);
    if (!attributes || !areMacrosEnabled() || !macros) return false;
    for (GCommand* command : macros->getCommands()) {
        if (!*command->getName() || !command->isTypeOf(GMacroCommand::kClassName)) continue;
        const auto* macro = static_cast<const GMacroCommand*>(command);
        FAttributes* stored = new FAttributes;
        stored->setString("Name", macro->getName());
        for (int32 i = 0; i < macro->getStepCount(); ++i) {
            FAttributes* step = new FAttributes;
            step->setString("Category", macro->getStepAt(i)->getCategory());
            step->setString("Name", macro->getStepAt(i)->getName());
            stored->queueAttributes("Commands", step);
        }
        attributes->queueAttributes("Macros", stored);
    }
    return true;
}

void GCommandManager::restoreMacros(FAttributes* attributes) {
    if (!attributes || !areMacrosEnabled()) return;
    std::vector<std::pair<GMacroCommand*, FAttributes*>> restored;
    while (FAttributes* stored = attributes->unqueueAttributes("Macros")) {
        if (const char* name = stored->getString("Name"))
            restored.emplace_back(new GMacroCommand(name, nullptr), stored);
        else
            stored->release();
    }
    if (restored.empty()) return;
    if (!findCategory(GMacroCommand::kCategory)) addCategory(GMacroCommand::kCategory);
    GCommandCategory* category = findCategory(GMacroCommand::kCategory);
    for (auto& [macro, stored] : restored) {
        if (GCommand* replaced = category->findCommand(macro->getName())) {
            category->detachCommand(replaced);
            dropFromMacros(replaced);
            replaced->release();
        }
        category->addCommand(macro);
        while (FAttributes* step = stored->unqueueAttributes("Commands")) {
            const char* stepCategory = step->getString("Category");
            const char* stepName = step->getString("Name");
            if (GMacroCommand::isAllowedAsStep(stepCategory, stepName))
                if (GCommand* command = findCommand(stepCategory, stepName)) macro->addStep(command);
            step->release();
        }
        stored->release();
    }
}

void GCommandManager::dropFromMacros(GCommand* command) {
    GCommandCategory* macros = findCategory(GMacroCommand::kCategory);
    if (!macros) return;
    for (GCommand* candidate : macros->getCommands())
        if (candidate->isTypeOf(GMacroCommand::kClassName))
            while (static_cast<GMacroCommand*>(candidate)->removeStep(command)) {
            }
}
