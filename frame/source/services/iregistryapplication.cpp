// The application object registered with the component registry.
#include "services/iregistryapplication.h"

namespace {

IRegistryApplication* gApplication = nullptr;

}  // namespace

IRegistryApplication* IRegistryApplication::get() { return gApplication; }

IRegistryApplication* IRegistryApplication::set(IRegistryApplication* application) {
    IRegistryApplication* previous = gApplication;
    gApplication = application;
    return previous;
}
