// UFontDesc, one entry of the font table: a font that keeps its name as a
// stored string of its own, compares by name and goes into archives as the
// platform font number and that name.
#pragma once

#include "drawing/ufont.h"

class UFontDesc : public UFont {
    CM_DECLARE_CLASS(UFontDesc, UFont)

public:
    UFontDesc() = default;
    // Size 12, style 0, text mode 0, scale 1.0.
    UFontDesc(int32 fontID, const char* name);
    UFontDesc(const UFontDesc& other) = default;
    UFontDesc& operator=(const UFontDesc& other) = default;

    const char* getStoredName() const { return storedName.text(); }

    // Equal to another font of the same name, byte for byte.
    bool isEqual(const CmObject* other) const override;
    // −1 for an object that is not a font, else the byte order of the names.
    int32 compare(const CmObject* other) const override;

    // uint32 font number, then the name. The old name of the legacy notation
    // font is renamed on reading.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;

private:
    FString storedName;
};
