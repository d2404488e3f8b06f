// USkinColor, a colour named rather than fixed: the current look scheme's
// colour of that name, else a default, looked up again at every skin change.
#pragma once

#include "base/fstring.h"
#include "description/iskindependent.h"
#include "drawing/ucolor.h"

class USkinColor : public UColor, public ISkinDependent {
    CM_DECLARE_CLASS_NO_RECORD(USkinColor, UColor)

public:
    USkinColor(const char* name, const UColor& defaultColor);
    USkinColor(const char* name, int32 standardIndex);
    USkinColor(const USkinColor& other) = default;

    // The scheme's colour of the name, else the default.
    virtual void resolve();
    void skinChanged() override { resolve(); }
    const char* getName() const { return name.text(); }

private:
    FString name;
    uint32 defaultRGB = 0;
};
