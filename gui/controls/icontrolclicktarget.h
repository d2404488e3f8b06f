// IControlClickTarget, what a value's target implements to take part in
// clicks on the controls bound to that value (the mixer channels do).
#pragma once

#include "base/funknown.h"
#include "services/ivalue.h"

class IControlClickTarget : public Orvanta::FUnknown {
public:
    static constexpr Orvanta::FUID iid{0x4D675C54, 0x8A934D4C, 0xA071DF05, 0x84A61872};

    // [main-thread] modifiers: 1 shift, 2 option, 4 command, 8 control. The
    // result is not used.
    virtual tresult onControlClick(Orvanta::IValue2* value, int32 modifiers) = 0;

protected:
    ~IControlClickTarget() = default;
};
