// UFontDesc: comparison and the stored form.
#include "drawing/ufontdesc.h"

#include <cstring>

#include "storage/farchive.h"
#include "storage/fstream.h"

CM_DEFINE_CLASS(UFontDesc)

namespace {
constexpr const char* kOldNotationName = "Orvanta Notation";
constexpr const char* kNotationName = "Orvanta Vizad Legacy";
}  // namespace

UFontDesc::UFontDesc(int32 fontID, const char* name) : UFont(fontID, name, 12, 0, 0, 1.0f), storedName(name) {}

bool UFontDesc::isEqual(const CmObject* other) const {
    if (!other || !other->isTypeOf("UFont")) return false;
    return std::strcmp(getName(), static_cast<const UFont*>(other)->getName()) == 0;
}

int32 UFontDesc::compare(const CmObject* other) const {
    if (!other || !other->isTypeOf("UFont")) return -1;
    return std::strcmp(getName(), static_cast<const UFont*>(other)->getName());
}

bool UFontDesc::read(FArchive* archive) {
    uint32 number = 0;
    FString name;
    if (!UFont::read(archive) || !archive->getStream()->readUInt32(number) || !name.read(*archive)) return true;
    if (name.compare(kOldNotationName) == 0) name = kNotationName;
    storedName = name;
    setFont(int32(number), storedName.text());
    return true;
}

bool UFontDesc::write(FArchive* archive) const {
    UFont::write(archive);
    archive->getStream()->writeUInt32(uint32(getFontID()));
    storedName.write(*archive);
    return true;
}
