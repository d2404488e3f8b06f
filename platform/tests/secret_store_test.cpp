// The process's secret store: what the secret service keeps, and memory
// standing in, until the program ends, where no service answers.
#include "platform/secrets/secretstore.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using plat::secrets::Status;

// A secret service that runs or does not.
class FakeService : public plat::secrets::SecretStore {
public:
    Status put(std::string_view, std::string_view account, std::string_view, std::string_view secret) override {
        if (!runs) return Status::kUnavailable;
        kept[std::string(account)] = secret;
        return Status::kOk;
    }
    Status fetch(std::string_view, std::string_view account, std::string& out) override {
        if (!runs) return Status::kUnavailable;
        const auto found = kept.find(std::string(account));
        if (found == kept.end()) return Status::kNotFound;
        out = found->second;
        return Status::kOk;
    }
    Status erase(std::string_view, std::string_view account) override {
        if (!runs) return Status::kUnavailable;
        return kept.erase(std::string(account)) ? Status::kOk : Status::kNotFound;
    }

    bool runs = true;
    std::map<std::string, std::string> kept;
};

class SecretStore : public ::testing::Test {
protected:
    void SetUp() override { previous = plat::secrets::replaceStore(&service); }
    void TearDown() override {
        service.runs = false;
        plat::secrets::store().erase("test", "account");
        plat::secrets::replaceStore(previous);
    }

    Status fetch(std::string& out) { return plat::secrets::store().fetch("test", "account", out); }

    FakeService service;
    plat::secrets::SecretStore* previous = nullptr;
};

TEST_F(SecretStore, TheSecretServiceKeepsWhatItCan) {
    std::string out;
    EXPECT_EQ(fetch(out), Status::kNotFound);
    EXPECT_EQ(plat::secrets::store().put("test", "account", "label", "s3cret"), Status::kOk);
    EXPECT_EQ(fetch(out), Status::kOk);
    EXPECT_EQ(out, "s3cret");
    EXPECT_EQ(plat::secrets::store().erase("test", "account"), Status::kOk);
    EXPECT_EQ(fetch(out), Status::kNotFound);
}

TEST_F(SecretStore, WithoutAServiceMemoryStandsInUntilErased) {
    service.runs = false;
    std::string out;
    EXPECT_EQ(fetch(out), Status::kUnavailable);
    EXPECT_EQ(plat::secrets::store().put("test", "account", "label", "for now"), Status::kSessionOnly);
    EXPECT_EQ(fetch(out), Status::kSessionOnly);
    EXPECT_EQ(out, "for now");
    EXPECT_TRUE(service.kept.empty());
    EXPECT_EQ(plat::secrets::store().erase("test", "account"), Status::kSessionOnly);
    EXPECT_EQ(fetch(out), Status::kUnavailable);
}

TEST_F(SecretStore, AServiceThatAnswersAgainTakesOver) {
    service.runs = false;
    plat::secrets::store().put("test", "account", "label", "old");
    service.runs = true;
    EXPECT_EQ(plat::secrets::store().put("test", "account", "label", "new"), Status::kOk);
    service.runs = false;
    std::string out;
    EXPECT_EQ(fetch(out), Status::kUnavailable) << "memory no longer holds the old one";
}

}  // namespace
