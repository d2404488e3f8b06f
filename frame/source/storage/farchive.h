// FArchive, the base of the object archives: what every persistent object is
// handed when it writes or reads itself. It carries the stream (not owned), the
// direction, the result code, which keeps the first failure, and the stored
// version of the class being read. Concrete archives decide how objects,
// references to them and class headers are stored. An archive is used by one
// thread at a time.
#pragma once

#include "base/ftypes.h"

#include <vector>

class ClassRecord;
class CmObject;
class FStream;

class FArchive {
public:
    static constexpr int32 kResultGood = 0;
    // The stream failed (set by getResult).
    static constexpr int32 kResultStreamFailed = -99;
    // No object was read: its class is unknown, a reference names no object
    // read before, or a header was cut short.
    static constexpr int32 kResultNoObject = -98;
    // An object's own reading failed and its data was skipped.
    static constexpr int32 kResultObjectSkipped = -97;
    // The object read is not of the class the caller required.
    static constexpr int32 kResultWrongClass = -100;

    FArchive(FStream* stream, bool writing) : stream(stream), writing(writing) {}
    FArchive(const FArchive&) = delete;
    FArchive& operator=(const FArchive&) = delete;
    virtual ~FArchive() = default;

    // Both remember the object, so that later references resolve to it.
    virtual CmObject* readObject(const char* className) { return readObject(className, true); }
    virtual bool writeObject(CmObject* object) { return writeObject(object, true); }

    // With registerObject set, an object written before is written as a reference.
    virtual bool writeObject(CmObject* object, bool registerObject) = 0;
    // The next object, which must be of the named class or derive from it (any
    // class for null); the caller receives a reference. Null on failure.
    virtual CmObject* readObject(const char* className, bool registerObject) = 0;

    // The stored version of the class of the object being read (0 when none).
    virtual int32 getVersion() const { return version; }
    // The version the archive recorded for a class; this base records none.
    virtual int32 getClassVersion(const char* className) const;
    // Records one more use of an object handed out while reading, released
    // once more when the archive ends; this base knows no objects (false).
    virtual bool keepObject(CmObject* object);
    // A class header (name and version) without an object; this base stores
    // none (false).
    virtual bool writeClass(const ClassRecord* record);
    // Reads a class header and makes its version the current one; null on
    // failure, and always in this base.
    virtual const ClassRecord* readClass();

    FStream* getStream() const { return stream; }
    bool isWriting() const { return writing; }
    // The first failure; a stream that stopped being good turns the result to
    // kResultStreamFailed for good.
    int32 getResult();
    // For readers that skip an object the archive could not give them
    // (kResultNoObject, kResultObjectSkipped) and read on. A stream that is
    // not good still shows at the next getResult.
    void clearResult() { result = kResultGood; }

protected:
    // Marks an object as being read for as long as the scope lasts.
    class ReadingScope {
    public:
        ReadingScope(FArchive& archive, const CmObject* object) : archive(archive) {
            archive.beingRead.push_back(object);
        }
        ~ReadingScope() { archive.beingRead.pop_back(); }
        ReadingScope(const ReadingScope&) = delete;
        ReadingScope& operator=(const ReadingScope&) = delete;

    private:
        FArchive& archive;
    };

    // How many object reads are under way, one inside the other.
    int32 readingDepth() const { return int32(beingRead.size()); }
    // A reference to an object whose read has not ended would make the object
    // hold itself, which nothing ever frees: readers refuse such references.
    bool isBeingRead(const CmObject* object) const;

    FStream* stream;
    bool writing;
    int32 result = kResultGood;
    int32 version = 0;

private:
    std::vector<const CmObject*> beingRead;
};
