// UCustomSwitch, a switch whose face a plain function of its creator draws,
// over the frame strip when there is one. Main thread only.
#pragma once

#include "controls/uswitch.h"

class UDrawPort;

class UCustomSwitch : public USwitch {
    CM_DECLARE_CLASS_NO_RECORD(UCustomSwitch, USwitch)

public:
    // The port, the client bounds, whether the pressed look shows, the value.
    using DrawCallback = void (*)(UDrawPort* port, URect* bounds, bool pressed, UValue* value);

    UCustomSwitch() = default;
    UCustomSwitch(const URect& size, UValue* value, DrawCallback callback, int32 style, UBitmap* bitmap);
    // An own two-state value.
    UCustomSwitch(const URect& size, DrawCallback callback, int32 style, UBitmap* bitmap);
    UCustomSwitch(const UCustomSwitch& other) = default;

    bool draw(const URect& update) override;

private:
    DrawCallback drawCallback = nullptr;
};
