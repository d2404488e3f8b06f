// A value edited during one step of the main loop: its target hears every
// user change at once, its dependants hear of them once, in that step.
#include "controllerfixture.h"

#include "platform/testkit/eventinjection.h"
#include "services/fdependencies.h"
#include "services/uvalue.h"

#include <string>
#include <vector>

namespace {

using plat::ui::EventClass;

constexpr uint16_t kEdit = 2;

class Heard : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(Heard, CmObject)

public:
    Heard(std::vector<std::string>& entries, std::string name) : entries(entries), name(std::move(name)) {}
    ~Heard() override { FDependencies::instance()->removeDependent(nullptr, this); }
    void update(CmObject*, int32 code) override { entries.push_back(name + " " + std::to_string(code)); }

private:
    std::vector<std::string>& entries;
    std::string name;
};

TEST_F(ControllerTest, ValueChangesOfOneStepReachTheViewOnce) {
    std::vector<std::string> entries;
    Heard view(entries, "view");
    Heard target(entries, "target");
    auto* value = new UValue;
    value->addDependent(&view);
    value->setTarget(&target, 0, false);
    const plat::ui::EventSpec edit[] = {{EventClass::Command, kEdit}};
    const plat::ui::HandlerId handler = plat::ui::application().install(edit, [&](plat::ui::Event&) {
        value->applyIntValue(1);
        value->applyIntValue(0);
        value->applyIntValue(1);
        entries.push_back("edited");
        return plat::ui::Result::Handled;
    });

    injectEvent(EventClass::Command, kEdit);
    EXPECT_TRUE(controller.processEvents());
    EXPECT_EQ(entries, (std::vector<std::string>{"target 1", "target 1", "target 1", "edited", "view 1"}));
    entries.clear();
    EXPECT_TRUE(controller.processEvents());
    EXPECT_TRUE(entries.empty());

    value->release();
    EXPECT_EQ(entries, (std::vector<std::string>{"view 2"}));
    plat::ui::application().remove(handler);
}

}  // namespace
