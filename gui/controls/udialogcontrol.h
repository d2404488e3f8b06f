// UDialogControl, the base of the controls shown by a native child view of
// the window instead of being drawn by the toolkit (scroll bar, text button,
// progress bars). It keeps that view's frame, focus, enabled state and title
// in step with the control; each subclass makes the native view (normally in
// attached) and destroys it (in detached). Main thread only.
#pragma once

#include "controls/ucontrol.h"

class UDrawDevice;
namespace plat::ui {
class View;
}

class UDialogControl : public UControl {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UDialogControl, UControl)

public:
    UDialogControl() = default;
    UDialogControl(const URect& frame, const char* title, UValue* value = nullptr) : UControl(frame, title, value) {}
    UDialogControl(const URect& frame, const char* title, int32 current, int32 min, int32 max)
        : UControl(frame, title, current, min, max) {}
    // The native view is never shared.
    UDialogControl(const UDialogControl& other) : UControl(other) {}

    // The native view draws: nothing here, and any invalidation marks it whole.
    bool drawBackground(const URect& rect) override;
    bool redrawRect(const URect& rect) override;
    bool invalidateRect(const URect& rect) override;
    // The keyboard focus of the window goes to the native view unless the
    // value is disabled; losing it clears the window's focus.
    void onFocus() override;
    void onFocusLost() override;
    void setTitle(const char* text) override;
    // Moves the native view when its origin is off; the children hear nothing.
    bool onMoved() override;
    // Sets the whole native frame, unless the client rectangle is unchanged.
    bool resizeChildren(const URect& oldClient) override;
    // The value's and the view's state, then the native view's.
    bool setEnabled(bool enabled) override;

    // The subclasses make and destroy the native view.
    bool attached(UView* parent) override = 0;
    bool detached(UView* parent) override = 0;

    // The part of view visible through its ancestors, in the coordinates of
    // the native view system; false when there is nothing to clip to.
    static bool getVisibleAreaIn(UView* view, const plat::ui::View* system, URect& out);
    // Clips device to that part, so that a native view partly hidden by a
    // scrolling parent draws only where it shows.
    static void clipToVisibleArea(UDrawDevice* device, UView* view, const plat::ui::View* system);

    plat::ui::View* getSystemControl() const { return systemControl; }

protected:
    // The native frame the control's place in the window asks for.
    URect computeSystemFrame();

    plat::ui::View* systemControl = nullptr;
};
