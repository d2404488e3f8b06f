// UView, the base of every view. So far it holds what the event controller
// needs of a view: the idle call a view may ask for, and the view's removal
// from the controller's lists when it goes.
#pragma once

#include "base/cmobject.h"

class UView : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UView, CmObject)

public:
    UView() = default;
    UView(const UView&) = delete;
    UView& operator=(const UView&) = delete;
    // Makes the controller forget the view.
    ~UView() override;

    // [main-thread] Asks for idle calls or stops them.
    void setWantsIdle(bool wants);
    // [main-thread] Called on each idle pass while the view wants idle calls;
    // now is the controller's system time.
    virtual void onIdle(int32 now);
};
