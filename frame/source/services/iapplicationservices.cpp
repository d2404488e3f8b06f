// The registered application services and the headless defaults behind them.
#include "services/iapplicationservices.h"

#include "platform/folders/standardfolder.h"

#include <atomic>

namespace {

class HeadlessApplicationServices : public IApplicationServices {
public:
    std::string applicationName() const override { return "Lumora"; }
    std::string applicationFolder() const override {
        return plat::folders::standardFolder(plat::folders::kProgramFolder);
    }
    std::string resourceFolder() const override {
        const std::string program = applicationFolder();
        return program.empty() ? program : program + "/../share/lumora";
    }
};

std::atomic<IApplicationServices*> gRegistered{nullptr};

}  // namespace

IApplicationServices& IApplicationServices::get() {
    static HeadlessApplicationServices headless;
    IApplicationServices* registered = gRegistered.load(std::memory_order_acquire);
    return registered ? *registered : headless;
}

IApplicationServices* IApplicationServices::set(IApplicationServices* services) {
    return gRegistered.exchange(services, std::memory_order_acq_rel);
}
