// Modifier-key assignments. The pool registers itself with the controls,
// which sit below this layer and ask for the reset-click keys through it.
#include "editing/geditmodifiers.h"

#include "controls/ucontrol.h"

namespace {

void addControlOption(const char* group, const char* option, int32 defaultKeys) {
    GEditModifierPool& pool = GEditModifierPool::instance();
    GEditModifiers* modifiers = pool.findModifiers(group);
    if (!modifiers) {
        modifiers = new GEditModifiers(group);
        pool.add(modifiers);
    }
    modifiers->addOption(option, defaultKeys);
}

bool findControlKeys(const char* group, const char* option, int32& keys) {
    const GEditModifiers* modifiers = GEditModifierPool::instance().findModifiers(group);
    if (!modifiers) return false;
    keys = modifiers->getModifierKeys(option);
    return true;
}

const bool hooksRegistered = [] {
    UControl::setEditModifierHooks({&addControlOption, &findControlKeys});
    return true;
}();

}  // namespace

const GEditModifiers::Option* GEditModifiers::find(const char* option) const {
    for (const Option& entry : options)
        if (entry.name.compare(option, 0) == 0) return &entry;
    return nullptr;
}

void GEditModifiers::addOption(const char* option, int32 defaultKeys) {
    if (!find(option)) options.push_back({FString(option), defaultKeys});
}

int32 GEditModifiers::getModifierKeys(const char* option) const {
    const Option* entry = find(option);
    return entry ? entry->keys : 0;
}

bool GEditModifiers::setModifierKeys(const char* option, int32 keys) {
    auto* entry = const_cast<Option*>(find(option));
    if (!entry) return false;
    entry->keys = keys;
    return true;
}

GEditModifierPool::~GEditModifierPool() {
    for (GEditModifiers* group : groups) group->decRef();
}

GEditModifierPool& GEditModifierPool::instance() {
    static GEditModifierPool pool;
    return pool;
}

void GEditModifierPool::add(GEditModifiers* group) {
    if (group) groups.push_back(group);
}

GEditModifiers* GEditModifierPool::findModifiers(const char* name) const {
    for (GEditModifiers* group : groups)
        if (group->getName().compare(name, 0) == 0) return group;
    return nullptr;
}
