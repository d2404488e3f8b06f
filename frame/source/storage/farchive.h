// FArchive, the base of the object archives: what every persistent object is
// handed when it writes or reads itself. It carries the stream (not owned), the
// direction and the result code, which keeps the first failure. Concrete
// archives decide how objects and references to them are stored.
#pragma once

#include "base/ftypes.h"

class CmObject;
class FStream;

class FArchive {
public:
    static constexpr int32 kResultGood = 0;
    static constexpr int32 kResultStreamFailed = -99;

    FArchive(FStream* stream, bool writing) : stream(stream), writing(writing) {}
    FArchive(const FArchive&) = delete;
    FArchive& operator=(const FArchive&) = delete;
    virtual ~FArchive() = default;

    // Both remember the object, so that later references resolve to it.
    CmObject* readObject(const char* className) { return readObject(className, true); }
    bool writeObject(CmObject* object) { return writeObject(object, true); }

    // With registerObject set, an object written before is written as a reference.
    virtual bool writeObject(CmObject* object, bool registerObject) = 0;
    // The next object, which must be of the named class or derive from it (any
    // class for null); the caller receives a reference. Null on failure.
    virtual CmObject* readObject(const char* className, bool registerObject) = 0;

    FStream* getStream() const { return stream; }
    bool isWriting() const { return writing; }
    // The first failure; a stream that stopped being good turns the result to
    // kResultStreamFailed for good.
    int32 getResult();

protected:
    FStream* stream;
    bool writing;
    int32 result = kResultGood;
};
