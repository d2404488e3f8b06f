// A controller for tests: it knows the values, conditions and sub-controllers
// it is given, answers viewCreated as told, and logs what it is asked.
#pragma once

#include "values/icontroller.h"

#include <map>
#include <string>
#include <vector>

class ScriptedController : public IController {
public:
    explicit ScriptedController(std::string name, std::vector<std::string>* log = nullptr)
        : name(std::move(name)), log(log) {}

    void retain() override { ++retains; }
    void release() override { --retains; }
    int32 receiveMessage(FMessage*) override { return messageAnswer; }
    UValue* getValue(const char* key) override {
        note("getValue");
        const auto found = values.find(key);
        return found == values.end() ? nullptr : found->second;
    }
    bool checkCondition(const char* key) override {
        note("checkCondition");
        return conditions.count(key) != 0;
    }
    IController* getController(const char* key) override {
        const auto found = controllers.find(key);
        return found == controllers.end() ? nullptr : found->second;
    }
    UView* createView(FViewNode*, UIDescription*) override { return madeView; }
    UView* viewCreated(UView* view, FViewNode*) override {
        note("viewCreated");
        return replaceViews ? replacement : view;
    }
    void onTemplateCreated(UView*, FViewNode*) override { note("onTemplateCreated"); }

    std::string name;
    std::vector<std::string>* log;
    int32 retains = 0;
    int32 messageAnswer = 0;
    std::map<std::string, UValue*> values;
    std::map<std::string, bool> conditions;
    std::map<std::string, IController*> controllers;
    UView* madeView = nullptr;
    bool replaceViews = false;
    UView* replacement = nullptr;

private:
    void note(const char* what) {
        if (log) log->push_back(name + "." + what);
    }
};
