// Headless windows: kept front first, every call recorded.
#include "platform/ui/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using plat::ui::Window;
using plat::ui::WindowKind;
using plat::ui::WindowRect;

TEST(UiWindow, RecordsCallsAndKeepsTheOrder) {
    auto& log = plat::ui::headless::windowLog();
    log.clear();
    Window* tool = Window::create(WindowKind::Floating, {10, 40, 110, 140}, 0x8);
    Window* document = Window::create(WindowKind::Document, {0, 30, 50, 80}, 0);
    EXPECT_EQ(Window::all().front(), document);
    tool->activate();
    EXPECT_EQ(Window::all().front(), tool);

    tool->setTitle("Mixer");
    tool->setBounds({20, 60, 220, 160});
    EXPECT_EQ(tool->contentBounds(), (WindowRect{20, 80, 220, 160}));
    EXPECT_EQ(tool->bounds(), (WindowRect{20, 60, 220, 160}));
    tool->setOpacity(3.0f);
    EXPECT_EQ(tool->opacity(), 1.0f);
    tool->setCollapsed(true);
    tool->setZoomed(true);
    tool->show();
    EXPECT_TRUE(tool->isVisible() && tool->isCollapsed() && tool->isZoomed());

    tool->destroy();
    document->destroy();
    EXPECT_TRUE(std::find(Window::all().begin(), Window::all().end(), document) == Window::all().end());
    EXPECT_EQ(log, (std::vector<std::string>{"create floating 10,40,110,140 style 8", "create document 0,30,50,80 style 0",
                                             "activate", "title Mixer", "content 20,80,220,160", "opacity 1.000000",
                                             "collapse", "zoom in", "show", "destroy", "destroy"}));
}

}  // namespace
