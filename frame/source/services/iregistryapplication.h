// What the component registry, the module loader and the service manager ask
// of the application object while the program starts: a status line in the
// splash window, and word of every component registered. The application
// registers itself once it exists; until then (and in tests) there is none and
// nothing is shown.
#pragma once

class FComponentDescription;

class IRegistryApplication {
public:
    virtual ~IRegistryApplication() = default;

    // [main-thread] Shows text in the splash window while the program starts.
    virtual void showStartupStatus(const char* text) = 0;
    // [main-thread] Called for every description added to the component registry.
    virtual void componentRegistered(FComponentDescription* description) = 0;

    // [main-thread] The registered application; null while there is none.
    static IRegistryApplication* get();
    // [main-thread] Registers the application (null: none); answers the one
    // registered before. It must outlive its registration.
    static IRegistryApplication* set(IRegistryApplication* application);
};
