#include "services/ipreferencemanager.h"

namespace {

IPreferenceManager* gManager = nullptr;

}  // namespace

IPreferenceManager* IPreferenceManager::get() { return gManager; }

IPreferenceManager* IPreferenceManager::set(IPreferenceManager* manager) {
    IPreferenceManager* previous = gManager;
    gManager = manager;
    return previous;
}
