// The registry of targets for the replay test, and the seed writer of the
// fuzzers.
#include "fuzztarget.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzz {

namespace {

std::vector<Target>& registry() {
    static std::vector<Target> all;
    return all;
}

}  // namespace

const std::vector<Target>& targets() { return registry(); }

Registration::Registration(Target target) { registry().push_back(target); }

int initialize(const Target& target) {
    // Objects and settings must never reach for a display or the user's files.
    setenv("LUMORA_UI", "headless", 0);
    const char* folder = std::getenv("LUMORA_FUZZ_WRITE_SEEDS");
    if (!folder) return 0;
    std::filesystem::create_directories(folder);
    const Seeds seeds = target.seeds();
    for (size_t i = 0; i < seeds.size(); ++i) {
        const auto path = std::filesystem::path(folder) / ("seed-" + std::to_string(i));
        std::ofstream(path, std::ios::binary).write(seeds[i].data(), std::streamsize(seeds[i].size()));
    }
    std::printf("%s: %zu seeds written to %s\n", target.name, seeds.size(), folder);
    std::exit(0);
}

}  // namespace fuzz
