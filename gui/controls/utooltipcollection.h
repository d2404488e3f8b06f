// UToolTipCollection, the one object that shows the tool tips of views. So
// far it holds what the event loop and the views need: hiding the tip that
// is up.
#pragma once

#include "base/cmobject.h"

class UView;

class UToolTipCollection : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UToolTipCollection, CmObject)

public:
    // [main-thread] The one collection of the program.
    static UToolTipCollection* instance();

    // [main-thread] Hides the tip that is up, if any.
    void hideTip();
    // [main-thread] Hides the tip when it belongs to the view, so that no tip
    // outlives its view.
    void forget(const UView* view);
    // The view whose tip is up; null when none is.
    UView* getTagView() const { return tagView; }

private:
    UToolTipCollection() = default;

    UView* tagView = nullptr;
};
