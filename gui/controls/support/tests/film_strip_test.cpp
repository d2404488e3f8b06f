#include "controls/support/ufilmstrip.h"
#include "drawing/tests/recordingdevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

std::string text(const URect& r) { return RecordingDevice::text(r); }

// A source that writes down what reaches it.
class RecordingBitmap : public UBitmap {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(RecordingBitmap, UBitmap)

public:
    explicit RecordingBitmap(const UPoint& size) : UBitmap(size) {}
    bool drawOn(UPhysicalDrawDevice*, const URect& source, const URect& dest, int16) override {
        calls.push_back("drawOn" + text(source) + " to" + text(dest));
        return true;
    }
    bool drawBitmap(UBitmap*, const URect&, const URect& dest, int16) override {
        calls.push_back("written" + text(dest));
        return true;
    }
    std::vector<std::string> calls;
};

}  // namespace

TEST(FilmStrip, FramesLieInARowOrAColumn) {
    auto* column = new RecordingBitmap(UPoint(20, 102));
    UFilmStrip strip(column, 5, 0, 100, 0);
    URect frame;
    EXPECT_EQ(strip.getFrameRect(frame, 2), URect(0, 40, 20, 60));
    EXPECT_EQ(strip.getWidth(), 20);
    EXPECT_EQ(strip.getHeight(), 20);  // the last two rows are never shown
    EXPECT_EQ(strip.getFractionRect(frame, 0.5f), URect(0, 0, 20, 40));

    auto* tall = new RecordingBitmap(UPoint(8, 70));
    UFilmStrip seven(tall, 7, 0, 100, 0);
    EXPECT_EQ(seven.getFractionRect(frame, 0.5f), URect(0, 0, 8, 30));
    EXPECT_EQ(seven.getFractionRect(frame, std::nanf("")), URect(0, 0, 8, 0));

    auto* row = new RecordingBitmap(UPoint(64, 16));
    UFilmStrip strip4(row, 4, 1, 100, 0);
    strip4.setFrame(3);
    EXPECT_EQ(strip4.getBounds(), URect(0, 0, 16, 16));
    EXPECT_TRUE(strip4.drawOn(nullptr, URect(0, 0, 16, 16), URect(5, 5, 21, 21), 4));
    EXPECT_TRUE(strip4.drawBitmap(nullptr, URect(0, 0, 4, 4), URect(2, 2, 6, 6), 4));
    EXPECT_EQ(row->calls, (std::vector<std::string>{"drawOn 48 0 64 16 to 5 5 21 21", "written 50 2 54 6"}));
    column->release();
    tall->release();
    row->release();
}

TEST(FilmStrip, APositionPicksTheNearestFrame) {
    const struct {
        float position;
        int32 frame;
    } cases[] = {{1.0f, 4}, {-0.2f, 0}, {std::nanf(""), 0}, {0.125f, 1}, {0.5f, 2}, {7.0f, 4}};
    auto* column = new RecordingBitmap(UPoint(10, 50));
    UFilmStrip strip(column, 5, 0, 100, 0);
    for (const auto& c : cases) {
        RecordingDevice device;
        strip.drawFrameAtPosition(&device, UPoint(3, 4), c.position, 4);
        ASSERT_EQ(device.calls.size(), 1u) << c.position;
        EXPECT_EQ(device.calls[0], "drawBitmap 3 4 13 14 from" + text(URect(0, c.frame * 10, 10, c.frame * 10 + 10)))
            << c.position;
    }
    EXPECT_EQ(UFilmStrip::frameForPosition(0.5f, 31), 15);
    EXPECT_EQ(UFilmStrip::frameForPosition(0.49f, 31), 15);
    EXPECT_EQ(UFilmStrip::frameForPosition(0.52f, 31), 16);
    column->release();
}

TEST(FilmStrip, FramesOutsideTheStripAndMissingSourcesTouchNothing) {
    auto* column = new RecordingBitmap(UPoint(10, 50));
    UFilmStrip strip(column, 5, 0, 100, 0);
    RecordingDevice device;
    for (int32 frame : {-1, 5, 1 << 30}) {
        strip.drawFrame(&device, UPoint(0, 0), frame, 4);
        strip.setFrame(frame);
        EXPECT_FALSE(strip.drawOn(nullptr, URect(0, 0, 10, 10), URect(0, 0, 10, 10), 4));
        EXPECT_FALSE(strip.drawBitmap(nullptr, URect(0, 0, 10, 10), URect(0, 0, 10, 10), 4));
        EXPECT_EQ(strip.copySection(URect(0, 0, 5, 5)), nullptr);
    }
    EXPECT_TRUE(device.calls.empty());
    EXPECT_TRUE(column->calls.empty());

    UFilmStrip empty(nullptr, 0, 0, 100, 2);
    EXPECT_EQ(empty.getFrameCount(), 1);
    EXPECT_EQ(empty.getWidth(), 0);
    EXPECT_EQ(empty.getPixels(), nullptr);
    empty.drawFrameAtPosition(&device, UPoint(0, 0), 0.5f, 4);
    empty.drawFraction(&device, UPoint(0, 0), 1.0f);
    EXPECT_TRUE(device.calls.empty());
    UFilmStrip negative(column, -3, 1, 100, 0);
    EXPECT_EQ(negative.getFrameCount(), 1);
    column->release();
}

TEST(FilmStrip, ACloneHoldsItsOwnReferenceToTheSource) {
    auto* column = new RecordingBitmap(UPoint(10, 50));
    auto* strip = new UFilmStrip(column, 5, 0, 250, 3);
    auto* copy = static_cast<UFilmStrip*>(strip->clone());
    EXPECT_EQ(column->getRefCount(), 3);
    EXPECT_EQ(copy->getFrame(), 3);
    EXPECT_EQ(copy->getInterval(), 250);
    EXPECT_EQ(copy->getSource(), column);
    copy->release();
    strip->release();
    EXPECT_EQ(column->getRefCount(), 1);
    column->release();
}
