#include "audiofiles/aifffiletypes.h"

#include "files/ffiletype.h"

#include <cstring>

namespace AiffFileTypes {

namespace {

bool hasForm(const uint8* data, int64 length, const char* formType) {
    return data && length >= 12 && std::memcmp(data, "FORM", 4) == 0 && std::memcmp(data + 8, formType, 4) == 0;
}

}  // namespace

FFileType& aiff() {
    static FFileType type("AIFF File", "AIFF", "aif", "aiff", "audio/aiff", "audio/x-aiff");
    return type;
}

FFileType& aifc() {
    static FFileType type("AIFC File", "AIFC", "aif", "aifc", "audio/x-aifc", nullptr);
    return type;
}

FFileType& rex() {
    static FFileType type("REX File", "REX ", "rex", "rex", "audio/x-rex", nullptr);
    return type;
}

FFileType* detectAiff(const uint8* data, int64 length) { return hasForm(data, length, "AIFF") ? &aiff() : nullptr; }

FFileType* detectAifc(const uint8* data, int64 length) { return hasForm(data, length, "AIFC") ? &aifc() : nullptr; }

void registerContentDetectors() {
    static const bool registered = (FFileType::registerSniffer(&detectAiff), FFileType::registerSniffer(&detectAifc), true);
    (void)registered;
}

}  // namespace AiffFileTypes
