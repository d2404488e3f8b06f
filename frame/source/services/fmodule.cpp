// FModule: the plug-in factory of a loaded module and its description.
#include "services/fmodule.h"

CM_DEFINE_CLASS(FModule)

namespace {

// Texts of a module may fill their fields without a terminating zero.
template <size_t N>
void terminateField(char (&field)[N]) {
    field[N - 1] = 0;
}

}  // namespace

FModule::~FModule() { FModule::unload(); }

bool FModule::loadFactory() {
    if (factory) return true;
    auto getFactory = reinterpret_cast<Orvanta::GetFactoryFunction>(getFunction(Orvanta::kGetFactoryName));
    if (getFactory) factory = getFactory();
    return factory != nullptr;
}

void FModule::releaseFactory() {
    Orvanta::IPluginFactory* old = factory;
    factory = nullptr;
    if (old) old->release();
}

Orvanta::IPluginFactory* FModule::getFactory(bool load) {
    if (!factory && load) this->load();
    return factory;
}

void FModule::setFactoryInfo(const Orvanta::PluginFactoryInfo& info) {
    factoryInfo = info;
    terminateField(factoryInfo.vendor);
    terminateField(factoryInfo.url);
    terminateField(factoryInfo.email);
    if (info.flags & Orvanta::PluginFactoryInfo::kStayLoaded) setModuleFlags(getModuleFlags() | kResident);
}
