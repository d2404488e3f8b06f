// A dialog value can stand for a registered command.
#include "commands/gcommandmanager.h"
#include "layout/uvaluecontainer.h"
#include "services/uvalue.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandValue, TargetsTheRegisteredCommandOrNothing) {
    GCommand* start = GCommandManager::instance().getCommand("Transport", "Start", nullptr);
    EXPECT_EQ(GCommandManager::instance().getCommand("Transport", "Start", "Other"), start);
    EXPECT_STREQ(start->getTitle(), "Start");
    EXPECT_EQ(GCommandManager::instance().findCommand("Transport", "start"), nullptr);

    UValueContainer container;
    EXPECT_EQ(container.addCommandValue("Transport", "Start", "start")->getTarget(), start);
    EXPECT_EQ(container.addCommandValue("Transport", "Stop", "stop")->getTarget(), nullptr);
    EXPECT_EQ(container.getValueByName("start")->getTag(), 0);
}

}  // namespace
