// Application services for one test: the given folders, registered for the
// double's lifetime; the services registered before come back afterwards.
#pragma once

#include "services/iapplicationservices.h"

#include <string>

class FakeApplicationServices : public IApplicationServices {
public:
    FakeApplicationServices(std::string applicationFolder, std::string resourceFolder)
        : application(std::move(applicationFolder)),
          resources(std::move(resourceFolder)),
          previous(IApplicationServices::set(this)) {}
    FakeApplicationServices(const FakeApplicationServices&) = delete;
    FakeApplicationServices& operator=(const FakeApplicationServices&) = delete;
    ~FakeApplicationServices() override { IApplicationServices::set(previous); }

    std::string applicationName() const override { return "Lumora"; }
    std::string applicationFolder() const override { return application; }
    std::string resourceFolder() const override { return resources; }

private:
    std::string application;
    std::string resources;
    IApplicationServices* previous;
};
