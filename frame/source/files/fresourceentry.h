// FResourceEntry, one record of a resource archive's directory: a folder, a
// file (stored as it is or through the archive's compression engine) or the
// end-of-folder marker "..". The archive reads the directory into a tree of
// these and writes it back from the tree.
//
// Record, little-endian: int32 flags; offset and stored size (int32 in
// formats 1 and 2, int64 in format 3); the decompressed size in the same width
// when the data is compressed; the name and its terminating zero, at most 255
// bytes before the zero.
#pragma once

#include "files/ffilearchivenode.h"

class FStream;

class FResourceEntry : public FFileArchiveNode {
    CM_DECLARE_CLASS(FResourceEntry, FFileArchiveNode)

public:
    // Record flags.
    static constexpr int32 kFolderRecord = 1;
    static constexpr int32 kFileRecord = 2;
    static constexpr int32 kCompressedRecord = 4;
    // The name of the end-of-folder record.
    static constexpr const char* kEndOfFolder = "..";
    // The most bytes a name takes in a record, its zero included.
    static constexpr int32 kNameBufferSize = 256;

    // A file entry.
    FResourceEntry() = default;
    explicit FResourceEntry(bool folder) : recordFlags(folder ? kFolderRecord : kFileRecord) {}
    // The marks, the outside file, the sizes, the flags and the name.
    FResourceEntry(const FResourceEntry& other) = default;

    bool isFolder() const override { return (recordFlags & kFolderRecord) != 0; }
    void getName(FString& out) const override { out.assign(name); }
    void getDisplayName(FString& out) const override { out.assign(name); }
    void setName(const char* text) override { name.assign(text); }
    int64 getOffset() const override { return offset; }
    int64 getStoredSize() const override { return storedSize; }
    int64 getSize() const override { return decompressedSize; }

    bool isCompressed() const { return (recordFlags & kCompressedRecord) != 0; }
    bool isEndOfFolder() const { return isFolder() && name.compare(kEndOfFolder, 1) == 0; }
    int32 getRecordFlags() const { return recordFlags; }
    // Where the data lies and how much of it there is; compressed data sets the flag.
    void setData(int64 dataOffset, int64 stored, int64 decompressed, bool compressed);

    using FFileArchiveNode::read;
    using FFileArchiveNode::write;
    // False when the record is cut short or its name has no zero within
    // kNameBufferSize bytes; what it holds is not judged here.
    bool read(FStream* stream, int16 format);
    // False when a write fails or a value does not fit the format's fields.
    bool write(FStream* stream, int16 format) const;
    // Writes the end-of-folder record.
    static bool writeEndOfFolder(FStream* stream, int16 format);

private:
    bool readName(FStream* stream);

    int32 recordFlags = kFileRecord;
    int64 offset = 0;
    int64 storedSize = 0;
    int64 decompressedSize = 0;
    FString name;
};
