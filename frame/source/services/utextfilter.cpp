// UTextFilter. Text is read in blocks of 255 bytes; a CmString holds C text,
// so zero bytes cannot be part of it and are skipped rather than cutting the
// text short.
#include "services/utextfilter.h"

#include "base/cmstring.h"
#include "storage/fstream.h"

namespace {

constexpr int32 kChunkSize = 255;

CmString* asString(CmObject* object) {
    return object && object->isTypeOf(CmString::kClassName) ? static_cast<CmString*>(object) : nullptr;
}

void appendWithoutZeros(CmString& string, const char* bytes, int64 count) {
    const char* end = bytes + count;
    while (bytes < end) {
        const char* run = bytes;
        while (run < end && *run) ++run;
        if (run > bytes) string.append(bytes, int32(run - bytes));
        bytes = run + 1;
    }
}

}  // namespace

UTextFilter::UTextFilter(FStream* stream) : UFileFilter(stream, CmString::kClassName, textFileType()) {}

const FFileType& UTextFilter::textFileType() {
    static const FFileType type("Text File", "TEXT", "txt", "txt", "text/plain", nullptr);
    return type;
}

bool UTextFilter::importFrom(CmObject* object) {
    CmString* string = asString(object);
    if (!string || !getStream()) return false;
    char chunk[kChunkSize];
    for (int64 count; (count = getStream()->readRaw(chunk, kChunkSize)) > 0;)
        appendWithoutZeros(*string, chunk, count);
    return true;
}

bool UTextFilter::exportTo(CmObject* object) {
    CmString* string = asString(object);
    if (!string || !getStream()) return false;
    const int64 length = string->length();
    return length == 0 || getStream()->writeRaw(string->text(), length) == length;
}
