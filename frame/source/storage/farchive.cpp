// FArchive.
#include "storage/farchive.h"

#include "storage/fstream.h"

int32 FArchive::getResult() {
    if (result == kResultGood && stream && !stream->isGood())
        result = kResultStreamFailed;
    return result;
}
