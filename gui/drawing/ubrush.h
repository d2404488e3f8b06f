// UBrush, how the draw device fills areas: a fill mode (2: fill nothing), a
// pattern number (1: plain), a colour, an optional shared pattern object, an
// opacity and smoothing. Brushes are values, copied into the draw device.
#pragma once

#include "drawing/ucolor.h"

class UBrush : public CmObject {
    CM_DECLARE_CLASS(UBrush, CmObject)

public:
    // The stored form gained antialias in this version.
    static constexpr int32 kVersion = 2;

    // White.
    UBrush() : color(int32(1)) {}
    explicit UBrush(int32 standardIndex) : color(standardIndex) {}
    explicit UBrush(const UColor& color) : color(color) {}
    // Black, with the pattern object (retained).
    explicit UBrush(CmObject* patternObject);
    // Takes colour, mode, pattern and pattern object; opacity and smoothing
    // start at their defaults.
    UBrush(const UBrush& other);
    // Takes all six.
    UBrush& operator=(const UBrush& other);
    ~UBrush() override;

    const UColor& getColor() const { return color; }
    void setColor(const UColor& newColor) { color = newColor; }
    // Null allowed; the object is retained, the previous one released.
    void setPatternObject(CmObject* object);
    CmObject* getPatternObject() const { return patternObject; }

    // Colour, mode, pattern, opacity and smoothing; the pattern object is not compared.
    bool operator==(const UBrush& other) const;
    bool operator!=(const UBrush& other) const { return !(*this == other); }

    // Binary form: the colour, int16 mode, int16 pattern, float alpha and, in
    // version 2, bool antialias. The pattern object is not stored.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;
    // "Color" (a nested block), "Mode", "Pattern", "Alpha", "Antialias".
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;

    int16 mode = 0;
    int16 pattern = 1;
    float alpha = 1.0f;
    bool antialias = false;

private:
    UColor color;
    CmObject* patternObject = nullptr;
};
