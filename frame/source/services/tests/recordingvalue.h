// GUI values that record what is set on them, standing in for the GUI's own.
#pragma once

#include "services/uvalue.h"

#include <string>
#include <vector>

class RecordingValue : public UValue {
public:
    void setIntValue(int32 value) override { calls.push_back("int:" + std::to_string(value)); }
    void setFromString(const char* text) override { calls.push_back(std::string("text:") + text); }

    std::vector<std::string> calls;
};

class RecordingFloatValue : public UFloatValue {
public:
    void setIntValue(int32 value) override { calls.push_back("int:" + std::to_string(value)); }
    void setFromString(const char* text) override { calls.push_back(std::string("text:") + text); }
    void setFloat(float value) override { calls.push_back("float:" + std::to_string(value)); }

    std::vector<std::string> calls;
};

class RecordingListValue : public UStringListValue {
public:
    void setIntValue(int32) override {}
    void setFromString(const char*) override {}
    void appendString(const char* text) override { entries.emplace_back(text ? text : "(null)"); }
    void removeAll() override { entries.clear(); }

    std::vector<std::string> entries;
};
