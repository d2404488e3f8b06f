// What the base services ask of the application object: its name and the
// folders it was installed with. The application registers its own services
// at start-up; until then (and in tests) headless defaults answer: the name
// "Lumora", the folder of the running program, and its shared data folder
// "<prefix>/share/lumora" beside "<prefix>/bin".
#pragma once

#include <string>

class IApplicationServices {
public:
    virtual ~IApplicationServices() = default;

    // [any-thread] The program's name as users see it.
    virtual std::string applicationName() const = 0;
    // [any-thread] The folder the program was installed in; a "translation.xml"
    // placed there wins over the one of the resources. Empty when unknown.
    virtual std::string applicationFolder() const = 0;
    // [any-thread] The folder of the program's own resources (texts, the
    // "<English name>.lang" localisation folders). Empty when unknown.
    virtual std::string resourceFolder() const = 0;

    // [any-thread] The registered services, or the headless defaults.
    static IApplicationServices& get();
    // [main-thread] Registers services (null: back to the defaults); answers
    // the ones registered before. The services must outlive their registration.
    static IApplicationServices* set(IApplicationServices* services);
};
