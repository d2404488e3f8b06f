// A base view holds its controller: retained while held, and naming a view
// that has no name of its own.
#include "layout/ubaseview.h"
#include "values/tests/scriptedcontroller.h"

#include <gtest/gtest.h>

namespace {

class NamedController : public ScriptedController {
public:
    using ScriptedController::ScriptedController;
    CmObject* getObject() override { return object; }
    CmObject* object = nullptr;
};

TEST(BaseViewController, RetainsTheNewAndReleasesTheOld) {
    ScriptedController first("first"), second("second");
    auto* view = new UBaseView;
    view->setController(&first);
    EXPECT_EQ(first.retains, 1);
    view->setController(&first);
    EXPECT_EQ(first.retains, 1);
    view->setController(&second);
    EXPECT_EQ(first.retains, 0);
    EXPECT_EQ(second.retains, 1);
    EXPECT_EQ(view->getController(), &second);
    view->release();
    EXPECT_EQ(second.retains, 0);
}

TEST(BaseViewController, AViewWithoutANameTakesTheControllersClassName) {
    CmObject object;
    NamedController controller("panel");
    controller.object = &object;
    UBaseView unnamed;
    unnamed.setController(&controller);
    EXPECT_STREQ(unnamed.getName().text(), "CmObject");
    unnamed.setController(nullptr);

    UBaseView named;
    named.setName("Mixer");
    named.setController(&controller);
    EXPECT_STREQ(named.getName().text(), "Mixer");
    named.setController(nullptr);

    ScriptedController objectless("plain");
    UBaseView stillUnnamed;
    stillUnnamed.setController(&objectless);
    EXPECT_TRUE(stillUnnamed.getName().isEmpty());
    stillUnnamed.setController(nullptr);
}

}  // namespace
