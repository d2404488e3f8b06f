// Delegated bitmaps and nine-slice pictures: which part of the delegate
// lands where, stretched or tiled with the phase of the drawn part.
#include "drawing/tests/recordingdevice.h"
#include "drawing/udibitmap.h"
#include "drawing/udynamicbitmap.h"
#include "drawing/uoffscreen.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

// A 30 x 20 picture that records where its parts are drawn.
class RecordedPicture : public UBitmap {
public:
    RecordedPicture() : UBitmap(UPoint(30, 20)) {}
    bool drawOn(UPhysicalDrawDevice*, const URect& source, const URect& dest, int16) override {
        calls.push_back(RecordingDevice::text(source).substr(1) + " ->" + RecordingDevice::text(dest));
        return true;
    }
    Calls calls;
};

// Draws the part source of a nine-slice picture over a recorded one into dest.
Calls drawNineSlice(int32 flags, const URect& source, const URect& dest) {
    auto* picture = new RecordedPicture;
    auto* nineSlice = new UDynamicBitmap(picture, flags, URect(10, 5, 20, 15));
    UDIBitmap pixels(UPoint(120, 40), 32);
    auto* device = new UOffscreen(&pixels);
    nineSlice->drawOn(device, source, dest, UBitmap::kModeCopy);
    Calls calls = picture->calls;
    device->release();
    nineSlice->release();
    picture->release();
    return calls;
}

TEST(NineSlice, CornersKeepTheirSizeAndTheRestStretches) {
    EXPECT_EQ(drawNineSlice(0, URect(0, 0, 30, 20), URect(0, 0, 100, 20)),
              (Calls{"0 0 10 5 -> 0 0 10 5", "10 0 20 5 -> 10 0 90 5", "20 0 30 5 -> 90 0 100 5",
                     "0 5 10 15 -> 0 5 10 15", "10 5 20 15 -> 10 5 90 15", "20 5 30 15 -> 90 5 100 15",
                     "0 15 10 20 -> 0 15 10 20", "10 15 20 20 -> 10 15 90 20", "20 15 30 20 -> 90 15 100 20"}));
}

TEST(NineSlice, ATooShortDestinationLosesTheMiddleRow) {
    EXPECT_EQ(drawNineSlice(0, URect(0, 0, 30, 20), URect(0, 0, 100, 8)),
              (Calls{"0 0 10 3 -> 0 0 10 3", "10 0 20 3 -> 10 0 90 5", "20 0 30 3 -> 90 0 100 3",
                     "0 15 10 20 -> 0 3 10 8", "10 15 20 20 -> 10 3 90 8", "20 15 30 20 -> 90 3 100 8"}));
}

TEST(NineSlice, TiledEdgesRepeatWithTheDrawnPartsPhase) {
    // A 25-pixel band between the corners: tiles of 10, 10 and the first 5 columns.
    const Calls whole = drawNineSlice(UDynamicBitmap::kTileHorizontally, URect(0, 0, 30, 20), URect(0, 0, 45, 20));
    EXPECT_EQ(Calls(whole.begin() + 1, whole.begin() + 4),
              (Calls{"10 0 20 5 -> 10 0 20 5", "10 0 20 5 -> 20 0 30 5", "10 0 15 5 -> 30 0 35 5"}));
    // Drawing from column 13 on: the first tile starts 3 columns into the piece and is 7 wide.
    const Calls shifted = drawNineSlice(UDynamicBitmap::kTileHorizontally, URect(13, 0, 30, 20), URect(0, 0, 45, 20));
    EXPECT_EQ(shifted[0], "13 0 20 5 -> 13 0 20 5");
    EXPECT_EQ(shifted[1], "10 0 20 5 -> 20 0 30 5");
}

TEST(NineSlice, BothFlagsTileTheCentreInColumns) {
    const Calls calls =
        drawNineSlice(UDynamicBitmap::kTileHorizontally | UDynamicBitmap::kTileVertically, URect(0, 0, 30, 20),
                      URect(0, 0, 40, 35));
    // The top row: a corner, two edge tiles, an empty last tile where the
    // band ends on a tile edge, and a corner. Then the left edge downwards:
    // 10, 10 and a 5-row remainder between y 5 and 30.
    EXPECT_EQ(calls[3], "10 0 10 5 -> 30 0 30 5");
    EXPECT_EQ(Calls(calls.begin() + 5, calls.begin() + 8),
              (Calls{"0 5 10 15 -> 0 5 10 15", "0 5 10 15 -> 0 15 10 25", "0 5 10 10 -> 0 25 10 30"}));
    // The centre: columns of 10 and 10, each filled downwards.
    EXPECT_EQ(Calls(calls.begin() + 8, calls.begin() + 14),
              (Calls{"10 5 20 15 -> 10 5 20 15", "10 5 20 15 -> 10 15 20 25", "10 5 20 10 -> 10 25 20 30",
                     "10 5 20 15 -> 20 5 30 15", "10 5 20 15 -> 20 15 30 25", "10 5 20 10 -> 20 25 30 30"}));
}

TEST(DelegatedBitmap, PresentsItsDelegateAndHoldsIt) {
    auto* pixels = new UDIBitmap(UPoint(7, 3), 32);
    auto* shown = new UDelegatedBitmap(pixels);
    EXPECT_EQ(pixels->getRefCount(), 2);
    EXPECT_EQ(shown->getWidth(), 7);
    EXPECT_EQ(shown->getHeight(), 3);
    EXPECT_EQ(shown->getPixels(), pixels->getPixels());
    shown->setTransparentColor(UColor(int32(2)));
    EXPECT_TRUE(pixels->isTransparent());
    EXPECT_TRUE(shown->allocatePixels());
    EXPECT_FALSE(shown->markChanged(UPoint()));
    shown->setDelegate(nullptr);
    EXPECT_EQ(pixels->getRefCount(), 1);
    EXPECT_EQ(shown->getWidth(), 0);
    EXPECT_EQ(shown->getPixels(), nullptr);
    shown->release();
    pixels->release();
}

}  // namespace
