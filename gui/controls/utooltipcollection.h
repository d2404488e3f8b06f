// UToolTipCollection, the one object that shows the tool tips of views. So
// far it holds what the event loop needs: hiding the tip that is up.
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
    // The view whose tip is up; null when none is.
    UView* getTagView() const { return tagView; }

private:
    UToolTipCollection() = default;

    UView* tagView = nullptr;
};
