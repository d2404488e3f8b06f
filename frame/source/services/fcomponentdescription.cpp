// FComponentDescription: ordering, identity and creation of built-in components.
#include "services/fcomponentdescription.h"

#include "files/fnpath.h"
#include "platform/modules/bundle.h"

namespace {

int32 gLastUniqueId = 0;

int32 sign(int32 value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

}  // namespace

FComponentDescription::FComponentDescription(const char* category, const char* name, int32 cardinality,
                                             CreateFunction create, const Orvanta::FUID* classID)
    : createFunction(create), cardinality(cardinality), name(name), category(category),
      classID(classID ? *classID : Orvanta::FUID()) {}

int32 FComponentDescription::compare(const CmObject* other) const {
    if (!other || !other->isTypeOf(kClassName)) return CmObject::compare(other);
    const auto* description = static_cast<const FComponentDescription*>(other);
    const int32 byCategory = category.compare(description->category, 0);
    return sign(byCategory != 0 ? byCategory : name.compare(description->name, 0));
}

const char* FComponentDescription::getFileName() const {
    const FPath* path = getPath();
    return path ? path->getName().text() : "";
}

// One path object, rebuilt on every call as the callers expect.
const FPath* FComponentDescription::getPath() const {
    static FNPath program;
    program.setNativePath(plat::modules::executablePath().c_str());
    return &program;
}

CmObject* FComponentDescription::createInstance(CmObject* context) {
    return available && createFunction ? createFunction(context, this) : nullptr;
}

int32 FComponentDescription::getUniqueId() {
    if (uniqueId < 0) uniqueId = ++gLastUniqueId;
    return uniqueId;
}
