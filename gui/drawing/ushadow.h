// UShadow, the drop shadow a draw device puts under what it draws: offset,
// colour, opacity and softness. It keeps the colour and opacity ready for the
// drawing context as well, rebuilt whenever either changes.
#pragma once

#include "drawing/ucolor.h"
#include "drawing/upoint.h"

class UShadow : public CmObject {
    CM_DECLARE_CLASS(UShadow, CmObject)

public:
    static constexpr float kDefaultAlpha = 0.333f;

    // Offset (1, 1), standard colour 0, alpha 0.333, no blur.
    UShadow();
    explicit UShadow(const UPoint& offset);
    UShadow(const UPoint& offset, const UColor& color, float blurFactor, float alpha);
    UShadow(const UShadow& other);
    UShadow& operator=(const UShadow& other);

    bool operator==(const UShadow& other) const;
    bool operator!=(const UShadow& other) const { return !(*this == other); }

    const UPoint& getOffset() const { return offset; }
    void setOffset(const UPoint& newOffset) { offset = newOffset; }
    const UColor& getColor() const { return color; }
    void setColor(const UColor& newColor);
    float getAlpha() const { return alpha; }
    float getBlurFactor() const { return blurFactor; }
    // The colour with the alpha, each channel / 65536, as the context takes it.
    const UColor::DeviceRGBA& getDeviceColor() const { return deviceColor; }

    // Binary form: the offset's, the colour's, then float32 alpha and blur.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;
    // "Offset" and "Color" (nested lists), "Alpha" and "BlurFactor"; a
    // missing key leaves its field.
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;

private:
    void rebuildDeviceColor() { deviceColor = color.getDeviceRGBA(alpha); }

    UPoint offset{1, 1};
    UColor color;
    float alpha = kDefaultAlpha;
    float blurFactor = 0.0f;
    UColor::DeviceRGBA deviceColor{};
};
