// UScroller scrolls the nearest scroll view while a drag reaches the edge of
// a view: each pass of a drag loop asks computeScroll and, when it answers
// true, lets applyScroll move the content. The further the mouse reaches
// past the visible area, the larger (and, with an auto-scrolling value, the
// more often) the steps.
#pragma once

#include "base/cmobject.h"

class UScrollView;
class UValue;
class UView;

class UScroller : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(UScroller, CmObject)

public:
    // The margin around the mouse that starts scrolling: 20 for drag and
    // drop, 10 for selections and editing.
    explicit UScroller(int32 edgeWidth = 20) : edgeWidth(edgeWidth) {}

    void reset();
    // True when the mouse asks for a scroll of the view's scroll view.
    bool computeScroll(UView* view);
    void applyScroll();
    void finish() {}

    int32 getHDelta() const { return hDelta; }
    int32 getVDelta() const { return vDelta; }
    UScrollView* getScrollView() const { return scrollView; }

private:
    // One axis; false when a paced step is not due yet.
    bool computeAxis(UValue* value, int32 step, int32 vNear, int32 vFar, int32 mNear, int32 mFar, int32& delta);

    UScrollView* scrollView = nullptr;  // found by the last computation
    int32 edgeWidth;
    int32 hDelta = 0;
    int32 vDelta = 0;
    int32 hStart = -1;
    int32 vStart = -1;
};
