// FScript: running a compiled script and taking over the value it returns.
#include "services/fscript.h"

#include "services/cmvariant.h"
#include "services/fmemoryallocatorimp.h"
#include "services/fscriptcontext.h"

namespace {

Orvanta::IScriptEngineContext* engineContextOf(const FScriptContext* context) {
    return context ? context->getEngineContext() : nullptr;
}

// Hands the record's value to the variant. An object the record owns becomes
// the variant's when the variant holds that very object, so that clearing the
// record does not release it from under the variant.
void takeValue(FScriptResult& record, CmVariant& result) {
    result.assignPlugVariant(record.value);
    const bool heldUnowned = result.kind() == CmVariant::kObject && !(result.getType() & CmVariant::kOwned);
    if (heldUnowned && record.value.kind() == FVariantValue::kObject && record.value.isOwner()) {
        result.setOwned(true);
        record.value.dropOwnership();
    }
}

// Frees a text the engine allocated through the host's allocator, then clears
// the record. The record's allocator field is not trusted: the engine may
// have written it.
void releaseValue(FScriptResult& record) {
    FVariantValue& value = record.value;
    if ((value.type & kScriptAllocated) && value.kind() == FVariantValue::kString) {
        FMemoryAllocatorImp::getInstance()->free(const_cast<char*>(value.string));
        value.dropOwnership();
    }
    value.clear();
}

}  // namespace

FScript::FScript(int32 handle, FScriptContext* context) : handle(handle), context(context) {
    if (context) context->addRef();
}

FScript::~FScript() {
    if (Orvanta::IScriptEngineContext* engineContext = engineContextOf(context); engineContext && handle != 0)
        engineContext->releaseScript(handle);
    if (context) context->release();
}

bool FScript::run(CmVariant* result) {
    Orvanta::IScriptEngineContext* engineContext = engineContextOf(context);
    if (!engineContext) return false;
    if (!result) return engineContext->run(handle, nullptr) == kResultOk;
    FScriptResult record;
    record.allocator = FMemoryAllocatorImp::getInstance();
    const bool succeeded = engineContext->run(handle, &record) == kResultOk;
    if (succeeded) takeValue(record, *result);
    releaseValue(record);
    return succeeded;
}
