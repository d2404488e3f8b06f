// UBrush: construction, copying and the stored forms.
#include "drawing/ubrush.h"

#include "base/fattributes.h"
#include "storage/farchive.h"
#include "storage/fstream.h"

CM_DEFINE_CLASS_VERSION(UBrush, UBrush::kVersion)

UBrush::UBrush(CmObject* patternObject) : color(int32(0)) { setPatternObject(patternObject); }

UBrush::UBrush(const UBrush& other) : CmObject(other), mode(other.mode), pattern(other.pattern), color(other.color) {
    setPatternObject(other.patternObject);
}

UBrush& UBrush::operator=(const UBrush& other) {
    mode = other.mode;
    pattern = other.pattern;
    alpha = other.alpha;
    antialias = other.antialias;
    color = other.color;
    setPatternObject(other.patternObject);
    return *this;
}

UBrush::~UBrush() { setPatternObject(nullptr); }

void UBrush::setPatternObject(CmObject* object) {
    // Retain first: object may be the one held now.
    if (object) object->incRef();
    if (patternObject) patternObject->decRef();
    patternObject = object;
}

bool UBrush::operator==(const UBrush& other) const {
    return color == other.color && mode == other.mode && pattern == other.pattern && alpha == other.alpha &&
           antialias == other.antialias;
}

bool UBrush::read(FArchive* archive) {
    Orvanta::FStreamer* stream = archive->getStream();
    UColor storedColor;
    int16 storedMode = 0, storedPattern = 0;
    float storedAlpha = 0;
    bool storedAntialias = false;
    if (!storedColor.read(archive) || !stream->readInt16(storedMode) || !stream->readInt16(storedPattern) ||
        !stream->readFloat(storedAlpha))
        return false;
    // Version 1 records end before antialias, which then stays as it is.
    const bool hasAntialias = archive->getVersion() > 1;
    if (hasAntialias && !stream->readBool(storedAntialias)) return false;
    color = storedColor;
    mode = storedMode;
    pattern = storedPattern;
    alpha = storedAlpha;
    if (hasAntialias) antialias = storedAntialias;
    return archive->getResult() == FArchive::kResultGood;
}

bool UBrush::write(FArchive* archive) const {
    Orvanta::FStreamer* stream = archive->getStream();
    return color.write(archive) && stream->writeInt16(mode) && stream->writeInt16(pattern) &&
           stream->writeFloat(alpha) && stream->writeBool(antialias) && archive->getResult() == FArchive::kResultGood;
}

bool UBrush::storeAttributes(FAttributes* attributes) const {
    attributes->storeObjectAttributes("Color", &color);
    attributes->setInt("Mode", mode);
    attributes->setInt("Pattern", pattern);
    attributes->setFloat("Alpha", alpha);
    attributes->setInt("Antialias", antialias ? 1 : 0);
    return true;
}

bool UBrush::restoreAttributes(FAttributes* attributes) {
    attributes->restoreObjectAttributes("Color", &color);
    attributes->getInt16("Mode", mode);
    attributes->getInt16("Pattern", pattern);
    attributes->getFloat("Alpha", alpha);
    int64 smooth = 0;
    if (attributes->getInt("Antialias", smooth)) antialias = smooth != 0;
    return true;
}
