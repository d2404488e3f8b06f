// FModuleBase: the load protocol of plug-in bundles and the use count that
// keeps them loaded.
#include "services/fmodulebase.h"

#include "files/fnpath.h"
#include "platform/modules/bundle.h"
#include "services/ipluginfactory.h"

CM_DEFINE_CLASS(FModuleBase)

FModuleBase::FModuleBase(FPath* path) : path(path ? path->clone() : nullptr) {}

FModuleBase::FModuleBase(const FModuleBase& other)
    : CmObject(other), path(other.path ? other.path->clone() : nullptr), moduleFlags(other.moduleFlags) {}

FModuleBase::~FModuleBase() {
    unload();
    if (path) path->release();
}

bool FModuleBase::isEqual(const CmObject* other) const {
    if (!other || !other->isTypeOf(kClassName)) return CmObject::isEqual(other);
    const FPath* otherPath = static_cast<const FModuleBase*>(other)->path;
    return path && otherPath && path->isEqual(otherPath);
}

int32 FModuleBase::addUse() { return ++useCount; }

int32 FModuleBase::releaseUse() {
    // Never below 0: a release without a use must not let later users go uncounted.
    useCount = useCount > 0 ? useCount - 1 : 0;
    if (useCount > 0) return useCount;
    if ((moduleFlags & kResident) == 0) unload();
    return 0;
}

void FModuleBase::getName(Orvanta::String& out) const {
    out.assign("");
    if (path) path->getNameWithoutExtension(out, false);
}

bool FModuleBase::load() {
    if (!path || !path->isTypeOf(FNPath::kClassName) || !loadBundle()) {
        unload();
        return false;
    }
    if (loadFactory()) return true;
    unload();
    return false;
}

// Loads the code and runs its entry; a bundle without entry is closed again.
bool FModuleBase::loadBundle() {
    if (bundle) return true;
    Orvanta::String folder;
    path->getFullPath(folder);
    std::shared_ptr<plat::modules::Bundle> opened = plat::modules::Bundle::open(folder.text());
    if (!opened || !opened->loadCode()) return false;
    auto entry = reinterpret_cast<Orvanta::BundleEntryFunction>(opened->symbol(Orvanta::kBundleEntryName));
    if (!entry) return false;
    bundle = std::move(opened);
    entry(bundle.get());
    return true;
}

void FModuleBase::unload() {
    if (!bundle) return;
    releaseFactory();
    if (auto exit = reinterpret_cast<Orvanta::BundleExitFunction>(getFunction(Orvanta::kBundleExitName))) exit();
    bundle->unloadCode();
    bundle.reset();
    useCount = 0;
}

void* FModuleBase::getFunction(const char* name) const { return bundle ? bundle->symbol(name) : nullptr; }
