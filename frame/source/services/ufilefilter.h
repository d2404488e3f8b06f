// UFileFilter moves objects of one class to and from one file type through a
// stream: each subsystem that can export or import a kind of object
// registers one with the converter (UConverter). The filter does not own its
// stream; callers set it before every import or export. Main thread only.
#pragma once

#include "base/cmobject.h"
#include "base/fstring.h"
#include "files/ffiletype.h"

class FPath;
class FStream;

class UFileFilter : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(UFileFilter, CmObject)

public:
    UFileFilter() = default;
    UFileFilter(FStream* stream, const char* className, const FFileType& fileType);

    // Reads the object's content from the stream; the base reads nothing.
    virtual bool importFrom(CmObject* object);
    virtual bool canImport() const;
    // Writes the object's content to the stream; false when a write fails.
    virtual bool exportTo(CmObject* object);
    virtual bool canExport() const;
    // Whether the object is exactly of the filter's class.
    virtual bool accepts(const CmObject* object) const;
    virtual const FFileType* getFileType() const;
    // The class of the objects the filter handles ("CmString", ...); the
    // empty text when there is none. (CmObject's getClassName names the
    // filter's own class.)
    virtual const char* getObjectClassName() const;
    virtual void setStream(FStream* stream);

    // Exports object into a new file at path, or where the user chooses when
    // path is null. The file appears only when the export succeeds; a file
    // already there stays as it was otherwise, and the user is told.
    bool exportToFile(CmObject* object, FPath* path);

protected:
    FStream* getStream() const { return stream; }

private:
    FStream* stream = nullptr;
    FFileType fileType;
    FString className;
};
