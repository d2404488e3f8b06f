#include "preferences/gpreferencemanager.h"

#include "base/cmcontainer.h"
#include "base/fattributes.h"
#include "base/fmessage.h"
#include "commands/gaction.h"
#include "commands/gcommand.h"
#include "commands/gcommandmanager.h"
#include "preferences/gpreference.h"
#include "preferences/gpreferencevalue.h"
#include "services/fdefaultpool.h"
#include "services/uvalue.h"
#include "services/utranslator.h"
#include "trees/gtree.h"
#include "trees/gtreeentry.h"
#include "trees/gtreeiterator.h"

#include <string>
#include <vector>

CM_DEFINE_ABSTRACT_CLASS(GPreferenceManager)

namespace {

GPreferenceManager* theManager = nullptr;
GPreferenceManager::MessageHook messageHook = nullptr;
GPreferenceManager::EditorHook editorHook = nullptr;

const bool defaultsHooks = [] {
    FDefaultPool::addLoadHook([] {
        if (theManager) theManager->loadAllFromDefaults();
    });
    FDefaultPool::addSaveHook([] {
        if (theManager) theManager->storeAllToDefaults();
    });
    return true;
}();

// The name an entry is found by: its preference's name, else its own title.
const char* titleOf(const GTreeEntry& entry) {
    if (CmObject* object = entry.getObject()) {
        auto* model = dynamic_cast<GModel*>(object);
        return model ? model->getName().text() : nullptr;
    }
    return entry.getName();
}

// The key a translated text was made from; the text itself when it has none.
std::string sourceOf(const char* text) {
    const char* key = UTranslator::instance().untranslate(text);
    return key && *key ? key : text;
}

// The translation of format with its one "%s" replaced by argument; the
// source text is used when the translation has other conversions.
std::string formatMessage(const char* format, const char* argument) {
    auto takesOneText = [](const std::string& text) {
        const size_t at = text.find('%');
        return at != std::string::npos && text.compare(at, 2, "%s") == 0 && text.find('%', at + 2) == std::string::npos;
    };
    std::string text = UTranslator::instance().translate(format);
    if (!takesOneText(text)) text = format;
    text.replace(text.find("%s"), 2, argument);
    return text;
}

void showMessage(std::string text) {
    if (text.size() > size_t(GPreferenceManager::kMaxMessageLength)) text.resize(GPreferenceManager::kMaxMessageLength);
    if (messageHook) messageHook(text.c_str(), GPreferenceManager::kMessageMilliseconds);
}

}  // namespace

void GPreferenceManager::setMessageHook(MessageHook hook) { messageHook = hook; }

void GPreferenceManager::setEditorHook(EditorHook hook) { editorHook = hook; }

GPreferenceManager::GPreferenceManager()
    : tree(new GTree(kRootTitle, nullptr, GTree::kTakeObjects | GTree::kSortNew)) {
    if (!theManager) theManager = this;
}

GPreferenceManager::~GPreferenceManager() {
    if (theManager == this) theManager = nullptr;
    tree->release();
}

GPreferenceManager* GPreferenceManager::getInstance() { return theManager; }

template <typename Visit>
void GPreferenceManager::forEachPreference(Visit visit) const {
    GTreeIterator each(tree, GTreeIterator::kDescend | GTreeIterator::kObjectsOnly);
    while (GTreeEntry* entry = each.next())
        if (auto* preference = dynamic_cast<GPreference*>(entry->getObject()))
            if (!visit(*preference)) return;
}

GTreeEntry* GPreferenceManager::findChild(GTreeEntry* parent, const char* name) const {
    for (GTreeEntry* child = parent->firstChild(); child; child = child->nextSibling()) {
        const char* title = titleOf(*child);
        if (title && std::string_view(title) == name) return child;
    }
    return nullptr;
}

GTreeEntry* GPreferenceManager::findFolder(const char* const* path, bool create) {
    GTreeEntry* current = tree->getRoot();
    for (; path && *path && current; ++path) {
        GTreeEntry* child = findChild(current, *path);
        if (!child && create) child = tree->insertTitled(current, *path, -1);
        current = child;
    }
    return current;
}

CmObject* GPreferenceManager::findPreference(const char* const* path) const {
    if (!path || !*path) return nullptr;
    GTreeEntry* current = tree->getRoot();
    for (; *path && current; ++path) current = findChild(current, *path);
    return current ? current->getObject() : nullptr;
}

bool GPreferenceManager::collectPreferences(const char* const* path, CmContainer& container) const {
    GTreeEntry* folder = const_cast<GPreferenceManager*>(this)->findFolder(path, false);
    if (!folder) return false;
    for (GTreeEntry* child = folder->firstChild(); child; child = child->nextSibling())
        if (CmObject* object = child->getObject()) container.add(object);
    return container.size() > 0;
}

bool GPreferenceManager::addPreference(GPreference* preference, const char* const* path, const char* sortKey) {
    if (!preference) return false;
    GTreeEntry* folder = findFolder(path, true);
    if (!folder) {
        preference->release();
        return false;
    }
    auto* value = dynamic_cast<GPreferenceValue*>(preference);
    if (commandsEnabled && value &&
        (value->getKind() == GPreferenceValue::kToggle || value->getKind() == GPreferenceValue::kChoice))
        registerCommand(*value, *folder);
    // The entry owns the preference from here on, and releases it when it cannot be inserted.
    GTreeEntry* entry = tree->insert(folder, preference, preference->getName().text(), -1);
    if (!entry) return false;
    if (preference->isItem()) entry->setFlag(GTreeEntry::kFolder, false);
    if (sortKey) preference->setSortKey(sortKey);
    return true;
}

void GPreferenceManager::registerCommand(GPreferenceValue& preference, GTreeEntry& folder) {
    const char* folderTitle = titleOf(folder);
    if (!folderTitle) folderTitle = "";
    const char* name = preference.getName().text();
    const std::string commandName = sourceOf(folderTitle) + " - " + sourceOf(name);
    preference.setCommandName(commandName.c_str());
    const std::string title = std::string(folderTitle) + " - " + name;
    GCommandManager::instance().getCommand(kCommandCategory, commandName.c_str(), title.c_str());
}

// ---- defaults and presets --------------------------------------------------------------

void GPreferenceManager::loadAllFromDefaults() {
    forEachPreference([](GPreference& preference) {
        preference.loadFromDefaults();
        return true;
    });
}

void GPreferenceManager::storeAllToDefaults() {
    forEachPreference([](GPreference& preference) {
        preference.storeToDefaults();
        return true;
    });
}

namespace {

void storePreset(FAttributes& attributes, const CmObject* object) {
    auto* preference = dynamic_cast<const GPreference*>(object);
    Orvanta::String key;
    if (preference && preference->getStorageKey(key)) attributes.storeObjectAttributes(key.text(), preference);
}

}  // namespace

bool GPreferenceManager::storeAttributes(FAttributes* attributes) const {
    if (!attributes) return false;
    if (!storeMarkedOnly) {
        forEachPreference([attributes](GPreference& preference) {
            storePreset(*attributes, &preference);
            return true;
        });
        return true;
    }
    GTreeIterator each(tree, GTreeIterator::kDescend);
    while (GTreeEntry* entry = each.next()) {
        if (!entry->hasFlag(GTreeEntry::kFolder) || !entry->hasFlag(GTreeEntry::kMarked)) continue;
        if (entry->getObject()) {
            storePreset(*attributes, entry->getObject());
            continue;
        }
        for (GTreeEntry* child = entry->firstChild(); child; child = child->nextSibling())
            storePreset(*attributes, child->getObject());
    }
    return true;
}

bool GPreferenceManager::restoreAttributes(FAttributes* attributes) {
    if (!attributes) return false;
    forEachPreference([attributes](GPreference& preference) {
        Orvanta::String key;
        if (!preference.getStorageKey(key) || !attributes->contains(key.text())) return true;
        attributes->restoreObjectAttributes(key.text(), &preference);
        preference.setShown(true);
        return true;
    });
    return true;
}

// ---- commands -------------------------------------------------------------------------

int32 GPreferenceManager::receiveMessage(FMessage* message) {
    if (!message) return 0;
    const bool check = message->hasId(GAction::kCanInterpret);
    if (!check && !message->hasId(GAction::kInterpret)) return 0;
    auto* action = dynamic_cast<GAction*>(message->getCmObject("Action"));
    if (!action || !commandNamesEqual(action->getCategory().text(), kCommandCategory)) return 0;
    if (check) return 1;
    return interpret(action->getName().text(), action->getTitle().text());
}

int32 GPreferenceManager::interpret(const char* name, const char* title) {
    GPreferenceValue* target = nullptr;
    forEachPreference([&](GPreference& preference) {
        auto* value = dynamic_cast<GPreferenceValue*>(&preference);
        if (value && !value->getCommandName().isEmpty() && std::string_view(value->getCommandName().text()) == name) target = value;
        return target == nullptr;
    });
    if (!target) {
        showMessage(formatMessage("Changed: %s", title));
        return 0;
    }
    const int32 state = target->step();
    if (state < 0) return 1;
    if (target->getKind() == GPreferenceValue::kToggle) {
        showMessage(formatMessage(state ? "Activated: %s" : "Deactivated: %s", title));
        return 1;
    }
    Orvanta::String choice;
    target->getValue()->getString(choice);
    showMessage(std::string(title) + ": " + choice.text());
    return 1;
}

// ---- the editor -------------------------------------------------------------------------

int32 GPreferenceManager::findPageIndex(const char* pageName) const {
    if (!pageName || !*pageName) return -1;
    int32 index = 0;
    GTreeIterator each(tree, GTreeIterator::kDescend);
    while (GTreeEntry* entry = each.next()) {
        if (entry == tree->getRoot() || !entry->isBranch()) continue;
        std::vector<const char*> titles;
        for (const GTreeEntry* at = entry; at && at != tree->getRoot(); at = at->getParentEntry())
            titles.push_back(titleOf(*at) ? titleOf(*at) : "");
        std::string path;
        for (auto title = titles.rbegin(); title != titles.rend(); ++title)
        {
            if (title != titles.rbegin()) path += '-';
            path += *title;
        }
        if (commandNamesEqual(path.c_str(), pageName)) return index;
        ++index;
    }
    return -1;
}

void GPreferenceManager::openEditor(const char* pageName) {
    if (editorHook) editorHook(tree, findPageIndex(pageName));
}
