// The two entries of the primitives library. CheckBrastel looks at the
// processor once and remembers what it found; CreateBrastel picks the
// variant from that, so it answers null until CheckBrastel has run.
//
// Debug builds honour LUMORA_BRASTEL_MASK_SSE3 (any value but "0"), so that
// tests can reach the SSE-only variant on a processor with SSE3.
#include "brastelprescott.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

bool haveSse = false;
bool haveSse3 = false;

bool sse3Masked() {
#ifndef NDEBUG
    const char* mask = std::getenv("LUMORA_BRASTEL_MASK_SSE3");
    return mask && *mask && std::strcmp(mask, "0") != 0;
#else
    return false;
#endif
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int32_t CheckBrastel() {
    __builtin_cpu_init();
    haveSse = __builtin_cpu_supports("sse");
    haveSse3 = haveSse && __builtin_cpu_supports("sse3") && !sse3Masked();
    return haveSse ? 3 : 0;
}

__attribute__((visibility("default"))) BaseModule* CreateBrastel(BaseModule* generic, int32_t /*argument*/) {
    Brastel* portable = static_cast<Brastel*>(generic);
    if (!portable) return nullptr;
    if (haveSse3) return new (std::nothrow) BrastelPrescott(portable);
    if (haveSse) return new (std::nothrow) BrastelPIII(portable);
    return nullptr;
}
}
