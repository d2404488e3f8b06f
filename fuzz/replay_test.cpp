// Every fuzz target, run as an ordinary test over its seeds and over the
// inputs kept in fuzz/regression/<target>/: each once made a reader crash,
// leak or misbehave, and the sanitizers of the test build watch them still.
#include "fuzztarget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

// As under libFuzzer, an allocation beyond 2 GiB is a finding, not a wait.
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=2048"; }

namespace {

std::vector<std::string> targetNames() {
    std::vector<std::string> names;
    for (const fuzz::Target& target : fuzz::targets()) names.emplace_back(target.name);
    std::sort(names.begin(), names.end());
    return names;
}

const fuzz::Target& targetNamed(const std::string& name) {
    const auto& all = fuzz::targets();
    return *std::find_if(all.begin(), all.end(), [&](const fuzz::Target& t) { return name == t.name; });
}

std::string contents(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

int runOn(const fuzz::Target& target, const std::string& bytes) {
    return target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

class FuzzReplay : public testing::TestWithParam<std::string> {};

TEST_P(FuzzReplay, SeedsReadWithoutFault) {
    const fuzz::Target& target = targetNamed(GetParam());
    const fuzz::Seeds seeds = target.seeds();
    EXPECT_FALSE(seeds.empty());
    for (const std::string& seed : seeds) EXPECT_EQ(runOn(target, seed), 0);
}

TEST_P(FuzzReplay, RegressionInputsReadWithoutFault) {
    const fuzz::Target& target = targetNamed(GetParam());
    const std::filesystem::path folder = std::filesystem::path(LUMORA_FUZZ_REGRESSION_DIR) / GetParam();
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no regression inputs";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(runOn(target, contents(entry.path())), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(targetNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
