// FPlugDefaults, a private defaults pool that a plug-in asks the host for
// (Orvanta::IPlugDefaults) and loads from and saves to a settings file of its
// own choosing. Every request gets a new pool; it is not the process-wide one.
// Its class identity and copies are those of FDefaultPool.
#pragma once

#include "services/fdefaultpool.h"

class FPlugDefaults : public FDefaultPool, public Orvanta::IPlugDefaults {
public:
    FPlugDefaults() = default;

    // [any-thread] IPlugDefaults first, then as FDefaultPool.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    CM_DELEGATE_REFCOUNT(FDefaultPool)

    using FDefaultPool::load;
    using FDefaultPool::save;
    // [main-thread] The settings file fileName (a plain name in the settings
    // folder) with the document element elementName.
    bool load(const char* fileName, const char* elementName) override;
    bool save(const char* fileName, const char* elementName) override;
};
