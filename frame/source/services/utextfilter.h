// UTextFilter moves text between a CmString and a plain text file. The base
// library registers one with the converter at start-up.
#pragma once

#include "services/ufilefilter.h"

class UTextFilter : public UFileFilter {
    CM_DECLARE_CLASS_NO_RECORD(UTextFilter, UFileFilter)

public:
    explicit UTextFilter(FStream* stream = nullptr);

    // "Text File": type code TEXT, extension txt, MIME type text/plain.
    static const FFileType& textFileType();

    // Appends the stream's bytes up to its end (or an error) to the string;
    // zero bytes, which older exports put at the end, are left out.
    bool importFrom(CmObject* object) override;
    bool canImport() const override { return true; }
    // Writes the text's bytes as they are, without a terminating zero.
    bool exportTo(CmObject* object) override;
    bool canExport() const override { return true; }
};
