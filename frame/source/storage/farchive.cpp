// FArchive: the result code and the defaults of archives that store no class
// headers and keep no objects.
#include "storage/farchive.h"

#include "storage/fstream.h"

#include <algorithm>

int32 FArchive::getResult() {
    if (result == kResultGood && stream && !stream->isGood())
        result = kResultStreamFailed;
    return result;
}

int32 FArchive::getClassVersion(const char*) const { return 0; }

bool FArchive::keepObject(CmObject*) { return false; }

bool FArchive::writeClass(const ClassRecord*) { return false; }

const ClassRecord* FArchive::readClass() { return nullptr; }

bool FArchive::isBeingRead(const CmObject* object) const {
    return std::find(beingRead.begin(), beingRead.end(), object) != beingRead.end();
}
