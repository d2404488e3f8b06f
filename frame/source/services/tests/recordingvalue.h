// GUI values that record what is set on them, standing in for the GUI's own.
#pragma once

#include "services/istringlist.h"
#include "services/uvalue.h"

#include <string>
#include <vector>

class RecordingValue : public UValue {
public:
    void setIntValue(int32 value) override { calls.push_back("int:" + std::to_string(value)); }
    void setFromString(const char* text) override { calls.push_back(std::string("text:") + text); }

    std::vector<std::string> calls;
};

// Answers as a float value does.
class RecordingFloatValue : public RecordingValue {
public:
    int32 getValueType() const override { return kFloatValueType; }
    void setFloatValue(float value, bool) override { calls.push_back("float:" + std::to_string(value)); }
};

class RecordingListValue : public Orvanta::IStringList {
public:
    tresult queryInterface(const Orvanta::TUID, void** obj) override {
        *obj = nullptr;
        return kNoInterface;
    }
    int32 addRef() override { return 1; }
    int32 release() override { return 1; }
    void appendString(const char* text) override { entries.emplace_back(text ? text : "(null)"); }
    void addStrings(const char* const*) override {}
    bool setStringAt(int32, const char*) override { return false; }
    bool getStringAt(int32, char*, int32) const override { return false; }
    bool clearList() override {
        entries.clear();
        return true;
    }
    bool removeEntry(int32) override { return false; }
    int32 getStringCount() const override { return int32(entries.size()); }
    bool hasEntry(const char*) const override { return false; }

    std::vector<std::string> entries;
};
