// An archive for tests of code that stores only numbers and texts on the
// archive's stream: it stores no objects.
#pragma once

#include "storage/farchive.h"

class StreamOnlyArchive : public FArchive {
public:
    using FArchive::FArchive;
    using FArchive::readObject;
    using FArchive::writeObject;

    bool writeObject(CmObject*, bool) override { return false; }
    CmObject* readObject(const char*, bool) override { return nullptr; }
};
