// Binary settings files: small files of the program's settings folder that
// hold one object's data as written through the binary object archive (the
// object's own data, no record around it). A name's file is the name with
// ".bin" added unless it ends with it already; loading falls back to the file
// of the same name in the application folder, which holds the settings the
// program is delivered with.
//
// Saving never leaves a cut file: the data goes to a temporary file that
// replaces the previous one only once it is completely written (FSafeSave).
// Names are plain file names: a name holding '/' or '\\', and the names "",
// "." and "..", are refused, so that no file outside the folders is touched.
#pragma once

#include "base/cmowned.h"

#include <string>

class CmObject;
class FFileSystem;
class FFileType;
class FNPath;

class FBinSettingsFiles {
public:
    // "Orvanta BIN File": type code "DATA", extension "bin".
    static FFileType& getFileType();

    // [any-thread] The program's settings folder and application folder on the
    // native file system; both unknown (every operation fails) while the
    // settings version is not set.
    static FBinSettingsFiles standard();

    // Files in two folders (absolute native paths) of fileSystem; the
    // application folder is only read.
    FBinSettingsFiles(FFileSystem& fileSystem, std::string settingsFolder, std::string applicationFolder);

    // [any-thread] False, with the previous file kept, when the object's write
    // fails or the file cannot be written.
    bool store(const char* fileName, CmObject* object);
    // [any-thread] The object's read operation's answer; false when neither
    // folder holds the file.
    bool load(const char* fileName, CmObject* object);
    // [any-thread] Only the settings folder counts.
    bool deleteFile(const char* fileName);
    bool fileExists(const char* fileName);

private:
    // The file of name (with suffix added) in folder; null for a refused name
    // or an unknown folder.
    CmOwned<FNPath> pathOf(const std::string& folder, const char* name, const char* suffix = "") const;

    FFileSystem& fileSystem;
    std::string settingsFolder;
    std::string applicationFolder;
};

// The same operations on the program's own folders (FBinSettingsFiles::standard()).
bool storeObjectToBinFile(const char* fileName, CmObject* object);
bool loadObjectFromBinFile(const char* fileName, CmObject* object);
bool deleteBinFile(const char* fileName);
bool binFileExists(const char* fileName);
