// The console as other components (the script engine, plug-ins) see it: text
// written from any thread appears on the console in the host's main loop, in
// the order it was written.
#pragma once

#include "base/funknown.h"

namespace Orvanta {

class IConsole : public FUnknown {
public:
    static constexpr FUID iid{0xD2AA03D2, 0x38EA4B55, 0x92271884, 0x71F765D7};

    // [any-thread] Queues the text for the main loop; 0.
    virtual tresult write(const char* text) = 0;

protected:
    ~IConsole() = default;
};

}  // namespace Orvanta
