// The file types of the AIFF family ("AIFF File", "AIFC File" and the older
// "REX File", itself an AIFF file) and the two content detectors that tell
// an AIFF from an AIFC by the form type of its first twelve bytes. The AIFF
// handler registers the types' records and the detectors at start-up.
#pragma once

#include "base/ftypes.h"

class FFileType;

namespace AiffFileTypes {

// Made on first use; live as long as the program.
FFileType& aiff();
FFileType& aifc();
FFileType& rex();

// "FORM", any four bytes, "AIFF" (or "AIFC"), in at least 12 bytes: that
// type, else null.
FFileType* detectAiff(const uint8* data, int64 length);
FFileType* detectAifc(const uint8* data, int64 length);

// [start-up] Registers both detectors with the file types; once.
void registerContentDetectors();

}  // namespace AiffFileTypes
