// UGraphicFileHandler reads and writes one picture format. The GUI's drawing
// layer registers a handler per file type at start-up; image files find the
// handler for their path's type here, and the bitmap writer picks one by the
// type of the stream it writes to. Pictures are the drawing layer's bitmaps,
// which the base layer sees only as CmObjects (see IBitmapServices).
//
// Handlers are registered during start-up; lookups may come from any thread
// afterwards. A handler is used by one thread at a time.
#pragma once

#include "base/cmobject.h"

class FFileType;
class FStream;
class UGraphicMetaInfo;

class UGraphicFileHandler {
public:
    virtual ~UGraphicFileHandler() = default;

    // [any-thread] Reads the picture at the stream's position into target, a
    // device-independent bitmap, and describes it in info when given (its
    // UGraphicFormat under UGraphicMetaInfo::kFormatKey among others). With
    // descriptionOnly only info is filled; no pixels are decoded.
    virtual bool read(CmObject* target, FStream* stream, int32 mode, bool descriptionOnly,
                      UGraphicMetaInfo* info) = 0;
    // [any-thread] Writes bitmap into the stream; info may be null.
    virtual bool write(CmObject* bitmap, FStream* stream, bool flag, UGraphicMetaInfo* info) = 0;

    // [start-up] Registers handler (not owned) for files of type; a handler
    // registered earlier for a matching type is found first.
    static void registerHandler(const FFileType& type, UGraphicFileHandler* handler);
    // [start-up] Forgets every registration of handler.
    static void unregisterHandler(UGraphicFileHandler* handler);
    // [any-thread] The handler of the first registered type that matches
    // type (FFileType::matches); null when none does.
    static UGraphicFileHandler* find(const FFileType& type);
    // [any-thread] The bitmap writer: the handler of the stream's file type
    // writes bitmap into it; false when there is none or it fails.
    static bool writeBitmap(CmObject* bitmap, FStream* stream, bool flag, UGraphicMetaInfo* info);
};
