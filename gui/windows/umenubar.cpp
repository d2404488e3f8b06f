// The menu bar: its menus, its place in the system, commands and keys.
#include "windows/umenubar.h"

#include "base/fmessage.h"
#include "services/translatedtext.h"
#include "values/ucontroller.h"
#include "values/uview.h"
#include "windows/uapplication.h"
#include "windows/ucommandmenuitem.h"
#include "windows/umenu.h"
#include "windows/uplatformmenu.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

TranslatedText kAboutFormat{"About %s..."};
constexpr const char* kAboutSource = "About %s...";
constexpr int32 kFirstEditTag = 8;
constexpr int32 kLastEditTag = 15;

// The conversions of a format, in order ("%s%d" gives "sd"; "%%" none).
std::string conversions(const char* format) {
    std::string found;
    for (const char* c = format; *c; ++c) {
        if (*c != '%') continue;
        ++c;
        while (*c && std::strchr("-+ #0123456789.lhzjt", *c)) ++c;
        if (!*c) break;
        if (*c != '%') found.push_back(*c);
    }
    return found;
}

// "About <name>...": a translation whose conversions differ from the
// source's is not used, since it comes from an outside file.
std::string aboutTitle() {
    const char* translated = TranslatedText::get(kAboutFormat);
    const char* format = conversions(translated) == conversions(kAboutSource) ? translated : kAboutSource;
    const UApplication* application = UApplication::getInstance();
    const std::string name = application ? application->getName() : "";
    std::string title(format);
    const size_t place = title.find("%s");
    title.replace(place, 2, name);
    return title;
}

}  // namespace

UMenuBar::UMenuBar() {
    applicationMenu = new UMenu(UApplication::getInstance() ? UApplication::getInstance()->getName() : "");
    applicationMenu->appendItem(aboutTitle().c_str(), kAboutTag, UApplication::getInstance(), nullptr, 0);
    applicationMenu->appendItem(UCommandMenuItem::kSeparatorTitle, 0, nullptr, nullptr, 0);
    insertMenu(applicationMenu, nullptr);
}

UMenuBar::~UMenuBar() {
    remove();
    for (UMenu* menu : menus) {
        menu->setParent(nullptr);
        menu->release();
    }
}

// ---- menus --------------------------------------------------------------------------------------

bool UMenuBar::insertMenu(UMenu* menu, UMenu* before) {
    const auto place = std::find(menus.begin(), menus.end(), before);
    if (before && place != menus.end() && place != menus.begin())
        menus.insert(place, menu);
    else
        menus.push_back(menu);
    menu->setParent(this);
    if (platformMenu && !menu->isHidden()) showMenu(menu, true);
    return true;
}

bool UMenuBar::removeMenu(UMenu* menu) {
    if (platformMenu) showMenu(menu, false);
    if (std::erase(menus, menu) == 0) return false;
    menu->setParent(nullptr);
    if (menu == helpMenu) helpMenu = nullptr;
    return true;
}

void UMenuBar::setHelpMenu(UMenu* menu) {
    helpMenu = menu;
    menu->setFlags(UMenuItem::kFixedState, true);
    addMenu(menu);
}

UMenu* UMenuBar::getMenu(int32 index) const { return index >= 0 && index < countMenus() ? menus[index] : nullptr; }

UMenu* UMenuBar::findMenuByName(const char* name) const {
    for (UMenu* menu : menus)
        if (name && strcasecmp(menu->getName(), name) == 0) return menu;
    return nullptr;
}

UMenu* UMenuBar::findMenuByPath(const char* path) const {
    std::vector<std::string> pieces;
    std::string piece;
    for (const char* c = path ? path : "";; ++c) {
        if (*c && *c != '/') {
            piece.push_back(*c);
            continue;
        }
        const size_t first = piece.find_first_not_of(" \t");
        if (first != std::string::npos) pieces.push_back(piece.substr(first, piece.find_last_not_of(" \t") - first + 1));
        piece.clear();
        if (!*c) break;
    }
    if (pieces.empty()) return nullptr;
    UMenu* current = findMenuByName(pieces.front().c_str());
    for (size_t index = 1; current && index < pieces.size(); ++index) {
        UMenuItem* item = current->findItemByName(pieces[index].c_str());
        current = item ? item->getSubMenu() : nullptr;
    }
    return current;
}

UMenuItem* UMenuBar::findItem(int32 tag) const {
    for (UMenu* menu : menus)
        if (UMenuItem* item = menu->findItem(tag)) return item;
    return nullptr;
}

// ---- the system ----------------------------------------------------------------------------------

int32 UMenuBar::attachedIndex(const UMenu* menu) const { return attachedIndexIn(menus, menu); }

UMenu* UMenuBar::attachedSuccessor(const UMenu* menu) const {
    auto place = std::find(menus.begin(), menus.end(), menu);
    if (place == menus.end()) return nullptr;
    for (++place; place != menus.end(); ++place)
        if ((*place)->isAttached()) return *place;
    return nullptr;
}

void UMenuBar::install(UWindow* owner) {
    ownerWindow = owner;
    if (!platformMenu) {
        assignMnemonics(std::vector<UMenuItem*>(menus.begin(), menus.end()));
        platformMenu.reset(UPlatformMenu::create(nullptr));
        if (platformMenu)
            for (UMenu* menu : menus) {
                if (menu->isHidden()) continue;
                menu->attachPlatform();
                if (platformMenu->addPlatformItem(menu, attachedIndex(menu), nullptr))
                    menu->setFlags(UMenuItem::kAttached, true);
            }
    }
    installed = true;
}

void UMenuBar::remove() {
    if (platformMenu) {
        for (UMenu* menu : menus) {
            menu->detachPlatform();
            menu->setFlags(UMenuItem::kAttached, false);
        }
        platformMenu.reset();
    }
    installed = false;
}

void UMenuBar::showMenu(UMenu* menu, bool show) {
    if (!platformMenu) return;
    if (show) {
        assignMnemonics(std::vector<UMenuItem*>(menus.begin(), menus.end()));
        menu->attachPlatform();
        if (platformMenu->addPlatformItem(menu, attachedIndex(menu), attachedSuccessor(menu)))
            menu->setFlags(UMenuItem::kAttached, true);
        return;
    }
    if (!menu->isAttached()) return;
    if (platformMenu->removePlatformItem(menu, attachedIndex(menu))) menu->setFlags(UMenuItem::kAttached, false);
    menu->detachPlatform();
}

void UMenuBar::setModal(bool state) {
    if (modal == state) return;
    modal = state;
    for (UMenu* menu : menus) menu->setFlags(UMenuItem::kModalLocked, state);
    if (!state)
        for (UMenu* menu : menus) menu->refreshEnabled();
}

bool UMenuBar::onMenuCommand(uint32 commandId) {
    if (!installed) return false;
    UMenuItem* item = nullptr;
    for (UMenu* menu : menus)
        if ((item = menu->findItemByCommandId(commandId))) break;
    if (!item) return false;
    const int32 tag = item->getTag();
    UView* focus = UController::instance ? UController::instance->getFocusView() : nullptr;
    if (focus && tag >= kFirstEditTag && tag <= kLastEditTag) {
        FMessage message("MenuSelect");
        message.putInt("Tag", tag);
        if (focus->receiveMessage(&message) != 0) return true;
    }
    item->select();
    return true;
}

bool UMenuBar::handleKey(const UKeyCode& key) {
    return std::any_of(menus.begin(), menus.end(), [&key](UMenu* menu) { return menu->handleKey(key); });
}

bool UMenuBar::tidyAll() {
    for (UMenu* menu : menus)
        if (!menu->hasFlag(UMenuItem::kNoTidy)) menu->tidy();
    return true;
}

void UMenuBar::update() {
    tidyAll();
    updatePending = false;
}
