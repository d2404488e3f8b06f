// Test helpers for the command tests: a receiver in the action chain that
// takes the actions of one category, and a fixture that leaves the
// process-wide command manager as it found it.
#pragma once

#include "base/fmessage.h"
#include "commands/gaction.h"
#include "commands/gcommandmanager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Answers "Interpret" with answer and "CanInterpret" with 1 or -1 for the
// actions of its category, and records what it performed.
class CategoryTaker : public CmObject {
public:
    explicit CategoryTaker(const char* category) : category(category) {}

    int32 receiveMessage(FMessage* message) override {
        auto* action = message ? dynamic_cast<GAction*>(message->getCmObject("Action")) : nullptr;
        if (!action || action->getCategory().compare(category.c_str(), 0) != 0) return 0;
        if (message->hasId("CanInterpret")) return possible ? 1 : -1;
        if (!message->hasId("Interpret")) return 0;
        performed.push_back(action->getName().text());
        titles.push_back(action->getTitle().text());
        keys.push_back(action->getIntAttribute("KeyCommand"));
        return answer;
    }

    std::string category;
    int32 answer = 1;
    bool possible = true;
    std::vector<std::string> performed;
    std::vector<std::string> titles;
    std::vector<int64> keys;
};

class CommandManagerTest : public ::testing::Test {
protected:
    void SetUp() override { manager.addProcessor(&taker); }
    void TearDown() override {
        manager.removeProcessor(&taker);
        manager.removeAllCommands();
        manager.setMacrosEnabled(false);
    }

    GCommandManager& manager = GCommandManager::instance();
    CategoryTaker taker{"Test"};
};
