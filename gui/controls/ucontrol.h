// UControl, the base of all controls. So far it holds what views need of a
// control: enabling a tree reaches controls through their own setEnabled.
#pragma once

#include "values/uview.h"

class UControl : public UView {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UControl, UView)

public:
    UControl() = default;
    explicit UControl(const URect& frame) : UView(frame, nullptr) {}
};
