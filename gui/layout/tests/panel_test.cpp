// Panels: floating platform windows with a collapse box, a zoom rectangle
// from the desktop area, and the panel plane's order on activation.
#include "layout/upanel.h"
#include "platform/ui/window.h"
#include "values/tests/controllerfixture.h"
#include "windows/udesktop.h"

#include <string>
// The controller resolves the standard fonts at its start.
#include "platform/testkit/fontlibrarysuppressions.h"

namespace {

class PanelTest : public ControllerTest {
protected:
    PanelTest() { plat::ui::headless::setUsableScreenArea({0, 22, 1280, 800}); }

    UWindowPlane* plane() { return controller.getDesktop()->getPanelPlane(); }
};

TEST_F(PanelTest, TitlesZoomRectangleAndPlatformWindow) {
    struct Case {
        const char* title;
        const char* expected;
    };
    for (const Case& c : {Case{nullptr, "Panel"}, Case{"", "Panel"}, Case{"Transport", "Transport"}}) {
        auto* panel = new UPanel(URect(10, 40, 210, 140), 0x10, c.title);
        EXPECT_STREQ(panel->getTitle(), c.expected);
        EXPECT_EQ(panel->getZoomRect(), URect(2, 44, 1277, 797));
        plat::ui::Window* native = panel->getPlatformWindow();
        ASSERT_NE(native, nullptr);
        EXPECT_EQ(native->kind(), plat::ui::WindowKind::Floating);
        EXPECT_EQ(native->style(), 0x18u);  // a collapse box whatever the style
        EXPECT_EQ(native->title(), c.expected);
        EXPECT_FALSE(native->isVisible());  // the owner shows it
        EXPECT_EQ(plane()->getFront(), panel);
        panel->close();
    }
    EXPECT_EQ(plane()->getFront(), nullptr);
}

TEST_F(PanelTest, ActivationBringsAPanelToTheFrontOnce) {
    auto* back = new UPanel(URect(0, 40, 100, 100), 0, "Back");
    auto* front = new UPanel(URect(0, 40, 100, 100), 0, "Front");
    EXPECT_EQ(plane()->getWindows(), (std::vector<UWindow*>{front, back}));

    front->activate();  // in front already: no reordering, no focus step
    EXPECT_EQ(controller.getActiveWindow(), nullptr);
    back->activate();
    EXPECT_EQ(plane()->getWindows(), (std::vector<UWindow*>{back, front}));
    EXPECT_EQ(controller.getActiveWindow(), back);
    EXPECT_EQ(controller.getDesktop()->getFrontPanel(), back);

    back->close();
    EXPECT_EQ(controller.getActiveWindow(), nullptr);
    EXPECT_EQ(plane()->getWindows(), (std::vector<UWindow*>{front}));
    front->close();
}

}  // namespace
