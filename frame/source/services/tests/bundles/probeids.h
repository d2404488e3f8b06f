// The class identifiers of the test bundles, shared by the bundles and the tests.
#pragma once

#include "base/fuid.h"

namespace probe {

inline constexpr Orvanta::FUID kEffectId{0x50524F42, 0x45000000, 0x00000000, 0x00000001};
inline constexpr Orvanta::FUID kToolId{0x50524F42, 0x45000000, 0x00000000, 0x00000002};
inline constexpr Orvanta::FUID kTwinToolId{0x50524F42, 0x45000000, 0x00000000, 0x00000003};
inline constexpr Orvanta::FUID kResidentToolId{0x50524F42, 0x45000000, 0x00000000, 0x00000004};
inline constexpr Orvanta::FUID kDiscardableToolId{0x50524F42, 0x45000000, 0x00000000, 0x00000005};
inline constexpr Orvanta::FUID kNoEntryToolId{0x50524F42, 0x45000000, 0x00000000, 0x00000006};

// The environment variable naming the file the bundles log their calls to.
inline constexpr const char* kLogVariable = "LUMORA_PROBE_LOG";
// The key under which the effect keeps its state (4 bytes).
inline constexpr const char* kGainKey = "Gain";
inline constexpr int32 kInitialGain = 7;

}  // namespace probe
