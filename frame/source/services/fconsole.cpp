// FConsole: deferred writes through the messenger, line input and formatted
// output.
#include "services/fconsole.h"

#include "base/cmstring.h"
#include "base/fmessage.h"
#include "base/fmessenger.h"

#include <cstdio>

namespace {

constexpr const char* kDeferWrite = "DeferWrite";
constexpr const char* kTextKey = "CmString";

}  // namespace

FConsole::~FConsole() {
    if (FMessenger* messenger = FMessenger::instance()) messenger->cancelMessages(this);
}

tresult FConsole::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::IConsole::iid.matches(id)) {
        addRef();
        *obj = static_cast<Orvanta::IConsole*>(&face);
        return kResultOk;
    }
    return CmObject::queryInterface(id, obj);
}

int32 FConsole::receiveMessage(FMessage* message) {
    if (!message || !message->hasId(kDeferWrite)) return CmObject::receiveMessage(message);
    CmObject* object = message->getCmObject(kTextKey);
    if (!object || !object->isTypeOf(CmString::kClassName)) return -1;
    write(static_cast<CmString*>(object)->text());
    return 1;
}

int32 FConsole::readLine(Orvanta::String& out) {
    out.resize(0);
    for (int8 c = readChar(); c != 0 && c != '\r'; c = readChar()) out.appendChars(char(c), 1);
    return out.length();
}

int32 FConsole::printf(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int32 written = vprintf(format, arguments);
    va_end(arguments);
    return written;
}

int32 FConsole::vprintf(const char* format, va_list arguments) {
    char buffer[kPrintfBufferSize];
    const int needed = std::vsnprintf(buffer, sizeof buffer, format ? format : "", arguments);
    if (needed < 0) return 0;
    write(buffer);
    return needed < kPrintfBufferSize ? needed : kPrintfBufferSize - 1;
}

int32 FConsole::writeDeferred(const char* text) {
    if (!text || !*text) return 0;
    FMessenger* messenger = FMessenger::instance();
    if (!messenger) {
        write(text);
        return 0;
    }
    auto* message = new FMessage(kDeferWrite);
    message->putObject(kTextKey, new CmString(text), FMessage::kTakeOver);
    messenger->postMessage(this, message, false);
    return 0;
}
