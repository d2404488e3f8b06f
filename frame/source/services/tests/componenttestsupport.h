// Support for the component and module tests: an in-memory plug-in factory
// and a module that serves it without loading code, plug-in objects that
// answer chosen interfaces, the real test bundles built beside the tests
// (LUMORA_TEST_BUNDLES) with the log of what the host did to them, and
// environment variables set for one test.
#pragma once

#include "base/iattributes.h"
#include "files/fnpath.h"
#include "files/tests/tempfolder.h"
#include "services/fclasscache.h"
#include "services/fmodule.h"
#include "services/tests/bundles/probeids.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace componenttest {

// A persistent plug-in object answering FUnknown, its attribute persistence
// and, when given, one further interface with itself; counts live objects.
class FakeObject final : public Orvanta::IAttributePersistence {
public:
    static inline std::atomic<int32> live{0};

    FakeObject(const Orvanta::FUID& classId, const Orvanta::FUID& extra) : classId(classId), extra(extra) { ++live; }

    tresult queryInterface(const Orvanta::TUID id, void** obj) override {
        const bool answers = Orvanta::FUnknown::iid.matches(id) || Orvanta::IAttributePersistence::iid.matches(id) ||
                             (extra.isValid() && extra.matches(id));
        *obj = answers ? this : nullptr;
        if (!answers) return kNoInterface;
        addRef();
        return kResultOk;
    }
    int32 addRef() override { return ++references; }
    int32 release() override {
        const int32 left = --references;
        if (left == 0) delete this;
        return left;
    }
    tresult getClassId(uint8* out) override {
        classId.copyBytes(out);
        return kResultOk;
    }
    tresult storeToAttributes(Orvanta::IAttributes* attributes) override {
        return attributes->setBinaryData(probe::kGainKey, &gain, sizeof gain, true);
    }
    tresult restoreFromAttributes(Orvanta::IAttributes* attributes) override {
        return attributes->getBinaryData(probe::kGainKey, &gain, sizeof gain);
    }

    Orvanta::FUID classId;
    Orvanta::FUID extra;
    int32 gain = probe::kInitialGain;
    std::atomic<int32> references{1};

private:
    ~FakeObject() { --live; }
};

// A factory kept in memory; its objects answer extraInterface besides FUnknown.
class FakeFactory final : public Orvanta::IPluginFactory2 {
public:
    tresult queryInterface(const Orvanta::TUID id, void** obj) override {
        const bool answers = Orvanta::FUnknown::iid.matches(id) || Orvanta::IPluginFactory::iid.matches(id) ||
                             (secondInterface && Orvanta::IPluginFactory2::iid.matches(id));
        *obj = answers ? this : nullptr;
        if (!answers) return kNoInterface;
        addRef();
        return kResultOk;
    }
    int32 addRef() override { return ++references; }
    int32 release() override {
        const int32 left = --references;
        if (left == 0) delete this;
        return left;
    }
    tresult getFactoryInfo(Orvanta::PluginFactoryInfo* out) override {
        *out = info;
        return kResultOk;
    }
    int32 countClasses() override { return int32(classes.size()); }
    tresult getClassInfo(int32 index, Orvanta::PluginClassInfo* out) override {
        if (index < 0 || index >= countClasses()) return kResultFalse;
        std::memcpy(out, &classes[size_t(index)], sizeof *out);
        return kResultOk;
    }
    tresult getClassInfo2(int32 index, Orvanta::PluginClassInfo2* out) override {
        if (index < 0 || index >= countClasses()) return kResultFalse;
        *out = classes[size_t(index)];
        return kResultOk;
    }
    tresult createInstance(const Orvanta::TUID classId, const Orvanta::TUID interfaceId, void** object) override {
        *object = nullptr;
        ++creations;
        for (const Orvanta::PluginClassInfo2& entry : classes) {
            if (!Orvanta::FUID(entry.classId).matches(classId)) continue;
            auto* made = new FakeObject(Orvanta::FUID(entry.classId), extraInterface);
            const tresult result = made->queryInterface(interfaceId, object);
            made->release();
            return result;
        }
        return kResultFalse;
    }

    // A class with every text set.
    Orvanta::PluginClassInfo2& addClass(const Orvanta::FUID& id, const char* category, const char* name,
                                        const char* vendor = "") {
        Orvanta::PluginClassInfo2& entry = classes.emplace_back();
        entry = {};
        id.copyBytes(entry.classId);
        entry.cardinality = 1;
        FClassCache::setField(entry.category, category);
        FClassCache::setField(entry.name, name);
        FClassCache::setField(entry.vendor, vendor);
        FClassCache::setField(entry.version, "2.0");
        return entry;
    }

    Orvanta::PluginFactoryInfo info{};
    std::vector<Orvanta::PluginClassInfo2> classes;
    Orvanta::FUID extraInterface;
    bool secondInterface = true;
    int32 creations = 0;

private:
    std::atomic<int32> references{1};
};

// A module whose factory lives in memory: "loading" hands out the factory and
// counts the loads; nothing is opened.
class FakeModule : public FModule {
public:
    FakeModule(FPath* location, FakeFactory* source) : FModule(location), source(source) { source->addRef(); }
    ~FakeModule() override {
        releaseFactory();
        source->release();
    }

    bool load() override {
        ++loads;
        if (!factory) {
            source->addRef();
            factory = source;
        }
        return true;
    }
    void unload() override { releaseFactory(); }

    FakeFactory* source;
    int32 loads = 0;
};

// A fake module for a package at path (the caller's reference).
inline FakeModule* makeFakeModule(const char* path, FakeFactory* source) {
    FNPath location(path, FPath::kPackage);
    return new FakeModule(&location, source);
}

// The test bundles built beside the tests.
inline std::string builtBundle(const std::string& name) {
    return std::string(LUMORA_TEST_BUNDLES) + "/" + name + ".bundle";
}

// Copies a test bundle into folder; answers the copy's path.
inline std::string installBundle(const std::string& name, const std::string& folder) {
    const std::string target = folder + "/" + name + ".bundle";
    std::filesystem::create_directories(folder);
    std::filesystem::copy(builtBundle(name), target, std::filesystem::copy_options::recursive);
    return target;
}

// Sets an environment variable for one scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name(name) {
        if (const char* old = getenv(name)) previous = old, hadValue = true;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (hadValue)
            setenv(name, previous.c_str(), 1);
        else
            unsetenv(name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name;
    std::string previous;
    bool hadValue = false;
};

// The calls the test bundles logged during one test, one "<bundle> <event>" a line.
class ProbeLog {
public:
    ProbeLog() : file(folder / "probe.log"), variable(probe::kLogVariable, file) {}

    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) result.push_back(line);
        return result;
    }
    bool contains(const std::string& line) const {
        const std::vector<std::string> all = lines();
        return std::find(all.begin(), all.end(), line) != all.end();
    }
    void clear() const { std::filesystem::remove(file); }

private:
    TempFolder folder;
    std::string file;
    ScopedVariable variable;
};

}  // namespace componenttest
