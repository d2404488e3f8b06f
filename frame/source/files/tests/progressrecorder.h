// A progress hook for tests: records what it is told and cancels, through the
// flag it was lent, once its value reaches cancelAt.
#pragma once

#include "services/uprogresshook.h"

#include <string>
#include <vector>

class ProgressRecorder : public UProgressHook {
public:
    void start() override {
        UProgressHook::start();
        ++starts;
    }
    void finish() override {
        UProgressHook::finish();
        ++finishes;
    }
    void setText(const char* value) override { texts.emplace_back(value ? value : ""); }
    void setMinimum(int32 value) override { minimum = value; }
    void setMaximum(int32 value) override { maximum = value; }
    void setValue(int32 value) override {
        current = value;
        values.push_back(value);
        if (cancelAt >= 0 && value >= cancelAt && getCancelFlag())
            *getCancelFlag() = true;
    }
    int32 getValue() const override { return current; }

    std::vector<std::string> texts;
    std::vector<int32> values;
    int32 minimum = -1;
    int32 maximum = -1;
    int32 current = 0;
    int32 starts = 0;
    int32 finishes = 0;
    int32 cancelAt = -1;
};
