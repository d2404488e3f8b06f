// The converter's filters between native paths and "file" URLs, so that
// commands and drag and drop can turn one into the other. Both are
// registered with the converter by the start-up routine "PathToUrlFilter".
#pragma once

#include "services/uobjectfilter.h"

// A native path (exactly an FNPath) into a new "file" URL of its full path.
class PathToUrlFilter : public UObjectFilter {
    CM_DECLARE_CLASS_NO_RECORD(PathToUrlFilter, UObjectFilter)

public:
    PathToUrlFilter();
    bool canConvert(CmObject* object) override;
    CmObject* convert(CmObject* object) override;
};

// A "file" URL into a new native file path of its unescaped file part.
class UrlToPathFilter : public UObjectFilter {
    CM_DECLARE_CLASS_NO_RECORD(UrlToPathFilter, UObjectFilter)

public:
    UrlToPathFilter();
    bool canConvert(CmObject* object) override;
    CmObject* convert(CmObject* object) override;
};
