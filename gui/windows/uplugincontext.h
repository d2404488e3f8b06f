// UPluginContext: the one host context handed to every component the host
// initialises (services, plug-ins, the script engine). Through its
// IHostClasses face a component creates host objects by identifier: the
// messenger, new messages, the dependency objects. The host-application
// faces (name, folders, splash, commands) come with the window layer.
//
// It becomes the service manager's host context when the deferred start-up
// list runs, that is while the application object is built.
#pragma once

#include "storage/hostclasses.h"

class UPluginContext final : public FHostClasses {
public:
    // [any-thread] The one context, alive for the whole run.
    static UPluginContext* instance();

    // [any-thread] FUnknown and IHostClasses; anything else null and kNoInterface.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    // [any-thread] Not counted: both answer 1.
    int32 addRef() override { return 1; }
    int32 release() override { return 1; }

private:
    UPluginContext() = default;
    ~UPluginContext() = default;

    static UPluginContext theContext;
};
