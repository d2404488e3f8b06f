// Shared fixtures of the preference tests: the program's settings behind a
// recording callback, a secret service kept in memory, and a control factory
// that remembers what it was asked for.
#pragma once

#include "platform/secrets/secretstore.h"
#include "preferences/gpreferencevalue.h"
#include "services/fdefaultpool.h"
#include "services/uvalue.h"
#include "values/ustringvalue.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace preftest {

// The program: one number and one text per tag, and every call it heard.
struct Program {
    struct Call {
        UValue* value;
        int32 tag;
        int32 direction;
        int32 number;
        std::string text;
    };
    std::map<int32, int32> numbers;
    std::map<int32, std::string> texts;
    std::vector<Call> calls;

    int32 pushes() const {
        int32 count = 0;
        for (const Call& call : calls) count += call.direction == GPreferenceValue::kPush;
        return count;
    }
};

inline Program program;

inline void callback(UValue* value, int32 direction) {
    const int32 tag = value->getTag();
    const bool isText = value->isExactType(UStringValue::kClassName);
    if (direction == GPreferenceValue::kPull) {
        if (isText)
            value->setStringNotify(program.texts[tag].c_str(), false);
        else
            value->setIntValue(program.numbers[tag]);
    } else {
        Orvanta::String text;
        value->getString(text);
        if (isText)
            program.texts[tag] = text.text();
        else
            program.numbers[tag] = value->getIntValue();
    }
    Orvanta::String text;
    value->getString(text);
    program.calls.push_back({value, tag, direction, value->getIntValue(), text.text()});
}

class MemorySecrets : public plat::secrets::SecretStore {
public:
    using Status = plat::secrets::Status;
    static std::string name(std::string_view service, std::string_view account) {
        return std::string(service) + "/" + std::string(account);
    }
    Status put(std::string_view service, std::string_view account, std::string_view, std::string_view secret) override {
        kept[name(service, account)] = secret;
        return Status::kOk;
    }
    Status fetch(std::string_view service, std::string_view account, std::string& out) override {
        auto found = kept.find(name(service, account));
        if (found == kept.end()) return Status::kNotFound;
        out = found->second;
        return Status::kOk;
    }
    Status erase(std::string_view service, std::string_view account) override {
        return kept.erase(name(service, account)) ? Status::kOk : Status::kNotFound;
    }
    std::map<std::string, std::string> kept;
};

inline std::vector<GPreferenceValue::ControlRequest> requests;

inline UView* recordRequest(const GPreferenceValue::ControlRequest& request) {
    requests.push_back(request);
    return nullptr;
}

class PreferenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        program = {};
        requests.clear();
        previousSecrets = plat::secrets::replaceStore(&secrets);
        GPreferenceValue::setControlFactory(&recordRequest);
        GPreference::setLabelWidth(80);
        FDefaultPool::instance().removeGroup(kGroup, 0);
    }
    void TearDown() override {
        plat::secrets::replaceStore(previousSecrets);
        GPreferenceValue::setControlFactory(nullptr);
        FDefaultPool::instance().removeGroup(kGroup, 0);
    }
    static FDefaults& group() { return *FDefaultPool::instance().getGroup(kGroup, 0, true); }

    static constexpr const char* kGroup = "PreferenceTest";
    MemorySecrets secrets;
    plat::secrets::SecretStore* previousSecrets = nullptr;
};

}  // namespace preftest
