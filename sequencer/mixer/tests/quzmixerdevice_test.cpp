// The mixer device's start-up and shut-down of the optimised modules, with no
// optional library beside this test program.
#include "audiofiles/audioconverter.h"
#include "curves/optimised/brastel.h"
#include "curves/optimised/intfloatconverter.h"
#include "curves/optimised/quenlow.h"
#include "curves/optimised/zozchannelsplitter.h"
#include "mixer/quzmixerdevice.h"
#include "services/finitializer.h"
#include "services/fpreinitializer.h"
#include "services/fterminator.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(QuzMixerDevice, WithoutLibrariesEveryModuleIsThePortableOne) {
    ASSERT_TRUE(QuzMixerDevice::preInitialize());
    ASSERT_TRUE(QuzMixerDevice::initialize());
    BaseModule* modules[] = {QuzMixerDevice::getIntFloatConverter(), QuzMixerDevice::getBrastel(),
                             QuzMixerDevice::getChannelSplitter(), QuzMixerDevice::getQuenlow()};
    for (BaseModule* module : modules) {
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(module->getImplementationId(), 0);
        EXPECT_EQ(module->getModuleFlags(), 0);
    }
    float samples[4] = {1, 2, 3, 4};
    EXPECT_TRUE(QuzMixerDevice::getBrastel()->exceedsLevel(4, samples, 3.5f));
    EXPECT_EQ(AudioConverter::getIntFloatConverter(), QuzMixerDevice::getIntFloatConverter());

    EXPECT_TRUE(QuzMixerDevice::terminate());
    EXPECT_EQ(AudioConverter::getIntFloatConverter(), nullptr);
    EXPECT_EQ(QuzMixerDevice::getIntFloatConverter(), nullptr);
    EXPECT_EQ(QuzMixerDevice::getBrastel(), nullptr);
    EXPECT_EQ(QuzMixerDevice::getChannelSplitter(), nullptr);
    EXPECT_EQ(QuzMixerDevice::getQuenlow(), nullptr);
    EXPECT_TRUE(QuzMixerDevice::terminate());  // nothing left to release
}

TEST(QuzMixerDevice, RegistersItsStartUpRecordsByName) {
    bool initializer = false, preInitializer = false, terminator = false;
    for (FInitializer* record : FStartupList<FInitializer>::get())
        if (std::strcmp(record->name, "QuzMixerDevice") == 0)
            initializer = record->prerequisite && std::strcmp(record->prerequisite, "PBaiosManager") == 0;
    for (FPreInitializer* record : FStartupList<FPreInitializer>::get())
        preInitializer |= std::strcmp(record->name, "QuzMixerDevice") == 0;
    for (FTerminator* record : FStartupList<FTerminator>::get())
        terminator |= std::strcmp(record->name, "QuzMixerDevice") == 0;
    EXPECT_TRUE(initializer);
    EXPECT_TRUE(preInitializer);
    EXPECT_TRUE(terminator);
}

// The start-up lists run the records in their order; the initialiser runs
// even though the audio driver manager it follows does not exist yet.
TEST(QuzMixerDevice, RunsThroughTheStartUpLists) {
    ASSERT_TRUE(FPreInitializer::runAll());
    ASSERT_TRUE(FInitializer::runAll());
    EXPECT_NE(QuzMixerDevice::getBrastel(), nullptr);
    EXPECT_TRUE(FTerminator::runAll());
    EXPECT_EQ(QuzMixerDevice::getBrastel(), nullptr);
}

}  // namespace
