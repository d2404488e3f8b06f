// UPluginContext: a static object without fields; its unit hands it to the
// service manager from the deferred start-up list.
#include "windows/uplugincontext.h"

#include "services/fservicemanager.h"

namespace {

void installHostContext() { FServiceManager::setHostContext(UPluginContext::instance()); }

FDeferredRegistrar gInstall(&installHostContext);

}  // namespace

constinit UPluginContext UPluginContext::theContext;

UPluginContext* UPluginContext::instance() { return &theContext; }

tresult UPluginContext::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::FUnknown::iid.matches(id) || Orvanta::IHostClasses::iid.matches(id)) {
        *obj = static_cast<Orvanta::IHostClasses*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}
