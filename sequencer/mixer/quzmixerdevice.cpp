// QuzMixerDevice: the optimised modules' lifetime, registered with the
// start-up lists under "QuzMixerDevice". The initialiser runs after the audio
// driver manager's ("PBaiosManager") when that one exists.
#include "mixer/quzmixerdevice.h"

#include "audiofiles/audioconverter.h"
#include "curves/optimised/brastelgeneric.h"
#include "curves/optimised/intfloatconvertergeneric.h"
#include "curves/optimised/quenlowgeneric.h"
#include "curves/optimised/zozchannelsplittergeneric.h"
#include "curves/optimised/zozfactory.h"
#include "services/finitializer.h"
#include "services/fpreinitializer.h"
#include "services/fterminator.h"

#include <atomic>
#include <cstdio>

namespace {

ZozIntFloatConvFactory* converterFactory = nullptr;
BrastelFactory* brastelFactory = nullptr;
ZozChannelSplitterFactory* splitterFactory = nullptr;
QuenlowFactory* quenlowFactory = nullptr;

std::atomic<IntFloatConverter*> converter{nullptr};
std::atomic<Brastel*> brastel{nullptr};
std::atomic<ZozChannelSplitter*> splitter{nullptr};
std::atomic<Quenlow*> quenlow{nullptr};

// The library's module when the factory has one, else the generic object.
// A description would be a line of start-up status; the factories give none.
template <class Factory, class Generic>
void makeModule(Factory* factory, auto& slot) {
    if (!factory) return;
    auto* module = factory->create(new Generic, 0);
    char text[1024] = {};
    factory->describe(module->getImplementationId(), text, int32_t(sizeof text));
    if (text[0]) std::fprintf(stderr, "%s\n", text);
    slot.store(module, std::memory_order_release);
}

template <class Module>
void releaseModule(std::atomic<Module*>& slot) {
    if (Module* module = slot.exchange(nullptr)) module->release();
}

template <class Factory>
void deleteFactory(Factory*& factory) {
    delete factory;
    factory = nullptr;
}

FPreInitializer preInitializer(&QuzMixerDevice::preInitialize, "QuzMixerDevice", 0);
FInitializer initializer(&QuzMixerDevice::initialize, "QuzMixerDevice", "PBaiosManager");
FTerminator terminator(&QuzMixerDevice::terminate, "QuzMixerDevice");

}  // namespace

bool QuzMixerDevice::preInitialize() {
    if (converterFactory) return true;  // already made
    converterFactory = new ZozIntFloatConvFactory(nullptr);
    brastelFactory = new BrastelFactory(nullptr);
    splitterFactory = new ZozChannelSplitterFactory(nullptr);
    quenlowFactory = new QuenlowFactory(nullptr);
    return true;
}

bool QuzMixerDevice::initialize() {
    if (brastel.load()) return true;
    makeModule<ZozIntFloatConvFactory, IntFloatConverterGeneric>(converterFactory, converter);
    AudioConverter::setIntFloatConverter(converter.load());
    makeModule<BrastelFactory, BrastelGeneric>(brastelFactory, brastel);
    makeModule<ZozChannelSplitterFactory, ZozChannelSplitterGeneric>(splitterFactory, splitter);
    makeModule<QuenlowFactory, QuenlowGeneric>(quenlowFactory, quenlow);
    return true;
}

bool QuzMixerDevice::terminate() {
    AudioConverter::setIntFloatConverter(nullptr);
    releaseModule(converter);
    releaseModule(brastel);
    releaseModule(splitter);
    releaseModule(quenlow);
    deleteFactory(converterFactory);
    deleteFactory(brastelFactory);
    deleteFactory(splitterFactory);
    deleteFactory(quenlowFactory);
    return true;
}

IntFloatConverter* QuzMixerDevice::getIntFloatConverter() { return converter.load(std::memory_order_acquire); }
Brastel* QuzMixerDevice::getBrastel() { return brastel.load(std::memory_order_acquire); }
ZozChannelSplitter* QuzMixerDevice::getChannelSplitter() { return splitter.load(std::memory_order_acquire); }
Quenlow* QuzMixerDevice::getQuenlow() { return quenlow.load(std::memory_order_acquire); }
