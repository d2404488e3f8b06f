// XML attribute archives as files of the program's settings folder: saving an
// attribute list (or an object's attribute form) under a plain name, loading
// it back, asking whether it exists and deleting it. A name's file is the
// name with ".xml" added unless it already ends with it. Loading falls back
// to the file of the same name in the application folder, which holds the
// settings the program is delivered with.
//
// Saving never leaves a cut file: the document is written to a temporary file
// that replaces the previous one only once it is complete (FSafeSave); the
// previous file waits under the name with "_old" added while they swap.
//
// Names are plain file names: a name holding '/' or '\\', and the names "",
// "." and "..", are refused, so that no file outside the folders is touched.
// The operations report false and show nothing, except the replace question.
#pragma once

#include "base/cmowned.h"
#include "base/fstring.h"

#include <string>

class CmObject;
class FAttributes;
class FFileSystem;
class FFileType;
class FNPath;
class FStream;

class FXmlSettingsFiles {
public:
    // [any-thread] The program's settings folder and application folder on the
    // native file system; both unknown (every operation fails) while the
    // settings version is not set.
    static FXmlSettingsFiles standard();

    // Files in two folders (absolute native paths) of fileSystem; the
    // application folder is only read.
    FXmlSettingsFiles(FFileSystem& fileSystem, std::string settingsFolder, std::string applicationFolder);

    // [main-thread] With confirmReplace, an existing file is replaced only when
    // the user agrees.
    bool saveAttributes(const char* fileName, const char* documentElementName, FAttributes* attributes,
                        bool confirmReplace);
    // [main-thread] The object stores itself and the list is saved; a failed
    // store is a failed save.
    bool storeObject(const char* fileName, const char* documentElementName, CmObject* object, bool confirmReplace);
    // [any-thread] What was read before a failure stays in attributes.
    bool loadAttributes(const char* fileName, const char* documentElementName, FAttributes* attributes);
    // [any-thread] The object restores itself only from a completely read document.
    bool loadObject(const char* fileName, const char* documentElementName, CmObject* object);
    // [any-thread] The file in the settings folder, else in the application
    // folder, open for reading; null when neither opens. Close it with the
    // file system's closeStream.
    FStream* openForReading(const char* fileName);
    // [any-thread] Only the settings folder counts.
    bool deleteFile(const char* fileName);
    // [any-thread] Only the settings folder counts.
    bool fileExists(const char* fileName);

    // Whether name names a file directly in a folder.
    static bool isPlainName(const char* name);
    // The settings file of name (with suffix added) in folder, typed and with
    // the type's extension; null for a refused name or an unknown folder.
    static CmOwned<FNPath> settingsPath(const std::string& folder, const char* name, const char* suffix,
                                        const FFileType& type);

private:
    CmOwned<FNPath> pathOf(const std::string& folder, const char* name, const char* suffix = "") const;
    bool save(const char* fileName, bool confirmReplace, auto write);
    bool userAllowsReplace(const char* fileName) const;

    FFileSystem& fileSystem;
    std::string settingsFolder;
    std::string applicationFolder;
};

// The same operations, with the same thread rules, on the program's own
// folders (FXmlSettingsFiles::standard()).
bool saveAttributesToXmlFile(const char* fileName, const char* documentElementName, FAttributes* attributes,
                             bool confirmReplace);
bool storeObjectToXmlFile(const char* fileName, const char* documentElementName, CmObject* object,
                          bool confirmReplace);
bool loadAttributesFromXmlFile(const char* fileName, const char* documentElementName, FAttributes* attributes);
bool loadObjectFromXmlFile(const char* fileName, const char* documentElementName, CmObject* object);
// Close the stream with the native file system's closeStream.
FStream* openXmlFileForReading(const char* fileName);
bool deleteXmlFile(const char* fileName);
bool xmlFileExists(const char* fileName);
// Reads a document from stream (left open) and lets object restore itself from it.
bool loadObjectFromXmlStream(FStream* stream, const char* documentElementName, CmObject* object);
