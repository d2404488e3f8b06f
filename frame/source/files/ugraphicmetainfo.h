// UGraphicMetaInfo, what is known about a picture besides its pixels: items
// keyed by 32-bit identifiers. The graphic file handlers fill it while they
// read; the picture's description (UGraphicFormat) is the item under
// kFormatKey, and handlers may keep further items of their own.
#pragma once

#include "base/fattributelist.h"

class UGraphicMetaInfo : public CmObject, public FAttributeList<FIntIDAttribute, uint32, CmOrderedArray> {
    CM_DECLARE_CLASS_NO_RECORD(UGraphicMetaInfo, CmObject)

public:
    // 'GFmt': the picture's UGraphicFormat.
    static constexpr uint32 kFormatKey = 0x47466D74;

    UGraphicMetaInfo() = default;
    // A copy has copies of the items.
    UGraphicMetaInfo(const UGraphicMetaInfo& other) = default;
};
