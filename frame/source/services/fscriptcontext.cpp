// FScriptContext: compiling through the engine context and printing its errors.
#include "services/fscriptcontext.h"

#include "base/orvantastring.h"
#include "services/fconsole.h"
#include "services/translatedtext.h"

#include <cstdio>
#include <cstring>
#include <limits>

namespace {

TranslatedText errorFormat{FScriptContext::kErrorFormat};

const char* orEmpty(const char* text) { return text ? text : ""; }

}  // namespace

FScriptContext::FScriptContext(Orvanta::IScriptEngineContext* context) : engineContext(context) {
    if (!engineContext) return;
    engineContext->setErrorHook(this);
    engineContext->attach(static_cast<CmObject*>(this));
}

FScriptContext::~FScriptContext() {
    // The engine context may outlive this object; it must not call back into it.
    if (engineContext) {
        engineContext->setErrorHook(nullptr);
        engineContext->attach(nullptr);
        engineContext->release();
    }
    if (console) console->release();
}

void FScriptContext::setConsole(FConsole* newConsole) {
    if (newConsole) newConsole->addRef();
    if (console) console->release();
    console = newConsole;
}

int32 FScriptContext::compile(const char* source, int32 length, const char* sourceName) {
    if (!source || !engineContext) return 0;
    const size_t size = length < 0 ? std::strlen(source) : size_t(length);
    if (size == 0 || size > size_t(std::numeric_limits<int32>::max())) return 0;
    FScriptSource origin;
    origin.name = sourceName;
    int32 handle = 0;
    if (engineContext->compile(&handle, source, int32(size), &origin) != kResultOk) return 0;
    return handle;
}

void FScriptContext::onError(const FScriptError* error) {
    if (!error || !console) return;
    char number[20] = "";
    if (error->errorNumber != 0) std::snprintf(number, sizeof number, "%d", error->errorNumber);
    Orvanta::String line;
    line.printf(TranslatedText::get(errorFormat), orEmpty(error->sourceName), error->line, number,
                orEmpty(error->offendingText), orEmpty(error->message));
    console->writeDeferred(line.text());
}
