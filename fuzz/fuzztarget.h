// One fuzz target per reader of outside data. A target file defines its
// seeds, written by the project's own writers, and the function that feeds
// one input to the reader:
//
//     LUMORA_FUZZ_SEEDS(base64) { return {"aGVsbG8="}; }
//     LUMORA_FUZZ_TARGET(base64) { ...data, size...; return 0; }
//
// Built for libFuzzer (LUMORA_FUZZ_MAIN), the file becomes the fuzzer's entry
// point; setting LUMORA_FUZZ_WRITE_SEEDS to a folder makes the fuzzer write
// its seeds there and stop. Built for the tests, every target registers
// itself, so that the replay test can run seeds and regression inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

using Seeds = std::vector<std::string>;
using Run = int (*)(const uint8_t* data, size_t size);
using MakeSeeds = Seeds (*)();

struct Target {
    const char* name;
    Run run;
    MakeSeeds seeds;
};

// The targets linked into this program, in no particular order.
const std::vector<Target>& targets();

struct Registration {
    explicit Registration(Target target);
};

// libFuzzer's start: writes the seeds and exits when asked to (see above).
int initialize(const Target& target);

// The input as text, without any zero byte it may hold past its first.
inline std::string text(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    return std::string(bytes.substr(0, bytes.find('\0')));
}

}  // namespace fuzz

#define LUMORA_FUZZ_SEEDS(name) static fuzz::Seeds seeds_##name()

#ifdef LUMORA_FUZZ_MAIN
#define LUMORA_FUZZ_ENTRY(name)                                                                  \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                         \
        return fuzz::initialize({#name, run_##name, seeds_##name});                              \
    }                                                                                            \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return run_##name(data, size); }
#else
#define LUMORA_FUZZ_ENTRY(name) static const fuzz::Registration registration_##name({#name, run_##name, seeds_##name});
#endif

#define LUMORA_FUZZ_TARGET(name)                              \
    static int run_##name(const uint8_t* data, size_t size); \
    LUMORA_FUZZ_ENTRY(name)                                   \
    static int run_##name(const uint8_t* data, size_t size)
