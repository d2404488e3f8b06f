// The bundle's three exported entries. The factory offers one class, the
// Sound Designer II file handler; the bundle keeps one factory while the host
// holds it and makes a new one after the last release.
#include "sd2handler.h"
#include "services/cpluginfactory.h"

#include <cstring>

using namespace Orvanta;

namespace {

// The host's bundle object, valid from bundleEntry until bundleExit.
void* gBundle = nullptr;

template <size_t N>
void copyText(char (&field)[N], const char* text) {
    std::strncpy(field, text, N - 1);
    field[N - 1] = 0;
}

PluginFactoryInfo factoryInfo() {
    PluginFactoryInfo info{};
    copyText(info.vendor, "Orvanta Media Technologies");
    copyText(info.url, "https://www.orvanta.example");
    copyText(info.email, "support@orvanta.example");
    info.flags = 0;
    return info;
}

PluginClassInfo2 handlerClassInfo() {
    PluginClassInfo2 info{};
    SD2Handler::cid.copyBytes(info.classId);
    info.cardinality = PluginClassInfo::kManyInstances;
    copyText(info.category, "AudioFileHandler");
    copyText(info.name, "SoundDesigner II");
    info.classFlags = 0x12;
    copyText(info.version, "1.0.0.46");
    copyText(info.sdkVersion, "1.0");
    return info;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) IPluginFactory* GetPluginFactory() {
    if (gPluginFactory) {
        gPluginFactory->addRef();
        return gPluginFactory;
    }
    auto* factory = new CPluginFactory(factoryInfo());
    const PluginClassInfo2 info = handlerClassInfo();
    if (!factory->registerClass(&info, &SD2Handler::create, nullptr)) {
        factory->release();
        return nullptr;
    }
    gPluginFactory = factory;
    return factory;
}

__attribute__((visibility("default"))) bool bundleEntry(void* bundleRef) {
    if (bundleRef) gBundle = bundleRef;
    return true;
}

__attribute__((visibility("default"))) bool bundleExit() {
    gBundle = nullptr;
    return true;
}

}  // extern "C"
