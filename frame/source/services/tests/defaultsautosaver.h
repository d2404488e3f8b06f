// Auto-savers for the defaults pool tests: ZoomSaver keeps one number in
// both the attribute form and the old binary form; SilentSaver has no
// attribute form at all.
#pragma once

#include "base/fattributes.h"
#include "storage/farchive.h"
#include "storage/fstream.h"

class ZoomSaver : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(ZoomSaver, CmObject)

public:
    explicit ZoomSaver(int32 zoom) : zoom(zoom) {}

    bool storeAttributes(FAttributes* attributes) const override { return attributes->setInt("Zoom", zoom); }
    bool restoreAttributes(FAttributes* attributes) override { return attributes->getInt32("Zoom", zoom); }
    // The old form: one int32 of the stream.
    bool read(FArchive* archive) override { return archive->getStream()->readInt32(zoom); }

    int32 zoom;
};

class SilentSaver : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(SilentSaver, CmObject)
};
