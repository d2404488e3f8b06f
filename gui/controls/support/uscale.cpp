// The layout scale: item positions, the item under a position, and the zoom
// factor driven through an integer value by a square law.
#include "controls/support/uscale.h"

#include "base/fmessage.h"
#include "services/point.h"

#include <cmath>

namespace {

// The scale's own value, whose edit-message flag the scale sets.
class ScaleZoomValue : public UIntValue {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(ScaleZoomValue, UIntValue)

public:
    ScaleZoomValue() : UIntValue(0, UScale::kZoomSteps) {}
    void setEditMessages(bool on) { setFlagBits(kTargetTakesEdits, on); }
};

}  // namespace

UScale::UScale(double scale, double minScale, double maxScale)
    : scale(scale), minScale(minScale), maxScale(maxScale), zoomValue(new ScaleZoomValue) {
    setScale(scale);
    notifyEnabled = true;
}

UScale::UScale(const UScale& other)
    : CmObject(other),
      notifyEnabled(other.notifyEnabled),
      aux1(other.aux1),
      aux2(other.aux2),
      defaultSize(other.defaultSize),
      scale(other.scale),
      minScale(other.minScale),
      maxScale(other.maxScale),
      zoomValue(other.zoomValue),
      editTarget(other.editTarget),
      flags(other.flags) {
    for (int32 i = 0; i < other.tabs.count(); ++i) tabs.add(other.tabs.at(i));
    zoomValue->incRef();
}

UScale::~UScale() {
    // A clone sharing the value must not leave it telling a scale that went.
    if (zoomValue->getTarget() == this) zoomValue->setTarget(nullptr, 0, false);
    zoomValue->decRef();
}

void UScale::report() {
    if (notifyEnabled) changed(1);
}

// ---- zoom -------------------------------------------------------------------------------

void UScale::setScale(double s) {
    if (!std::isfinite(s)) return;
    if (s < minScale) s = minScale;
    if (s > maxScale) s = maxScale;
    scale = s;
    // A pinned factor (no range) leaves the value at the start of its travel.
    const double range = maxScale - minScale;
    const double u = range > 0.0 ? std::sqrt((s - minScale) / range) : 0.0;
    zoomValue->setNormalized(float(u));
    if (notifyEnabled) {
        flags |= kScaleChanged;
        changed(1);
    }
}

UIntValue* UScale::getZoomValue() {
    zoomValue->setTarget(this, 0, false);
    return zoomValue;
}

void UScale::update(CmObject* sender, int32) {
    if (sender != zoomValue) return;
    const double u = double(zoomValue->getNormalized());
    const double s = minScale + (maxScale - minScale) * u * u;
    if (s != scale) setScale(s);
}

void UScale::setRange(double min, double max) {
    if (!(min < max) || (min == minScale && max == maxScale)) return;
    minScale = min;
    maxScale = max;
    setScale(scale);
}

void UScale::onChanged() { flags &= uint16(~kScaleChanged); }

void UScale::setEditMessages(bool state) {
    static_cast<ScaleZoomValue*>(zoomValue)->setEditMessages(state);
}

bool UScale::hasEditMessages() const { return zoomValue && (zoomValue->getFlags() & UValue::kTargetTakesEdits); }

int32 UScale::receiveMessage(FMessage* message) {
    const bool edit = message && (message->hasId("BeginEdit") || message->hasId("EndEdit"));
    if (!edit || !editTarget || message->getCmObject("Value") != zoomValue) return CmObject::receiveMessage(message);
    message->putObject("Scale", this, false);
    editTarget->receiveMessage(message);
    return 1;
}

bool UScale::isEqual(const CmObject* other) const {
    if (!other || !other->isTypeOf("UScale")) return false;
    const auto& that = *static_cast<const UScale*>(other);
    if (minScale != that.minScale || maxScale != that.maxScale || scale != that.scale ||
        defaultSize != that.defaultSize || tabs.count() != that.tabs.count())
        return false;
    for (int32 i = 0; i < tabs.count(); ++i)
        if (tabs.at(i).index != that.tabs.at(i).index || tabs.at(i).size != that.tabs.at(i).size) return false;
    return true;
}

// ---- item sizes -------------------------------------------------------------------------

int32 UScale::scaled(int64 x) const {
    return (flags & kScaledPositions) ? Orvanta::truncateToInt32(double(x) * scale) : Orvanta::truncateToInt32(double(x));
}

void UScale::setDefaultSize(int32 size) {
    if (size < 1) return;
    defaultSize = size;
    report();
}

int32 UScale::getDefaultSize() const { return scaled(defaultSize); }

int32 UScale::getTabSize(int32 i) const {
    if (i < 0 || i >= tabs.count()) return 0;
    return scaled(tabs.at(i).size);
}

void UScale::setItemSize(int32 item, int32 size) {
    const UTab tab{item, size};
    if (tabs.contains(tab)) {
        UTab& found = tabs.find(tab);
        if (found.size == size) return;
        found.size = size;
        report();
        return;
    }
    tabs.add(tab);
    // Later items move up by one; their order stays.
    for (int32 i = 0; i < tabs.count(); ++i)
        if (tabs.at(i).index > item) ++tabs.at(i).index;
    report();
}

void UScale::removeItem(int32 item) {
    tabs.remove(UTab{item, 0});
    for (int32 i = 0; i < tabs.count(); ++i)
        if (tabs.at(i).index > item) --tabs.at(i).index;
}

void UScale::removeAllTabs() {
    tabs.removeAll();
    report();
}

// ---- positions --------------------------------------------------------------------------

bool UScale::getPosition(int32 item, int32& position) const {
    int32 extra = 0;
    return computePosition(item, position, extra);
}

bool UScale::computePosition(int32 item, int32& position, int32&) const {
    int64 pos = 0;
    int64 previous = 0;
    for (int32 i = 0; i < tabs.count() && tabs.at(i).index <= item; ++i) {
        const UTab& tab = tabs.at(i);
        const int64 gap = int64(tab.index) - previous - 1;
        if (gap > 0) pos += gap * defaultSize;
        pos += tab.size;
        previous = tab.index;
    }
    if (item > previous) pos += (int64(item) - previous) * defaultSize;
    position = scaled(pos);
    return true;
}

bool UScale::findItem(int32 position, int32& count) const {
    int64 p = (flags & kScaledPositions) ? Orvanta::truncateToInt32(double(position) / divisor()) : position;
    count = 0;
    int64 found = 0;
    int64 acc = 0;
    int64 previous = 0;
    bool inside = false;
    for (int32 i = 0; i < tabs.count() && !inside; ++i) {
        const UTab& tab = tabs.at(i);
        const int64 gap = int64(tab.index) - previous - 1;
        if (gap > 0) {
            if (p < acc + gap * defaultSize) {
                found += (p - acc) / defaultSize;
                inside = true;
                break;
            }
            found += gap;
            acc += gap * defaultSize;
        }
        acc += tab.size;
        if (p < acc) {
            inside = true;
        } else {
            found += 1;
            previous = tab.index;
        }
    }
    if (!inside) found += (p - acc) / defaultSize;
    count = Orvanta::truncateToInt32(double(found));
    return inside;
}

int32 UScale::toUnscaled(int32 x) const { return toUnscaled(double(x)); }
int32 UScale::toUnscaled(double x) const { return Orvanta::truncateToInt32(x / divisor()); }
int32 UScale::toScaled(int32 x) const { return toScaled(double(x)); }
int32 UScale::toScaled(double x) const { return Orvanta::truncateToInt32(x * scale); }

// ---- zoom value -------------------------------------------------------------------------

void UZoomValue::setIntValue(int32 newValue) {
    newValue = limitValue(newValue);
    if (newValue == getIntValue()) return;
    const double range = double(getMax()) - double(getMin());
    const double t = range == 0.0 ? 0.0 : (double(newValue) - getMin()) / range;
    zoom = minZoom + (maxZoom - minZoom) * t * t;
    UIntValue::setIntValue(newValue);
}
