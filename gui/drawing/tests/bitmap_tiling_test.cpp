// Rows, columns and areas of tiles, fitted bitmaps and margin pictures,
// recorded as the bitmap drawings they make.
#include "drawing/tests/recordingdevice.h"
#include "drawing/ubitmap.h"
#include "drawing/ubitmaptiling.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

// Adds the drawing mode to each bitmap drawing.
class ModeRecorder : public RecordingDevice {
public:
    void drawBitmapAt(const UBitmap& bitmap, const UPoint& p, int32 mode) override {
        RecordingDevice::drawBitmapAt(bitmap, p, mode);
        calls.back() += " mode" + std::to_string(mode);
    }
    void drawBitmap(const UBitmap& bitmap, const URect& source, const URect& destination, int32 mode) override {
        RecordingDevice::drawBitmap(bitmap, source, destination, mode);
        calls.back() += " mode" + std::to_string(mode);
    }
};

TEST(BitmapTiling, RowsColumnsAndAreasDrawOnlyTilesMeetingTheClip) {
    UBitmap ten(UPoint(10, 10));
    const URect everywhere(-1000, -1000, 1000, 1000);
    const struct {
        const char* name;
        void (*tile)(UDrawDevice*, UBitmap*, const URect&, const URect&);
        URect area, clip;
        Calls calls;
    } cases[] = {
        {"row", &tileBitmapRow, URect(0, 0, 25, 10), everywhere,
         {"drawBitmapAt 0 0 mode4", "drawBitmapAt 10 0 mode4", "drawBitmap 20 0 25 10 from 0 0 5 10 mode4"}},
        {"row, clipped", &tileBitmapRow, URect(0, 0, 25, 10), URect(12, 0, 18, 10), {"drawBitmapAt 10 0 mode4"}},
        {"column", &tileBitmapColumn, URect(5, 0, 15, 15), everywhere,
         {"drawBitmapAt 5 0 mode4", "drawBitmap 5 10 15 15 from 0 0 10 5 mode4"}},
        {"area", &tileBitmap, URect(0, 0, 15, 15), everywhere,
         {"drawBitmapAt 0 0 mode4", "drawBitmap 10 0 15 10 from 0 0 5 10 mode4", "drawBitmapAt 0 10 mode4",
          "drawBitmap 10 10 15 15 from 0 0 5 5 mode4"}},
        {"area, clipped below", &tileBitmap, URect(0, 0, 15, 30), URect(0, 0, 15, 9),
         {"drawBitmapAt 0 0 mode4", "drawBitmap 10 0 15 10 from 0 0 5 10 mode4"}},
    };
    for (const auto& c : cases) {
        ModeRecorder device;
        c.tile(&device, &ten, c.area, c.clip);
        EXPECT_EQ(device.calls, c.calls) << c.name;
    }
}

TEST(BitmapTiling, EmptyBitmapsAndNullsDrawNothingAndEnd) {
    UBitmap flat(UPoint(0, 10));
    UBitmap thin(UPoint(10, 0));
    ModeRecorder device;
    tileBitmapRow(&device, &flat, URect(0, 0, 25, 10), URect(0, 0, 25, 10));
    tileBitmapColumn(&device, &thin, URect(0, 0, 25, 10), URect(0, 0, 25, 10));
    tileBitmap(&device, &flat, URect(0, 0, 25, 10), URect(0, 0, 25, 10));
    tileBitmap(&device, &thin, URect(0, 0, 25, 10), URect(0, 0, 25, 10));
    drawBitmapFitted(&device, &flat, URect(0, 0, 5, 5), true);
    drawTiledMargins(&device, URect(0, 0, 40, 40), nullptr, URect(2, 2, 2, 2));
    tileBitmapRow(nullptr, &flat, URect(0, 0, 25, 10), URect(0, 0, 25, 10));
    EXPECT_TRUE(device.calls.empty());
}

TEST(BitmapTiling, FittedBitmapsKeepTheirAspect) {
    UBitmap wide(UPoint(100, 50));
    UBitmap small(UPoint(20, 10));
    const struct {
        UBitmap* bitmap;
        URect area;
        bool alwaysScale;
        const char* call;
    } cases[] = {
        {&wide, URect(0, 0, 40, 40), false, "drawBitmap 0 10 40 30 from 0 0 100 50 mode4"},
        {&wide, URect(0, 0, 60, 20), false, "drawBitmap 10 0 50 20 from 0 0 100 50 mode4"},
        {&wide, URect(0, 0, 200, 50), false, "drawBitmapAt 50 0 mode3"},
        {&small, URect(0, 0, 40, 40), false, "drawBitmapAt 10 15 mode3"},
        {&small, URect(0, 0, 40, 40), true, "drawBitmap 0 10 40 30 from 0 0 20 10 mode4"},
    };
    for (const auto& c : cases) {
        ModeRecorder device;
        drawBitmapFitted(&device, c.bitmap, c.area, c.alwaysScale);
        EXPECT_EQ(device.calls, Calls{c.call}) << c.call;
    }
}

TEST(BitmapTiling, MarginPicturesKeepTheirCornersAndRepeatTheirMiddles) {
    // 10 x 10 with margins of 3: a 4-pixel middle.
    UBitmap picture(UPoint(10, 10));
    const URect margins(3, 3, 3, 3);
    ModeRecorder framed;
    drawTiledMargins(&framed, URect(50, 0, 62, 11), &picture, margins);
    EXPECT_EQ(framed.calls, (Calls{
                                "drawBitmap 50 0 53 3 from 0 0 3 3 mode3",
                                "drawBitmap 53 0 57 3 from 3 0 7 3 mode3",
                                "drawBitmap 57 0 59 3 from 3 0 5 3 mode3",
                                "drawBitmap 59 0 62 3 from 7 0 10 3 mode3",
                                "drawBitmap 50 8 53 11 from 0 7 3 10 mode3",
                                "drawBitmap 53 8 57 11 from 3 7 7 10 mode3",
                                "drawBitmap 57 8 59 11 from 3 7 5 10 mode3",
                                "drawBitmap 59 8 62 11 from 7 7 10 10 mode3",
                                "drawBitmap 50 3 53 7 from 0 3 3 7 mode3",
                                "drawBitmap 53 3 57 7 from 3 3 7 7 mode3",
                                "drawBitmap 57 3 59 7 from 3 3 5 7 mode3",
                                "drawBitmap 59 3 62 7 from 7 3 10 7 mode3",
                                "drawBitmap 50 7 53 8 from 0 3 3 4 mode3",
                                "drawBitmap 53 7 57 8 from 3 3 7 4 mode3",
                                "drawBitmap 57 7 59 8 from 3 3 5 4 mode3",
                                "drawBitmap 59 7 62 8 from 7 3 10 4 mode3",
                            }));

    ModeRecorder border;
    drawTiledBorder(&border, URect(0, 0, 12, 11), &picture, margins);
    EXPECT_EQ(Calls(border.calls.begin() + 8, border.calls.end()),
              (Calls{"drawBitmap 0 3 3 7 from 0 3 3 7 mode3", "drawBitmap 9 3 12 7 from 7 3 10 7 mode3",
                     "drawBitmap 0 7 3 8 from 0 3 3 4 mode3", "drawBitmap 9 7 12 8 from 7 3 10 4 mode3"}));

    ModeRecorder strip;
    drawTiledStrip(&strip, URect(0, 5, 8, 15), &picture, URect(3, 0, 3, 0));
    EXPECT_EQ(strip.calls, (Calls{"drawBitmap 0 5 3 15 from 0 0 3 10 mode3", "drawBitmap 3 5 5 15 from 3 0 5 10 mode3",
                                  "drawBitmap 5 5 8 15 from 7 0 10 10 mode3"}));
}

}  // namespace
