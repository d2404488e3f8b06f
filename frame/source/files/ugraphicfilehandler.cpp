// The registry of graphic file handlers, made on first use.
#include "files/ugraphicfilehandler.h"

#include "files/ffiletype.h"
#include "storage/fstream.h"

#include <algorithm>
#include <vector>

namespace {

struct Registration {
    FFileType type;
    UGraphicFileHandler* handler;
};

std::vector<Registration>& registrations() {
    static std::vector<Registration> list;
    return list;
}

}  // namespace

void UGraphicFileHandler::registerHandler(const FFileType& type, UGraphicFileHandler* handler) {
    if (handler) registrations().push_back({type, handler});
}

void UGraphicFileHandler::unregisterHandler(UGraphicFileHandler* handler) {
    std::erase_if(registrations(), [handler](const Registration& entry) { return entry.handler == handler; });
}

UGraphicFileHandler* UGraphicFileHandler::find(const FFileType& type) {
    const auto& list = registrations();
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&type](const Registration& entry) { return entry.type.matches(type); });
    return found != list.end() ? found->handler : nullptr;
}

bool UGraphicFileHandler::writeBitmap(CmObject* bitmap, FStream* stream, bool flag, UGraphicMetaInfo* info) {
    if (!bitmap || !stream) return false;
    UGraphicFileHandler* handler = find(stream->getFileType());
    return handler && handler->write(bitmap, stream, flag, info);
}
