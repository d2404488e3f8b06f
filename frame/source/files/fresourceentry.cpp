// FResourceEntry: the record in its three widths.
#include "files/fresourceentry.h"

#include "storage/fstream.h"

#include <climits>

CM_DEFINE_CLASS(FResourceEntry)

namespace {

constexpr int16 kWideFormat = 3;

bool readField(FStream* stream, int16 format, int64& value) {
    if (format >= kWideFormat)
        return stream->readInt64(value);
    int32 narrow = 0;
    const bool read = stream->readInt32(narrow);
    value = narrow;
    return read;
}

bool writeField(FStream* stream, int16 format, int64 value) {
    if (format >= kWideFormat)
        return stream->writeInt64(value);
    return value >= INT32_MIN && value <= INT32_MAX && stream->writeInt32(int32(value));
}

}  // namespace

void FResourceEntry::setData(int64 dataOffset, int64 stored, int64 decompressed, bool compressed) {
    offset = dataOffset;
    storedSize = stored;
    decompressedSize = decompressed;
    if (compressed)
        recordFlags |= kCompressedRecord;
    else
        recordFlags &= ~kCompressedRecord;
}

bool FResourceEntry::read(FStream* stream, int16 format) {
    if (!stream || !stream->readInt32(recordFlags) || !readField(stream, format, offset) ||
        !readField(stream, format, storedSize))
        return false;
    decompressedSize = storedSize;
    if (isCompressed() && !readField(stream, format, decompressedSize))
        return false;
    return readName(stream);
}

bool FResourceEntry::readName(FStream* stream) {
    char text[kNameBufferSize];
    for (int32 length = 0; length < kNameBufferSize; ++length) {
        if (stream->readRaw(text + length, 1) != 1)
            return false;
        if (text[length] == 0) {
            name.assign(text, length);
            return true;
        }
    }
    return false;
}

bool FResourceEntry::write(FStream* stream, int16 format) const {
    if (!stream || name.length() >= kNameBufferSize || !stream->writeInt32(recordFlags) ||
        !writeField(stream, format, offset) || !writeField(stream, format, storedSize))
        return false;
    if (isCompressed() && !writeField(stream, format, decompressedSize))
        return false;
    return stream->writeString(name.text(), true) == name.length() + 1;
}

bool FResourceEntry::writeEndOfFolder(FStream* stream, int16 format) {
    FResourceEntry marker(true);
    marker.setName(kEndOfFolder);
    return marker.write(stream, format);
}
