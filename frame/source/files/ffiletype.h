// FFileType describes a kind of file under every name the platforms give one:
// a four-character type code, the extensions used on Windows (the DOS type)
// and on Unix, two MIME types and a name for the user. Paths and streams carry
// one; file filters and choosers are built from them.
//
// Two process-wide registries turn an extension or a file's first bytes into a
// registered description: the known types, which units register at start-up,
// and the content sniffers. Both are made on first use and take no lock: units
// register during start-up, before other threads look things up.
#pragma once

#include "base/cmobject.h"
#include "base/fstring.h"

class FStream;

// The fixed exchange form of a file type handed to plug-ins.
struct FileTypeRecord {
    uint32 typeCode;
    char extension[8];  // the DOS type, at most 7 bytes and a zero
    char name[64];      // at most 63 bytes and a zero
};

class FFileType : public CmObject {
    CM_DECLARE_CLASS(FFileType, CmObject)

public:
    // Answers a registered description when data (length bytes, the rest of
    // the buffer zero) begins like its format, else null.
    using Sniffer = FFileType* (*)(const uint8* data, int64 length);

    static constexpr int32 kSniffSize = 1024;

    FFileType() = default;
    // Every argument may be null. macType is a four-character code, its first
    // character the most significant byte; the type texts are lower-cased.
    FFileType(const char* name, const char* macType, const char* dosType, const char* unixType,
              const char* mimeType, const char* mimeType2);
    explicit FFileType(uint32 macType) : macType(macType) {}
    FFileType(const FFileType& other);
    FFileType& operator=(const FFileType& other);

    void clear();

    uint32 getMacType() const { return macType; }
    void setMacType(uint32 code) { macType = code; }
    const FString& getDosType() const { return dosType; }
    void setDosType(const char* text);
    const FString& getUnixType() const { return unixType; }
    void setUnixType(const char* text);
    const FString& getMimeType() const { return mimeType; }
    const FString& getMimeType2() const { return mimeType2; }
    void setMimeTypes(const char* mime, const char* mime2);
    // Kept as given.
    const FString& getName() const { return name; }
    void setName(const char* text);

    // A DOS, Unix or MIME type, or a type code (the second MIME type does not count).
    bool isDefined() const;
    // True when any one name of the format agrees: DOS type, type code, Unix
    // type, MIME type, second MIME type, or either MIME type against the other's
    // second. Empty texts and a code of 0 never agree.
    bool matches(const FFileType& other) const;
    bool isEqual(const CmObject* other) const override;

    void toRecord(FileTypeRecord* record) const;
    // The code, the extension (lower-cased) and the name; the Unix and MIME types become empty.
    void fromRecord(const FileTypeRecord* record);

    // "MacType" (when not 0), "DosType", "UnixType" and "Name" (each when not
    // empty). Restoring leaves the field of a missing key as it was.
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;

    // int32 type code, then the DOS type, the Unix type and the name as
    // counted texts; the MIME types are not stored. Reading answers false
    // when the record is cut short or a text cannot be read.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;

    // [start-up] Appends the description, which must live as long as the
    // program; the list does not own it.
    static void registerType(FFileType* type);
    // The first registered description, in registration order, that matches a
    // probe made from key: the key (lower-cased) as DOS, Unix and MIME type,
    // its first four characters as type code. Null when none matches.
    static FFileType* find(const char* key);
    // [start-up]
    static void registerSniffer(Sniffer sniffer);
    // Reads up to kSniffSize bytes from the stream's position and asks each
    // sniffer in registration order; the first answer wins. Null for an empty
    // or unreadable stream. The stream stays where the read left it.
    static FFileType* sniff(FStream& stream);

    // The code of a four-character text, first character most significant;
    // bytes beyond a shorter text's end count as 0. 0 for null.
    static uint32 codeFromText(const char* text);

private:
    uint32 macType = 0;
    FString dosType;
    FString unixType;
    FString mimeType;
    FString mimeType2;
    FString name;
};
