// UYesNoValue, a two-state value shown as the translated "Yes" or "No".
#pragma once

#include "services/uvalue.h"

class UYesNoValue : public UValue {
    CM_DECLARE_CLASS_NO_RECORD(UYesNoValue, UValue)

public:
    UYesNoValue() = default;
    UYesNoValue(const UYesNoValue& other) = default;

    void getString(Orvanta::String& out) const override;
};
