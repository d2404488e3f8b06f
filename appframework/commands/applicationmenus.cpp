// The application's menus: the standard items bound to commands, the items
// below Revert, and the titles of the Undo and Redo items.
#include "commands/gapplication.h"

#include "commands/gaction.h"
#include "commands/gcommandmanager.h"
#include "services/translatedtext.h"
#include "values/ucontroller.h"
#include "windows/ucommandmenuitem.h"
#include "windows/umenu.h"
#include "windows/umenubar.h"

#include <cstring>

namespace {

TranslatedText kUndo{"Undo"}, kRedo{"Redo"}, kKeyCommandsItem{"Key Commands..."},
    kPreferencesItem{"Preferences..."};

struct Binding {
    int32 tag;
    const char* category;
    const char* name;
};

constexpr Binding kBindings[] = {
    {UApplication::kNewTag, "File", "New"},          {UApplication::kOpenTag, "File", "Open"},
    {UApplication::kCloseTag, "File", "Close"},      {UApplication::kSaveTag, "File", "Save"},
    {UApplication::kSaveAsTag, "File", "Save As"},   {UApplication::kRevertTag, "File", "Revert"},
    {UApplication::kQuitTag, "File", "Quit"},        {UApplication::kUndoTag, "Edit", "Undo"},
    {UApplication::kRedoTag, "Edit", "Redo"},        {UApplication::kCutTag, "Edit", "Cut"},
    {UApplication::kCopyTag, "Edit", "Copy"},        {UApplication::kPasteTag, "Edit", "Paste"},
    {UApplication::kDeleteTag, "Edit", "Delete"},    {UApplication::kSelectAllTag, "Edit", "Select All"},
    {UApplication::kSelectNoneTag, "Edit", "Select None"},
};

// The item with the tag among the menu's own items.
UMenuItem* itemWithTag(const UMenu& menu, int32 tag) {
    for (int32 i = 0; i < menu.countItems(); ++i)
        if (UMenuItem* item = menu.getItem(i); item->getTag() == tag) return item;
    return nullptr;
}

bool titleBegins(const UMenuItem& item, const char* prefix) {
    return std::strncmp(item.getTitle(), prefix, std::strlen(prefix)) == 0;
}

// "Undo <title>" enabled when there is an action, else the plain word, disabled.
void titleItem(UMenuItem& item, const char* word, GAction* action) {
    std::string title = word;
    if (action) title.append(" ").append(action->getTitle().text());
    item.setTitle(title.c_str());
    item.setEnabled(action != nullptr);
}

}  // namespace

UMenuBar* GApplication::createMenuBar() {
    UMenuBar* bar = UApplication::createMenuBar();
    UMenu* file = getFileMenu();
    UMenu* edit = getEditMenu();
    for (const Binding& binding : kBindings)
        bindMenuItem(binding.tag <= kQuitTag ? file : edit, binding.tag, binding.category, binding.name);
    if (UMenuItem* quit = file ? file->findItem(kQuitTag) : nullptr) quit->setName("quit item");
    UMenuItem* revert = file ? file->findItem(kRevertTag) : nullptr;
    if (!revert) return bar;
    const int32 below = file->indexOf(revert) + 1;
    insertCommandItem(file, "File", "Key Commands", TranslatedText::get(kKeyCommandsItem), below);
    if (UMenuItem* preferences =
            insertCommandItem(file, "File", "Preferences", TranslatedText::get(kPreferencesItem), below))
        preferences->setName("preferences item");
    file->insertItemAt(below, UCommandMenuItem::kSeparatorTitle, 0, nullptr, nullptr, 0);
    return bar;
}

UMenuItem* GApplication::insertCommandItem(UMenu* menu, const char* category, const char* name, const char* title,
                                           int32 index) {
    if (!menu) return nullptr;
    GCommand* command = GCommandManager::instance().getCommand(category, name);
    if (!command) return nullptr;
    UMenuItem* item = menu->insertItemAt(index, title ? title : command->getTitle(), 0, nullptr, nullptr, 0);
    assignCommand(item, category, name);
    return item;
}

void GApplication::assignCommand(UMenuItem* item, const char* category, const char* name) {
    GCommandManager& manager = GCommandManager::instance();
    GCommand* command = item ? manager.getCommand(category, name) : nullptr;
    if (!command) return;
    if (item->getTarget() != command) {
        command->incRef();
        item->setTarget(command, true);
    }
    if (!command->isEnabled()) item->setHidden(true);
    UKeyCode key;
    if (manager.getMenuShortcut(category, name, key)) item->setKey(key);
}

UMenuItem* GApplication::bindMenuItem(UMenu* menu, int32 tag, const char* category, const char* name) {
    UMenuItem* item = menu ? menu->findItem(tag) : nullptr;
    if (item) assignCommand(item, category, name);
    return item;
}

bool GApplication::forgetMenu(UMenu* menu) { return GCommandManager::instance().removeMacroMenu(menu); }

void GApplication::updateEditMenus() {
    UController* controller = getController();
    updateUndoRedoItems(controller ? controller->getMenuBar() : nullptr, currentProcessor);
}

void GApplication::updateUndoRedoItems(UMenuBar* bar, GActionProcessorBase* processor) {
    if (!bar || !processor) return;
    const char* undoWord = TranslatedText::get(kUndo);
    const char* redoWord = TranslatedText::get(kRedo);
    UMenuItem* undo = nullptr;
    UMenuItem* redo = nullptr;
    for (int32 i = 0; i < bar->countMenus() && !(undo && redo); ++i) {
        const UMenu& menu = *bar->getMenu(i);
        if (UMenuItem* item = itemWithTag(menu, kUndoTag); !undo && item && titleBegins(*item, undoWord)) undo = item;
        if (UMenuItem* item = itemWithTag(menu, kRedoTag); !redo && item && titleBegins(*item, redoWord)) redo = item;
    }
    const bool locked = processor->isLocked();
    if (undo) titleItem(*undo, undoWord, locked ? nullptr : processor->getLastAction());
    if (redo) titleItem(*redo, redoWord, locked ? nullptr : processor->getNextRedoAction());
}
