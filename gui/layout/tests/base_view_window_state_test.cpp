// A view base windowized into the four window kinds and embedded again, its
// window state kept in the defaults group named after the view.
#include "base/fmessage.h"
#include "layout/ubaseview.h"
#include "platform/ui/window.h"
#include "services/fdefaultpool.h"
#include "services/fdefaults.h"
#include "values/tests/controllerfixture.h"
#include "values/tests/scriptedcontroller.h"
#include "windows/udesktop.h"
#include "windows/uwindow.h"

namespace {

class BaseViewWindowTest : public ControllerTest {
protected:
    BaseViewWindowTest() { plat::ui::headless::setUsableScreenArea({0, 22, 1280, 800}); }
    ~BaseViewWindowTest() override {
        // Embedding hands the view back; dropping it ends the test's views.
        if (view->getParent()) view->setWindowState(UBaseView::kEmbedded, false, false);
        view->release();
        FDefaultPool::instance().removeGroup(kGroup, 0);
    }

    int32 storedState() {
        int32 state = -1;
        FDefaultPool::instance().getGroup(kGroup, 0, true)->getInt("State", state);
        return state;
    }
    UWindow* window() { return view->getOwnWindow(); }
    UPoint position() {
        UPoint where;
        view->getPosition(where);
        return where;
    }

    static constexpr const char* kGroup = "WindowStateTestView";
    UBaseView* view = [] {
        auto* made = new UBaseView(URect(100, 120, 400, 320), 0x10, "Mixer");
        made->setName(kGroup);
        return made;
    }();
};

TEST_F(BaseViewWindowTest, SizeLimitsOfTheTwoConstructions) {
    EXPECT_EQ(view->getSizeLimits(), URect(80, 20, 10000, 10000));
    UBaseView plain;
    EXPECT_EQ(plain.getSizeLimits(), URect());
    EXPECT_TRUE(plain.isExactType("UBaseView"));
}

TEST_F(BaseViewWindowTest, EachStateMakesItsWindowKind) {
    struct Case {
        int32 state;
        const char* windowClass;
        plat::ui::WindowKind kind;
    };
    for (const Case& c : {Case{1, "UDocWindow", plat::ui::WindowKind::Document},
                          Case{2, "UPanel", plat::ui::WindowKind::Floating},
                          Case{3, "UPopupWindow", plat::ui::WindowKind::Popup},
                          Case{5, "UDialog", plat::ui::WindowKind::Dialog}}) {
        UWindow* made = view->setWindowState(c.state, false, true);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(window(), made);
        EXPECT_TRUE(made->isExactType(c.windowClass)) << c.windowClass;
        EXPECT_EQ(made->getPlatformWindow()->kind(), c.kind);
        EXPECT_TRUE(made->getPlatformWindow()->isVisible());
        EXPECT_STREQ(made->getTitle(), "Mixer");
        EXPECT_EQ(made->getSizeLimits(), URect(80, 20, 10000, 10000));
        EXPECT_EQ(position(), UPoint(100, 120));  // the view's place, not centred
        EXPECT_EQ(view->getWindowState(), c.state);
        EXPECT_EQ(storedState(), c.state);
        EXPECT_EQ(view->getSize(), URect(0, 0, 300, 200));
        EXPECT_EQ(view->getAttach(), UView::kAttachAll);
    }
    EXPECT_EQ(view->setWindowState(UBaseView::kEmbedded, false, false), nullptr);
    EXPECT_EQ(view->getParent(), nullptr);
    EXPECT_EQ(view->getSize(), URect(100, 120, 400, 320));
    EXPECT_EQ(controller.getDesktop()->countWindows(), 0);
}

TEST_F(BaseViewWindowTest, AlwaysOnTopTurnsAPanelIntoADocumentWindowInPlace) {
    view->setWindowState(UBaseView::kPanel, false, true);
    view->setPosition(UPoint(300, 200));
    auto* select = new FMessage("MenuSelect");
    select->setInt("Tag", UBaseView::kAlwaysOnTopTag);
    EXPECT_EQ(view->receiveMessage(select), 1);
    select->release();
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isExactType("UDocWindow"));
    EXPECT_EQ(position(), UPoint(300, 200));
    EXPECT_EQ(storedState(), 1);
    EXPECT_EQ(controller.getDesktop()->countWindows(), 1);

    auto* other = new FMessage("MenuSelect");
    other->setInt("Tag", 5);
    EXPECT_EQ(view->receiveMessage(other), 0);
    other->release();
}

TEST_F(BaseViewWindowTest, TheStoredStateRequestCentresUntilAPositionIsSet) {
    view->setWindowState(UBaseView::kStored, false, true);
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isExactType("UDocWindow"));
    URect centred(0, 0, 300, 200);
    centred.centerIn(URect(0, 22, 1280, 800));
    EXPECT_EQ(position(), UPoint(centred.left, centred.top));

    view->setWindowState(UBaseView::kEmbedded, false, false);
    view->setPosition(UPoint(50, 60));
    view->setWindowState(UBaseView::kStored, false, true);
    EXPECT_EQ(position(), UPoint(50, 60));
}

TEST_F(BaseViewWindowTest, ADamagedStoredStateKeepsTheViewInADocumentWindow) {
    FDefaultPool::instance().getGroup(kGroup, 0, true)->setInt("State", 7);
    UWindow* made = view->setWindowState(UBaseView::kStored, false, true);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isExactType("UDocWindow"));
    EXPECT_EQ(view->getWindowState(), 1);
    EXPECT_EQ(storedState(), 1);
}

TEST_F(BaseViewWindowTest, TheWindowRelayActsOnTheSoleContentsWindow) {
    ScriptedController controller("mixer");
    view->setController(&controller);
    view->setHelpId("mixer-help");
    UWindow* made = view->setWindowState(UBaseView::kDocument, false, true);
    EXPECT_EQ(made->getController(), &controller);
    EXPECT_STREQ(made->getHelpId().text(), "mixer-help");
    EXPECT_STREQ(made->getName().text(), kGroup);

    view->setTitle("Channels");
    EXPECT_EQ(made->getPlatformWindow()->title(), "Channels");
    view->setViewSize(UPoint(500, 250));
    UPoint contentSize;
    made->getContentSize(contentSize);
    EXPECT_EQ(contentSize, UPoint(500, 250));
    view->hide();
    EXPECT_FALSE(made->getPlatformWindow()->isVisible());
    EXPECT_TRUE(view->storeWindowState(3, true));
    EXPECT_FALSE(view->storeWindowState(2, false));
    EXPECT_EQ(storedState(), 3);

    view->setWindowState(UBaseView::kEmbedded, false, false);
    view->setController(nullptr);
}

TEST_F(BaseViewWindowTest, AViewWithAnotherViewInItsWindowKeepsTheRelayToItself) {
    auto* window = new UDocWindow(URect(0, 40, 300, 300), 0, "Shared");
    window->addView(view);
    view->addRef();  // the window holds one, the fixture the other
    auto* other = new UView(URect(0, 0, 10, 10), "other");
    window->addView(other);
    EXPECT_EQ(view->getOwnWindow(), nullptr);
    view->setTitle("Inner");
    EXPECT_STREQ(window->getTitle(), "Shared");
    window->removeView(view);
    view->release();
    window->close();
}

TEST_F(ControllerTest, MessagesReachTheControllerByTheForwardingRule) {
    auto* window = new UDocWindow(URect(0, 40, 300, 300), 0, "Shared");
    auto* view = new UBaseView(URect(0, 0, 100, 100), 0, "pane");
    auto* other = new UView(URect(0, 0, 10, 10), "other");
    window->addView(view);
    window->addView(other);
    ScriptedController paneController("pane");
    paneController.messageAnswer = 7;
    view->setController(&paneController);
    auto answer = [&](const char* id) {
        auto* message = new FMessage(id);
        const int32 result = view->receiveMessage(message);
        message->release();
        return result;
    };
    EXPECT_EQ(answer("Ping"), 7);
    EXPECT_EQ(answer("SetActivePane"), 7);
    paneController.messageAnswer = 0;
    EXPECT_EQ(answer("SetActivePane"), 1);
    EXPECT_EQ(answer("MenuSelect"), 0);
    EXPECT_EQ(answer("ContextMenu"), 0);  // never asked for the stored state

    paneController.messageAnswer = 7;
    window->setController(&paneController);  // the window's own controller is not asked again
    EXPECT_EQ(answer("SetActivePane"), 1);
    window->setController(nullptr);
    window->removeView(other);
    other->release();
    EXPECT_EQ(answer("Ping"), 0);  // sole content: the object default
    view->setController(nullptr);
    window->close();
}

TEST_F(ControllerTest, NestedSingleChildViewsGrowWithTheirInnermostChild) {
    auto* window = new UDocWindow(URect(0, 40, 400, 400), 0, "Nest");
    auto* outer = new UBaseView(URect(0, 0, 100, 100), 0, "outer");
    auto* inner = new UBaseView(URect(0, 0, 100, 100), 0, "inner");
    auto* leaf = new UView(URect(0, 0, 100, 100), "leaf");
    window->addView(outer);
    outer->addView(inner);
    inner->addView(leaf);
    EXPECT_TRUE(inner->setChildSize(leaf, URect(0, 0, 150, 120), false));
    EXPECT_EQ(leaf->getSize(), URect(0, 0, 150, 120));
    EXPECT_EQ(inner->getSize(), URect(0, 0, 150, 120));
    EXPECT_EQ(outer->getSize(), URect(0, 0, 150, 120));
    window->close();
}

}  // namespace

#include "base/cmowned.h"
#include "values/ucontextmenu.h"
#include "windows/umenu.h"

namespace {

TEST_F(BaseViewWindowTest, AViewOpenedInItsStoredStateOffersAlwaysOnTop) {
    view->setWindowState(UBaseView::kStored, false, true);
    for (const bool floating : {false, true}) {
        const CmOwned<UContextMenu> menu(new UContextMenu("Context", view));
        const CmOwned<FMessage> ask(new FMessage("ContextMenu"));
        ask->putObject("ContextMenu", menu.get(), FMessage::kReferTo);
        EXPECT_EQ(view->receiveMessage(ask.get()), 2);
        ASSERT_EQ(menu->getItemCount(), 1);
        UMenuItem* item = menu->getMenu()->itemAt(0);
        EXPECT_STREQ(item->getTitle().text(), "Always on Top");
        EXPECT_EQ(item->getTag(), UBaseView::kAlwaysOnTopTag);
        EXPECT_EQ(item->isChecked(), floating);
        item->select();  // switches between document window and panel
        EXPECT_EQ(view->getWindowState(), floating ? UBaseView::kDocument : UBaseView::kPanel);
    }
}

}  // namespace
