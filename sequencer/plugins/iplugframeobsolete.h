// The frame interface an older-style plug-in editor is given by the view
// that hosts it. So far only its reference entries are reached.
#pragma once

#include "base/funknown.h"

namespace Orvanta {

class IPlugFrameObsolete : public FUnknown {
protected:
    ~IPlugFrameObsolete() = default;
};

}  // namespace Orvanta
