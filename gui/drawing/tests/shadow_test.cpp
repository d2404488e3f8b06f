// Shadows: defaults, the colour handed to the context, equality and the
// attribute form.
#include "base/classregistry.h"
#include "base/fattributes.h"
#include "drawing/ushadow.h"

#include <gtest/gtest.h>

namespace {

void expectDeviceColor(const UShadow& shadow, double r, double g, double b, double a) {
    const UColor::DeviceRGBA& c = shadow.getDeviceColor();
    EXPECT_DOUBLE_EQ(c.red, r);
    EXPECT_DOUBLE_EQ(c.green, g);
    EXPECT_DOUBLE_EQ(c.blue, b);
    EXPECT_FLOAT_EQ(float(c.alpha), float(a));
}

TEST(Shadow, DefaultsAndIdentity) {
    UShadow shadow;
    EXPECT_EQ(shadow.getOffset(), (Orvanta::Point{1, 1}));
    EXPECT_FLOAT_EQ(shadow.getAlpha(), 0.333f);
    EXPECT_EQ(shadow.getBlurFactor(), 0.0f);
    EXPECT_EQ(shadow.getColor(), UColor(0));
    expectDeviceColor(shadow, 0, 0, 0, 0.333);
    EXPECT_TRUE(shadow.isTypeOf("UShadow"));
    EXPECT_TRUE(shadow.isTypeOf("CmObject"));
    CmObject* made = FClassRegistry::instance().createObject("UShadow");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(*static_cast<UShadow*>(made), shadow);
    made->release();
}

TEST(Shadow, ColourChangesReachTheContextColour) {
    UShadow shadow(UPoint(2, 2), UColor(0), 1.5f, 0.5f);
    shadow.setColor(UColor(uint16(0xFFFF), uint16(0x8000), uint16(0)));
    expectDeviceColor(shadow, 65535.0 / 65536.0, 0.5, 0.0, 0.5);
    UShadow copy(shadow);
    expectDeviceColor(copy, 65535.0 / 65536.0, 0.5, 0.0, 0.5);
    UShadow assigned;
    assigned = shadow;
    EXPECT_EQ(assigned, shadow);
    expectDeviceColor(assigned, 65535.0 / 65536.0, 0.5, 0.0, 0.5);
    shadow.setOffset(UPoint(5, 6));
    expectDeviceColor(shadow, 65535.0 / 65536.0, 0.5, 0.0, 0.5);
}

TEST(Shadow, EveryFieldTakesPartInEquality) {
    const UShadow base(UPoint(2, 2), UColor(12), 1.5f, 0.333f);
    const UShadow differing[] = {
        UShadow(UPoint(2, 3), UColor(12), 1.5f, 0.333f),
        UShadow(UPoint(3, 2), UColor(12), 1.5f, 0.333f),
        UShadow(UPoint(2, 2), UColor(13), 1.5f, 0.333f),
        UShadow(UPoint(2, 2), UColor(12), 1.0f, 0.333f),
        UShadow(UPoint(2, 2), UColor(12), 1.5f, 0.5f),
    };
    for (const UShadow& other : differing) EXPECT_NE(base, other);
    EXPECT_EQ(base, UShadow(base));
}

TEST(Shadow, AttributeFormKeepsWhatIsMissing) {
    UShadow stored(UPoint(-2, 4), UColor(uint32(0x336699u)), 2.0f, 0.75f);
    FAttributes attributes;
    ASSERT_TRUE(stored.storeAttributes(&attributes));
    ASSERT_NE(attributes.getAttributes("Offset"), nullptr);
    ASSERT_NE(attributes.getAttributes("Color"), nullptr);
    double alpha = 0;
    EXPECT_TRUE(attributes.getFloat("Alpha", alpha));
    EXPECT_DOUBLE_EQ(alpha, 0.75);

    UShadow restored;
    ASSERT_TRUE(restored.restoreAttributes(&attributes));
    EXPECT_EQ(restored.getOffset(), (Orvanta::Point{-2, 4}));
    EXPECT_EQ(restored.getColor().getRGB(), 0x336699u);
    EXPECT_FLOAT_EQ(restored.getBlurFactor(), 2.0f);
    expectDeviceColor(restored, 0x3300 / 65536.0, 0x6600 / 65536.0, 0x9900 / 65536.0, 0.75);

    FAttributes withoutColor;
    withoutColor.setFloat("Alpha", 0.5);
    ASSERT_TRUE(restored.restoreAttributes(&withoutColor));
    EXPECT_EQ(restored.getColor().getRGB(), 0x336699u);
    EXPECT_FLOAT_EQ(restored.getBlurFactor(), 2.0f);
    expectDeviceColor(restored, 0x3300 / 65536.0, 0x6600 / 65536.0, 0x9900 / 65536.0, 0.5);
}

}  // namespace
