// The built library, placed beside this test program, through the host's own
// loading path: the factory binds it and its module follows the processor.
#include "brastelvariants.h"
#include "curves/optimised/zozfactory.h"
#include "mixer/quzmixerdevice.h"
#include "platform/modules/bundle.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

int32_t expectedLevel() { return __builtin_cpu_supports("sse3") ? 2 : 1; }

std::string besideExecutable(const char* name) {
    const std::string executable = plat::modules::executablePath();
    return executable.substr(0, executable.rfind('/') + 1) + name;
}

TEST(BrastelLibrary, TheFactoryBindsItAndItsModuleFollowsTheProcessor) {
    BrastelFactory factory(nullptr);
    ASSERT_TRUE(factory.isLoaded());
    auto* generic = new BrastelGeneric;
    BrastelPtr module(factory.create(generic, 0));
    ASSERT_NE(module.get(), generic);
    EXPECT_EQ(module->getImplementationId(), expectedLevel());
    EXPECT_EQ(module->getModuleFlags(), 0);
}

TEST(BrastelLibrary, MaskingSse3GivesTheSseVariant) {
    ASSERT_EQ(setenv("LUMORA_BRASTEL_MASK_SSE3", "1", 1), 0);
    BrastelFactory factory(nullptr);
    unsetenv("LUMORA_BRASTEL_MASK_SSE3");
    ASSERT_TRUE(factory.isLoaded());
    BrastelPtr module(factory.create(new BrastelGeneric, 0));
    EXPECT_EQ(module->getImplementationId(), 1);
}

TEST(BrastelLibrary, CreateAnswersNullBeforeCheck) {
    const std::unique_ptr<plat::modules::Library> library =
        plat::modules::Library::open(besideExecutable("Brastel.so"));
    ASSERT_NE(library, nullptr);
    const auto create = reinterpret_cast<ZozCreateEntry>(library->symbol("CreateBrastel"));
    const auto check = reinterpret_cast<ZozCheckEntry>(library->symbol("CheckBrastel"));
    ASSERT_TRUE(create && check);
    BrastelGeneric generic;
    EXPECT_EQ(create(&generic, 0), nullptr);
    EXPECT_EQ(check(), 3);
    EXPECT_EQ(library->symbol("_ZN11BrastelPIII4copyEiPKfPf"), nullptr);  // nothing but the entries
}

TEST(BrastelLibrary, ItsModuleAgreesWithThePortableObjectBitForBit) {
    BrastelFactory factory(nullptr);
    BrastelPtr module(factory.create(new BrastelGeneric, 0));
    BrastelPtr reference(new BrastelGeneric);
    for (int32_t count : {0, 7, 33, 1024}) {
        const std::vector<float> a = randomSamples(count, 1), b = randomSamples(count, 2);
        const float* srcs[] = {a.data(), b.data()};
        std::vector<float> expected = b, actual = b;
        float expectedPeak = 0.1f, actualPeak = 0.1f;
        for (Brastel* m : {reference.get(), module.get()}) {
            std::vector<float>& out = m == module.get() ? actual : expected;
            float& peak = m == module.get() ? actualPeak : expectedPeak;
            m->sumAdd(count, srcs, out.data(), 2, 0.7f);
            m->copyWithGainAndPeak(count, out.data(), out.data(), &peak, -1.5f);
        }
        EXPECT_TRUE(sameBits(expected.data(), actual.data(), count)) << count;
        EXPECT_EQ(expectedPeak, actualPeak) << count;
        EXPECT_EQ(module->exceedsLevel(count, actual.data(), 2.0f), reference->exceedsLevel(count, actual.data(), 2.0f));
    }
}

TEST(BrastelLibrary, TheMixerDeviceStartsWithTheLibrarysPrimitives) {
    ASSERT_TRUE(QuzMixerDevice::preInitialize());
    ASSERT_TRUE(QuzMixerDevice::initialize());
    ASSERT_NE(QuzMixerDevice::getBrastel(), nullptr);
    EXPECT_EQ(QuzMixerDevice::getBrastel()->getImplementationId(), expectedLevel());
    EXPECT_TRUE(QuzMixerDevice::terminate());
    EXPECT_EQ(QuzMixerDevice::getBrastel(), nullptr);
}

}  // namespace
