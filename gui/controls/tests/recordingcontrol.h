// A control that writes down its redraws and its enabled look.
#pragma once

#include "controls/ucontrol.h"

#include <vector>

class RecordingControl : public UControl {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(RecordingControl, UControl)

public:
    using UControl::UControl;

    bool redrawRect(const URect& rect) override {
        redraws.push_back(rect);
        return true;
    }
    bool looksDisabled() const { return (getFlags() & kDisabled) != 0; }

    std::vector<URect> redraws;
};
