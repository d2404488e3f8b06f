// FCompressionEngine: the base answers, and finding engines in the component
// registry.
#include "storage/fcompressionengine.h"

#include "services/fcomponentregistry.h"

namespace {

// Keeps an engine made by the registry; anything else is released.
FCompressionEngine* asEngine(CmObject* object) {
    if (object && object->isTypeOf(FCompressionEngine::kClassName))
        return static_cast<FCompressionEngine*>(object);
    if (object)
        object->release();
    return nullptr;
}

}  // namespace

ICompressor* FCompressionEngine::createCompressor() { return nullptr; }

IDecompressor* FCompressionEngine::createDecompressor() { return nullptr; }

void FCompressionEngine::getEngineId(Orvanta::FUID&) const {}

int32 FCompressionEngine::getEngineFlags() const { return kGeneralPurpose; }

bool FCompressionEngine::isEngine(const Orvanta::FUID& id) const {
    Orvanta::FUID own;
    getEngineId(own);
    return own == id;
}

FCompressionEngine* FCompressionEngine::createById(const Orvanta::FUID& id) {
    return asEngine(FComponentRegistry::instance().createInstanceByClassID(nullptr, id));
}

FCompressionEngine* FCompressionEngine::createFirst() {
    return asEngine(FComponentRegistry::instance().createInstanceAt(nullptr, kCategory, 0));
}

FCompressionEngine* FCompressionEngine::createDefault() {
    FComponentRegistry& registry = FComponentRegistry::instance();
    const int32 count = registry.countComponents(kCategory);
    for (int32 index = 0; index < count; ++index) {
        FCompressionEngine* engine = asEngine(registry.createInstanceAt(nullptr, kCategory, index));
        if (engine && engine->getEngineFlags() == kGeneralPurpose)
            return engine;
        if (engine)
            engine->release();
    }
    return nullptr;
}
