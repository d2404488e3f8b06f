#include "application/applicationpreferences.h"
#include "base/cmowned.h"
#include "preferences/gpreference.h"
#include "preferences/gpreferencemanager.h"
#include "trees/gtree.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

std::vector<std::string> registeredNames(const GPreferenceManager& manager) {
    std::vector<std::string> names;
    const int32 count = manager.getTree()->countEntries(0x08 | 0x04);
    for (int32 index = 0; index < count; ++index)
        if (auto* preference = dynamic_cast<GPreference*>(manager.getTree()->objectAt(index, 0x08 | 0x04)))
            names.push_back(preference->getName().text());
    return names;
}

TEST(ApplicationPreferences, TheMaskSelectsWhatIsRegistered) {
    struct Case {
        int32 mask;
        size_t count;
        const char* includes;
        const char* excludes;
    };
    const Case cases[] = {
        {0x008, 2, "Auto Save Interval", "Maximum Backup Files"},
        {0x018, 4, "Maximum Backup Files", "Knob Mode"},
        {0x002, 2, "Live Window Resize", "Maximum Undo"},
        {0x001, 1, "Knob Mode", "Live Window Resize"},
        {0x100, 4, "Usage Profiling Info", "Knob Mode"},
        {-1, 13, "On Startup", nullptr},
    };
    for (const Case& c : cases) {
        CmOwned<GPreferenceManager> manager(new GPreferenceManager);
        applicationpreferences::registerPreferences(c.mask);
        const auto names = registeredNames(*manager);
        EXPECT_EQ(names.size(), c.count) << std::hex << c.mask;
        EXPECT_NE(std::find(names.begin(), names.end(), c.includes), names.end()) << c.includes;
        if (c.excludes) {
            EXPECT_EQ(std::find(names.begin(), names.end(), c.excludes), names.end()) << c.excludes;
        }
    }
}

TEST(ApplicationPreferences, NothingIsRegisteredWithoutAManager) {
    ASSERT_EQ(GPreferenceManager::getInstance(), nullptr);
    applicationpreferences::registerPreferences(-1);
}

}  // namespace
