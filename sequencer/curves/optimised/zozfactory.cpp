// ZozFactory: binding an optional library by its two entries.
#include "curves/optimised/zozfactory.h"

#include "services/sharedlibrary.h"

#include <cstdio>
#include <cstring>

ZozFactory::~ZozFactory() { ZozFactory::unload(); }

void ZozFactory::load(const char*) {}

void ZozFactory::unload() {
    if (library) {
        library->close();
        delete library;
    }
    library = nullptr;
    createEntry = nullptr;
}

BaseModule* ZozFactory::create(BaseModule* generic, int32_t) { return generic; }

int32_t ZozFactory::describe(int32_t, char*, int32_t) { return 0; }

void ZozFactory::load(const char* folder, const char* fileName, const char* className, int32_t requiredVersion) {
    unload();
    if (!fileName || !className || std::strlen(className) > size_t(kMaxClassName)) return;
    char checkName[255];
    char createName[255];
    std::snprintf(checkName, sizeof checkName, "Check%s", className);
    std::snprintf(createName, sizeof createName, "Create%s", className);

    char path[kMaxPath + 1];
    const int written = folder ? std::snprintf(path, sizeof path, "%s/%s", folder, fileName)
                               : std::snprintf(path, sizeof path, "%s", fileName);
    if (written < 0 || written > kMaxPath) return;  // a cut path would name another file

    auto* opened = new SharedLibrary(path, true);
    if (!opened->isLoaded()) {
        delete opened;
        return;
    }
    const auto check = reinterpret_cast<ZozCheckEntry>(opened->getSymbol(checkName));
    if (!check || check() != requiredVersion) {
        opened->close();
        delete opened;
        return;
    }
    library = opened;
    createEntry = reinterpret_cast<ZozCreateEntry>(library->getSymbol(createName));
}

BaseModule* ZozFactory::create(const char*, BaseModule* generic, int32_t argument) {
    if (!createEntry) return generic;
    BaseModule* made = createEntry(generic, argument);
    return made ? made : generic;
}

int32_t ZozFactory::describe(const char*, int32_t, char*, int32_t) { return 0; }
