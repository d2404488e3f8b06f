#include "controls/udialogcontrol.h"
#include "platform/ui/view.h"
#include "testsupport/controlfixture.h"
#include "values/uintvalue.h"
#include "windows/uwindow.h"

namespace {

// A control shown by a native view made while it is attached.
class NativeControl : public UDialogControl {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(NativeControl, UDialogControl)

public:
    using UDialogControl::UDialogControl;
    ~NativeControl() override { destroyNative(); }

    bool attached(UView*) override {
        UView* root = getWindow();
        if (!systemControl && root)
            systemControl = plat::ui::View::create(static_cast<UWindow*>(root)->getPlatformWindow(),
                                                   toNative(computeSystemFrame()));
        return true;
    }
    bool detached(UView*) override {
        destroyNative();
        return true;
    }

    static plat::ui::WindowRect toNative(const URect& r) { return {r.left, r.top, r.right, r.bottom}; }

private:
    void destroyNative() {
        if (systemControl) systemControl->destroy();
        systemControl = nullptr;
    }
};

class DialogControlTest : public ControlTest {
protected:
    DialogControlTest() {
        window->show();
        window->addView(panel);
        panel->addView(control);
    }
    ~DialogControlTest() override { window->close(); }

    plat::ui::View& native() { return *control->getSystemControl(); }

    UDocWindow* window = new UDocWindow(URect(0, 40, 300, 300), 0, "w");
    UView* panel = new UView(URect(5, 7, 200, 200), "panel");
    NativeControl* control = new NativeControl(URect(10, 20, 60, 40), "ok", nullptr);
};

}  // namespace

TEST_F(DialogControlTest, TheNativeFrameFollowsTheControlsPlaceInTheWindow) {
    EXPECT_EQ(native().frame(), (plat::ui::WindowRect{15, 27, 65, 47}));

    control->setSize(URect(30, 20, 80, 40), true);  // moved
    EXPECT_EQ(native().frame(), (plat::ui::WindowRect{35, 27, 85, 47}));
    EXPECT_TRUE(native().getNeedsDisplay());

    native().setNeedsDisplay(false);
    control->setSize(URect(30, 20, 100, 60), true);  // resized in place
    EXPECT_EQ(native().frame(), (plat::ui::WindowRect{35, 27, 105, 67}));
    EXPECT_FALSE(native().getNeedsDisplay());

    // A resize of the window that leaves the control as it was touches nothing.
    native().setFrame({1, 2, 3, 4});
    control->resizeChildren(control->getClientRect());
    EXPECT_EQ(native().frame(), (plat::ui::WindowRect{1, 2, 3, 4}));
}

TEST_F(DialogControlTest, FocusEnabledStateTitleAndInvalidationReachTheNativeView) {
    control->onFocus();
    EXPECT_TRUE(native().hasFocus());
    control->onFocusLost();
    EXPECT_FALSE(native().hasFocus());

    control->setEnabled(false);
    EXPECT_FALSE(native().isEnabled());
    EXPECT_FALSE(control->getValue()->isEnabled());
    control->onFocus();  // a disabled control takes no focus
    EXPECT_FALSE(native().hasFocus());
    control->setEnabled(true);
    EXPECT_TRUE(native().isEnabled());

    control->setTitle("Cancel");
    EXPECT_EQ(native().title(), "Cancel");
    EXPECT_STREQ(control->getTitle(), "Cancel");

    EXPECT_TRUE(control->invalidateRect(URect(1, 1, 2, 2)));
    EXPECT_TRUE(native().getNeedsDisplay());
}

TEST_F(DialogControlTest, TheVisibleAreaIsClippedByTheAncestors) {
    panel->setSize(URect(5, 7, 40, 40), true);  // hides the control's right part
    URect area;
    ASSERT_TRUE(UDialogControl::getVisibleAreaIn(control, control->getSystemControl(), area));
    EXPECT_EQ(area, URect(0, 0, 25, 13));
    EXPECT_FALSE(UDialogControl::getVisibleAreaIn(nullptr, control->getSystemControl(), area));
}

TEST(DialogControlAlone, WithoutANativeViewEveryStepDoesNothing) {
    NativeControl control(URect(0, 0, 20, 20), "x", nullptr);
    control.onFocus();
    control.onFocusLost();
    control.setTitle("t");
    EXPECT_TRUE(control.onMoved());
    control.setEnabled(false);
    EXPECT_FALSE(control.isEnabled());
    EXPECT_EQ(control.getSystemControl(), nullptr);
}
