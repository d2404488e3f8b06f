// UScale, the one-dimensional layout scale of the views that lay out rows or
// columns of varying size under a zoom (tables, track lists, note editors,
// rulers): where item n ends, which item a position falls into, and a zoom
// factor between two bounds that any control changes through an integer
// value 0..10000 by a square law. UZoomValue is the lighter companion: an
// integer value whose position drives a zoom factor by the same law.
// Owners register as dependants and hear change 1. Main thread only.
#pragma once

#include "base/cmobject.h"
#include "base/cmtorderedarray.h"
#include "values/uintvalue.h"

// The size of one item that differs from the default; ordered by index.
struct UTab {
    int32 index = 0;  // items count from 1; index 0 adds its size ahead of item 1
    int32 size = 0;   // unscaled

    bool operator==(const UTab& other) const { return index == other.index; }
    bool operator>(const UTab& other) const { return index > other.index; }
};

class UScale : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(UScale, CmObject)

public:
    // Positions and sizes are multiplied by the zoom factor.
    static constexpr uint16 kScaledPositions = 0x2;
    // The report under way is a change of the zoom factor.
    static constexpr uint16 kScaleChanged = 0x4;
    static constexpr int32 kZoomSteps = 10000;

    // A minimum not below the maximum pins the factor at the maximum.
    UScale(double scale = 1.0, double minScale = 0.0, double maxScale = 1.0);
    // The same tabs and fields; the zoom value is shared, with a reference of its own.
    UScale(const UScale& other);
    ~UScale() override;

    // Same bounds, factor, default size and tabs.
    bool isEqual(const CmObject* other) const override;
    void onChanged() override;
    // The zoom value moved: the factor follows it.
    void update(CmObject* sender, int32 code) override;
    // The zoom value's "BeginEdit" and "EndEdit" go on to the edit target,
    // with this scale under "Scale".
    int32 receiveMessage(FMessage* message) override;

    virtual int32 getAux1() const { return aux1; }
    virtual void setAux1(int32 value) { aux1 = value; }
    virtual int32 getAux2() const { return aux2; }
    virtual void setAux2(int32 value) { aux2 = value; }
    // Clamps to the bounds, positions the zoom value and reports, also when
    // nothing changed. A factor that is not finite is ignored.
    virtual void setScale(double s);
    virtual double getScale() const { return scale; }
    // Links the value to this scale as its target; no reference for the caller.
    virtual UIntValue* getZoomValue();
    // Ignored unless min is below max and one differs from the bounds now.
    virtual void setRange(double min, double max);
    virtual double getMaxScale() const { return maxScale; }
    virtual double getMinScale() const { return minScale; }
    virtual int32 getTabCount() const { return tabs.count(); }
    // Reports even when the size did not change. A size below 1 is ignored,
    // since positions are divided by it.
    virtual void setDefaultSize(int32 size);
    virtual int32 getDefaultSize() const;
    // Changes the size of item n, or inserts item n moving later items up.
    virtual void setItemSize(int32 item, int32 size);
    // Removes item n, moving later items down; reports nothing.
    virtual void removeItem(int32 item);
    virtual void removeAllTabs();
    // The size of the i-th tab in index order.
    virtual int32 getTabSize(int32 i) const;
    // The end of item n (0 is the top of item 1).
    virtual bool getPosition(int32 item, int32& position) const;
    virtual bool computePosition(int32 item, int32& position, int32& extra) const;
    // count: the items before the one at position; true while the position
    // lies before the end of the last item with a tab.
    virtual bool findItem(int32 position, int32& count) const;
    // A factor of 0 or less counts as 1 in the divisions.
    virtual int32 toUnscaled(int32 x) const;
    virtual int32 toUnscaled(double x) const;
    virtual int32 toScaled(int32 x) const;
    virtual int32 toScaled(double x) const;

    void setNotifyEnabled(bool state) { notifyEnabled = state; }
    void setEditTarget(CmObject* target) { editTarget = target; }
    void setEditMessages(bool state);
    bool hasEditMessages() const;
    uint16 getFlags() const { return flags; }
    void setFlags(uint16 value) { flags = value; }

private:
    void report();
    int32 scaled(int64 x) const;
    double divisor() const { return scale > 0.0 ? scale : 1.0; }

    // Mutable: the container's element access is not const.
    mutable CmTOrderedArray<UTab> tabs{10, 10};
    bool notifyEnabled = false;
    int32 aux1 = 0;
    int32 aux2 = 0;
    int32 defaultSize = 20;
    double scale;
    double minScale;
    double maxScale;
    UIntValue* zoomValue;
    CmObject* editTarget = nullptr;
    uint16 flags = 0;
};

class UZoomValue : public UIntValue {
    CM_DECLARE_CLASS_NO_RECORD(UZoomValue, UIntValue)

public:
    // Value 0, zoom 1.0 until the value first changes.
    UZoomValue(double minZoom = 1.0, int32 maxZoom = 1)
        : UIntValue(0, UScale::kZoomSteps), minZoom(minZoom), maxZoom(double(maxZoom)) {}
    UZoomValue(const UZoomValue& other) = default;

    // The zoom follows every change of the value.
    void setIntValue(int32 value) override;
    double getZoom() const { return zoom; }

private:
    double zoom = 1.0;
    double minZoom;
    double maxZoom;
};
