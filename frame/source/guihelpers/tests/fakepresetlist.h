// A preset list for the dialog's tests: named presets, some of them locked.
#pragma once

#include "base/cmobject.h"
#include "guihelpers/ipresetlist.h"

#include <string>
#include <vector>

class FakePresetList : public CmObject, public IPresetList {
    CM_DECLARE_CLASS_NO_RECORD(FakePresetList, CmObject)

public:
    struct Preset {
        std::string name;
        bool locked = false;
    };

    FakePresetList() = default;
    explicit FakePresetList(std::vector<Preset> presets) : presets(std::move(presets)) {}

    int32 countPresets() const override { return int32(presets.size()); }
    const char* getPresetName(int32 index) const override {
        return index >= 0 && index < countPresets() ? presets[size_t(index)].name.c_str() : "";
    }
    bool renamePreset(int32 index, const char* name) override {
        if (index < 0 || index >= countPresets() || presets[size_t(index)].locked) return false;
        presets[size_t(index)].name = name;
        return true;
    }
    bool removePreset(int32 index) override {
        if (index < 0 || index >= countPresets() || presets[size_t(index)].locked) return false;
        presets.erase(presets.begin() + index);
        return true;
    }
    void assign(const IPresetList& other) override { presets = static_cast<const FakePresetList&>(other).presets; }

    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const Preset& preset : presets) result.push_back(preset.name);
        return result;
    }

    std::vector<Preset> presets;
};
