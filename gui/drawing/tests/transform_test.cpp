// The integer transform between a view's coordinates and its device's.
#include "drawing/utransform2d.h"

#include <gtest/gtest.h>

namespace {

TEST(Transform, BuildResetTranslateAndScale) {
    UTransform2D transform(Orvanta::Point{7, -3});
    EXPECT_EQ(transform.dx, 7);
    EXPECT_EQ(transform.dy, -3);
    EXPECT_EQ(transform.sx, 1);
    EXPECT_EQ(transform.sy, 1);
    transform.reset();
    transform.translate({5, 5});
    transform.translate({5, 5});
    transform.scale({2, 3});
    transform.scale({2, 1});
    EXPECT_EQ(transform.dx, 10);
    EXPECT_EQ(transform.dy, 10);
    EXPECT_EQ(transform.sx, 4);
    EXPECT_EQ(transform.sy, 3);
}

struct InverseCase {
    Orvanta::Point offset;
    Orvanta::Point scale;
    Orvanta::Rect device;
    Orvanta::Rect port;
};

TEST(Transform, MapsRectanglesBackSubtractingFirstAndTruncatingTowardZero) {
    const InverseCase cases[] = {
        {{10, 20}, {1, 1}, {15, 25, 40, 60}, {5, 5, 30, 40}},
        // (51 - 10) / 2 = 20, cut; 30 × 2 + 10 = 70 comes back as 30.
        {{10, 10}, {2, 2}, {30, 30, 51, 51}, {10, 10, 20, 20}},
        {{10, 10}, {2, 2}, {70, 30, 70, 30}, {30, 10, 30, 10}},
        {{-4, 0}, {2, 1}, {-9, 0, -9, 0}, {-2, 0, -2, 0}},
        {{0, 0}, {3, 3}, {-7, -7, 7, 7}, {-2, -2, 2, 2}},
    };
    for (const InverseCase& c : cases) {
        UTransform2D transform(c.offset);
        transform.scale(c.scale);
        Orvanta::Rect rect = c.device;
        transform.inverseTransformRect(rect);
        EXPECT_EQ(rect, c.port) << c.device.left << " scale " << c.scale.x;
        Orvanta::Point corner{c.device.right, c.device.bottom};
        transform.inverseTransformPoint(corner);
        EXPECT_EQ(corner, (Orvanta::Point{c.port.right, c.port.bottom}));
    }
}

TEST(Transform, MapsForwardAndClonesIndependently) {
    UTransform2D transform(Orvanta::Point{10, 20});
    transform.scale({2, 3});
    Orvanta::Rect rect(1, 1, 4, 4);
    transform.transformRect(rect);
    EXPECT_EQ(rect, Orvanta::Rect(12, 23, 18, 32));
    UTransform2D* copy = transform.clone();
    transform.reset();
    EXPECT_EQ(copy->dx, 10);
    EXPECT_EQ(copy->sy, 3);
    EXPECT_STREQ(copy->getClassName(), "UTransform2D");
    copy->release();
}

}  // namespace
