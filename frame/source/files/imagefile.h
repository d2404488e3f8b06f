// ImageFile, a picture file seen as an object: it knows the file's path,
// loads the picture into a device-independent bitmap of the GUI's drawing
// layer, reads only the picture's description (size, resolution, depth)
// without decoding the pixels, and saves a bitmap into the file. The formats
// themselves are the graphic file handlers' business (UGraphicFileHandler);
// an image file finds the handler for its path's type and does the file
// handling around it. Bitmaps are made through the drawing layer's services
// (IBitmapServices); without them nothing can be loaded.
//
// A picture is loaded once; later loads keep it. A save replaces the file
// only once the new picture is completely written (FSafeSave). An image file
// is used by one thread at a time.
#pragma once

#include "base/cmowned.h"
#include "files/ugraphicformat.h"
#include "files/ugraphicmetainfo.h"
#include "services/point.h"

class FFileType;
class FPath;
class FStream;
class UGraphicFileHandler;

class ImageFile : public CmObject {
    CM_DECLARE_CLASS(ImageFile, CmObject)

public:
    // Modes of openFile.
    static constexpr int32 kReadMode = 5;
    static constexpr int32 kWriteMode = 3;
    // The depth of display bitmaps.
    static constexpr int32 kDisplayDepth = 24;

    // Keeps a reference to path (may be null); mode goes to the handler when
    // it reads.
    explicit ImageFile(FPath* path = nullptr, int32 mode = 0);
    // A copy holds references of its own to what this one holds.
    ImageFile(const ImageFile& other);
    ImageFile& operator=(const ImageFile&) = delete;
    ~ImageFile() override;

    void setPath(FPath* newPath);
    FPath* getPath() const { return path.get(); }
    void setMetaInfo(UGraphicMetaInfo* info);
    // Made empty on first use.
    UGraphicMetaInfo* getMetaInfo();
    // The description among the meta information; a default one is stored
    // there first when there is none.
    UGraphicFormat* getFormat();

    // The picture (a device-independent bitmap), null until loaded or set.
    CmObject* getBitmap() const { return bitmap.get(); }
    // Holds bitmap (a reference of its own) in place of the picture.
    void setBitmap(CmObject* newBitmap);
    // The picture becomes a device-independent copy of other, any bitmap of
    // the drawing layer. False, with no picture, when other is null or no
    // copy can be made.
    bool setBitmapFrom(CmObject* other);
    // A 24-bit copy of the picture scaled to size, made on the first call
    // after the picture changed (later calls give that one whatever their
    // size). Null without a picture.
    CmObject* getDisplayBitmap(const Orvanta::Point& size);

    // True when a picture is there afterwards.
    virtual bool load();
    // Reads only the description into the meta information, emptied first;
    // true at once when the picture is loaded.
    virtual bool loadInfo();
    // Writes the picture and the meta information into the file through the
    // handler of its type; flag is passed on to the handler.
    virtual bool save(bool flag);
    // The path's file type; null without a path.
    virtual FFileType* getFileType();
    // The handler of the path's type and a stream on the file: with the
    // write bit (2) in fileMode a missing file is created, else the file is
    // opened. False unless both were found.
    virtual bool openFile(int32 fileMode, UGraphicFileHandler*& handler, FStream*& stream);
    // Hands a stream of openFile back to the file system.
    virtual bool closeFile(FStream* stream);

private:
    // Reads the file into target; descriptionOnly as for the handler.
    bool readInto(CmObject* target, bool descriptionOnly);
    void dropDisplayBitmap() { displayBitmap.reset(); }

    CmOwned<FPath> path;
    int32 mode;
    CmOwned<CmObject> bitmap;
    CmOwned<UGraphicMetaInfo> metaInfo;
    CmOwned<CmObject> displayBitmap;
};
