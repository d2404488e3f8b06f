// UMenuBar, the application's or a window's menu bar. So far it holds what the
// event controller uses: putting the bar into the system and taking it out,
// and the update that rebuilds its menus, with the flag that keeps a bar
// from being queued for an update twice.
#pragma once

#include "base/cmobject.h"

class UMenuBar : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UMenuBar, CmObject)

public:
    UMenuBar() = default;
    UMenuBar(const UMenuBar&) = delete;
    UMenuBar& operator=(const UMenuBar&) = delete;

    // [main-thread] Makes the bar the one the system shows.
    virtual void install();
    // [main-thread] Takes the bar out of the system.
    virtual void remove();
    bool isInstalled() const { return installed; }
    using CmObject::update;
    // [main-thread] Rebuilds the menus and clears the update-pending flag.
    virtual void update();

    bool isUpdatePending() const { return updatePending; }
    void setUpdatePending(bool pending) { updatePending = pending; }

private:
    bool installed = false;
    bool updatePending = false;
};
