#include "drawing/tests/recordingdevice.h"
#include "drawing/uscheme.h"

#include <gtest/gtest.h>

TEST(SchemeElements, FieldFramesAreDrawnInsetByTwo) {
    UScheme look;
    const struct {
        int32 kind;
        std::vector<std::string> calls;
    } cases[] = {
        {UScheme::kTextFieldFrame, {"frameRect 12 22 48 38"}},
        {UScheme::kListBoxFrame, {"frameRect 12 22 48 38"}},
        {4, {}},
        {-3, {}},
    };
    for (const auto& c : cases) {
        RecordingDevice device;
        look.drawElement(&device, URect(10, 20, 50, 40), c.kind, 0);
        EXPECT_EQ(device.calls, c.calls) << c.kind;
    }
    RecordingDevice device;
    look.drawFieldFrame(&device, URect(0, 0, 10, 10));
    EXPECT_EQ(device.calls, (std::vector<std::string>{"frameRect 2 2 8 8"}));
    look.drawElement(nullptr, URect(0, 0, 10, 10), UScheme::kTextFieldFrame, 0);
}
