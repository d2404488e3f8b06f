#include "commands/gmodel.h"

#include "base/fattributes.h"
#include "storage/farchive.h"

CM_DEFINE_CLASS(GModel)

CmObject* GModel::createEditor(int32) { return nullptr; }

bool GModel::storeAttributes(FAttributes* attributes) const {
    return attributes && attributes->setString(kNameKey, name);
}

bool GModel::restoreAttributes(FAttributes* attributes) {
    if (!attributes) return false;
    Orvanta::String stored;
    if (!attributes->getString(kNameKey, stored)) return false;
    name.assign(stored);
    return true;
}

bool GModel::write(FArchive* archive) const { return archive && name.write(*archive); }

bool GModel::read(FArchive* archive) {
    if (!archive) return false;
    FString stored;
    if (!stored.read(*archive)) return false;
    name.assign(stored);
    return true;
}
