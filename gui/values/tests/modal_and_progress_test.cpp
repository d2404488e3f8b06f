// Window activation and closing in the planes, application-modal loops that
// nest, the modeless-modal state and the progress codes.
#include "dialogs/uprogressdialog.h"
#include "platform/testkit/eventinjection.h"
#include "values/tests/inputfixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using plat::ui::EventClass;

class ModalLoops : public InputTest {
protected:
    ModalLoops() {
        const plat::ui::EventSpec step[] = {{EventClass::Command, kStep}};
        handler = plat::ui::application().install(step, [this](plat::ui::Event&) {
            auto action = std::move(steps.front());
            steps.erase(steps.begin());
            action();
            return plat::ui::Result::Handled;
        });
    }
    ~ModalLoops() override { plat::ui::application().remove(handler); }

    // Runs the action inside the loop that is running when its event comes.
    void inLoop(std::function<void()> action) {
        steps.push_back(std::move(action));
        injectEvent(EventClass::Command, kStep);
    }
    UWindow* modalDialog(const char* name) { return new Recording<UWindow>(name, URect(50, 50, 150, 150), 0, name); }

    static constexpr uint16_t kStep = 77;
    plat::ui::HandlerId handler = 0;
    std::vector<std::function<void()>> steps;
    RecordingDocument* back = new RecordingDocument("back", URect(0, 0, 200, 200));
    RecordingDocument* front = new RecordingDocument("front", URect(300, 0, 500, 200));
};

TEST_F(ModalLoops, EveryWindowIsActiveDuringAnApplicationModalLoop) {
    EXPECT_FALSE(controller.isActiveWindow(back));
    UWindow* dialog = modalDialog("dialog");
    bool backActive = false;
    inLoop([&] {
        backActive = controller.isActiveWindow(back);
        EXPECT_TRUE(controller.isModal());
        controller.endModal(dialog);
    });
    EXPECT_TRUE(controller.runModal(dialog));
    EXPECT_TRUE(backActive);
    EXPECT_FALSE(controller.isAppModal());
    EXPECT_FALSE(controller.isActiveWindow(back));
    EXPECT_EQ(controller.getDesktop()->getFrontModalWindow(), nullptr);
    EXPECT_EQ(controller.getActiveDocumentWindow(), front);
    dialog->close();
}

TEST_F(ModalLoops, ANestedLoopKeepsTheOuterOneModal) {
    UWindow* outer = modalDialog("outer");
    UWindow* inner = modalDialog("inner");
    bool modalAfterInner = false;
    inLoop([&] {
        inLoop([&] { controller.endModal(inner); });
        controller.runModal(inner);
        modalAfterInner = controller.isAppModal();
        controller.endModal(outer);
    });
    controller.runModal(outer);
    EXPECT_TRUE(modalAfterInner);
    EXPECT_FALSE(controller.isAppModal());
    inner->close();
    outer->close();
}

TEST_F(ModalLoops, ClosingTheFrontDocumentActivatesTheNextOnTheNextIdlePass) {
    EXPECT_FALSE(back->getFlags() & UView::kHighlighted);
    front->close();
    EXPECT_EQ(controller.getDesktop()->getFrontDocumentWindow(), back);
    EXPECT_FALSE(back->getFlags() & UView::kHighlighted);
    clock.advanceMs(20);
    controller.onIdle();
    EXPECT_TRUE(back->getFlags() & UView::kHighlighted);
}

class Progress : public InputTest {};

TEST_F(Progress, CodesForWrongStatesAndWrongArguments) {
    EXPECT_EQ(controller.endProgress(), 4);
    EXPECT_EQ(controller.startProgress("Saving"), 0);
    auto* dialog = static_cast<UProgressDialog*>(controller.getProgressWindow());
    ASSERT_TRUE(dialog->isTypeOf("UProgressDialog"));
    EXPECT_STREQ(dialog->getInfoText(), "Saving");
    EXPECT_STREQ(dialog->getTitle(), "Application Disabled");
    EXPECT_EQ(controller.startProgress(nullptr), 4);
    EXPECT_EQ(controller.getProgressWindow(), dialog);
    EXPECT_EQ(controller.endProgress(), 0);
    EXPECT_EQ(controller.endProgress(), 4);

    auto* notAWindow = new UView(URect(0, 0, 10, 10), "view");
    EXPECT_EQ(controller.startProgressWindow(nullptr), 2);
    EXPECT_EQ(controller.startProgressWindow(notAWindow), 2);
    notAWindow->release();
}

TEST_F(Progress, AProgressWindowTakesTheInputUntilItEnds) {
    auto* window = new Recording<UWindow>("progress", URect(0, 0, 100, 100), 0, "progress");
    EXPECT_EQ(controller.startProgressWindow(window), 0);
    EXPECT_EQ(controller.getModalWindow(), window);
    EXPECT_TRUE(controller.isModal());
    EXPECT_EQ(controller.dispatchKeyDown(key(40, 0, 'x')), true);
    EXPECT_EQ(controller.endProgress(), 0);
    EXPECT_EQ(controller.getModalWindow(), nullptr);
    EXPECT_FALSE(controller.isModal());
}

TEST_F(Progress, CancellingEndsTheProgressInTheNextIdlePass) {
    ASSERT_EQ(controller.startProgress("Working"), 0);
    static_cast<UProgressDialog*>(controller.getProgressWindow())->cancel();
    clock.advanceMs(20);
    controller.onIdle();
    EXPECT_EQ(controller.getProgressWindow(), nullptr);
}

}  // namespace
