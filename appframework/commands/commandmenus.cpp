// The command manager's menus: shortcuts of the items aimed at commands, and
// the menus that list the macros.
#include "commands/gcommandmanager.h"

#include "commands/gmacrocommand.h"
#include "services/translatedtext.h"
#include "values/ucontroller.h"
#include "windows/ucommandmenuitem.h"
#include "windows/umenu.h"
#include "windows/umenubar.h"

#include <algorithm>
#include <cctype>

namespace {

TranslatedText kMacros{"Macros"};

// Menus shortcuts show capital letters.
UKeyCode shownKey(UKeyCode key) {
    if (std::islower(key.character)) key.character = uint8(std::toupper(key.character));
    return key;
}

GCommand* commandOf(const UMenuItem* item) {
    CmObject* target = item->getTarget();
    return target && target->isTypeOf("GCommand") ? static_cast<GCommand*>(target) : nullptr;
}

}  // namespace

std::vector<UMenuItem*> GCommandManager::collectMenuItems() {
    std::vector<UMenuItem*> found;
    UMenuBar* bar = UController::instance ? UController::instance->getMenuBar() : nullptr;
    if (!bar) return found;
    std::vector<UMenu*> work;
    for (int32 i = 0; i < bar->countMenus(); ++i) work.push_back(bar->getMenu(i));
    for (size_t next = 0; next < work.size(); ++next)
        for (int32 i = 0; i < work[next]->countItems(); ++i) {
            UMenuItem* item = work[next]->getItem(i);
            if (UMenu* submenu = item->getSubMenu())
                work.push_back(submenu);
            else
                found.push_back(item);
        }
    return found;
}

bool GCommandManager::getMenuShortcut(const char* category, const char* name, UKeyCode& out) const {
    std::vector<GKeyCommand*> keys = getKeyCommands(category, name);
    if (keys.empty()) return false;
    out = shownKey(keys.front()->getKey());
    return true;
}

void GCommandManager::refreshMenuShortcuts() {
    for (UMenuItem* item : collectMenuItems()) {
        const GCommand* command = commandOf(item);
        if (!command) continue;
        UKeyCode key;
        getMenuShortcut(command->getCategory(), command->getName(), key);
        item->setKey(key);
    }
}

void GCommandManager::updateMenuShortcut(const GCommand* command, const UKeyCode& key) {
    if (!command) return;
    for (UMenuItem* item : collectMenuItems())
        if (item->getTarget() == command) item->setKey(shownKey(key));
}

void GCommandManager::showFirstKeysInMenus() {
    const GKeyCommand* previous = nullptr;
    for (const GKeyCommand* entry : keyTable.getEntries()) {
        const bool first = !previous || !commandNamesEqual(previous->getCategory(), entry->getCategory()) ||
                           !commandNamesEqual(previous->getName(), entry->getName());
        if (first) updateMenuShortcut(findCommand(entry->getCategory(), entry->getName()), entry->getKey());
        previous = entry;
    }
}

UMenu* GCommandManager::createMacroMenu() {
    auto* menu = new UMenu(TranslatedText::get(kMacros), UMenuItem::kMnemonicFixed);
    macroMenus.push_back(menu);
    fillMacroMenu(menu);
    return menu;
}

void GCommandManager::fillMacroMenu(UMenu* menu) {
    if (!menu) return;
    menu->removeAllItems();
    GCommandCategory* macros = areMacrosEnabled() ? findCategory(GMacroCommand::kCategory) : nullptr;
    if (!macros) return;
    for (GCommand* macro : macros->getCommands()) {
        UCommandMenuItem* item = menu->appendItem(macro->getTitle(), -1, macro, nullptr, 0);
        UKeyCode key;
        if (item && getMenuShortcut(macro->getCategory(), macro->getName(), key)) item->setKey(key);
    }
}

void GCommandManager::updateMacroMenus() {
    for (UMenu* menu : macroMenus) fillMacroMenu(menu);
}

bool GCommandManager::removeMacroMenu(UMenu* menu) { return std::erase(macroMenus, menu) > 0; }
