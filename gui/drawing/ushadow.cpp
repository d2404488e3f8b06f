// UShadow: construction, comparison and the two stored forms.
#include "drawing/ushadow.h"

#include "base/fattributes.h"
#include "storage/farchive.h"
#include "storage/fstream.h"

CM_DEFINE_CLASS(UShadow)

UShadow::UShadow() { rebuildDeviceColor(); }

UShadow::UShadow(const UPoint& offset) : offset(offset) { rebuildDeviceColor(); }

UShadow::UShadow(const UPoint& offset, const UColor& color, float blurFactor, float alpha)
    : offset(offset), color(color), alpha(alpha), blurFactor(blurFactor) {
    rebuildDeviceColor();
}

UShadow::UShadow(const UShadow& other)
    : CmObject(other), offset(other.offset), color(other.color), alpha(other.alpha), blurFactor(other.blurFactor) {
    rebuildDeviceColor();
}

UShadow& UShadow::operator=(const UShadow& other) {
    offset = other.offset;
    alpha = other.alpha;
    blurFactor = other.blurFactor;
    color = other.color;
    rebuildDeviceColor();
    return *this;
}

bool UShadow::operator==(const UShadow& other) const {
    return offset.x == other.offset.x && offset.y == other.offset.y && color == other.color &&
           blurFactor == other.blurFactor && alpha == other.alpha;
}

void UShadow::setColor(const UColor& newColor) {
    color = newColor;
    rebuildDeviceColor();
}

bool UShadow::read(FArchive* archive) {
    Orvanta::FStreamer* stream = archive->getStream();
    const bool complete = offset.read(archive) && color.read(archive) && stream->readFloat(alpha) &&
                          stream->readFloat(blurFactor);
    rebuildDeviceColor();
    return complete && archive->getResult() == FArchive::kResultGood;
}

bool UShadow::write(FArchive* archive) const {
    Orvanta::FStreamer* stream = archive->getStream();
    return offset.write(archive) && color.write(archive) && stream->writeFloat(alpha) &&
           stream->writeFloat(blurFactor) && archive->getResult() == FArchive::kResultGood;
}

bool UShadow::storeAttributes(FAttributes* attributes) const {
    attributes->storeObjectAttributes("Offset", &offset);
    attributes->storeObjectAttributes("Color", &color);
    attributes->setFloat("Alpha", alpha);
    attributes->setFloat("BlurFactor", blurFactor);
    return true;
}

bool UShadow::restoreAttributes(FAttributes* attributes) {
    attributes->restoreObjectAttributes("Offset", &offset);
    attributes->restoreObjectAttributes("Color", &color);
    attributes->getFloat("Alpha", alpha);
    attributes->getFloat("BlurFactor", blurFactor);
    rebuildDeviceColor();
    return true;
}
