// Class records and attribute forms of the archive test objects.
#include "storage/tests/archivetestobjects.h"

#include <cstdint>

CM_DEFINE_CLASS(ArchiveTestShape)
CM_DEFINE_CLASS(ArchiveTestLink)
CM_DEFINE_CLASS(ArchiveTestRenamed)
CM_DEFINE_CLASS(ArchiveTestAttributes)
CM_DEFINE_CLASS(ArchiveTestRefuser)

static ClassRecord gOldName(ArchiveTestRenamed::classRecord, "ArchiveTestOldName");

std::atomic<int32> ArchiveTestShape::made{0};

ArchiveTestLink::~ArchiveTestLink() {
    if (ownsNext && next) next->release();
}

bool ArchiveTestLink::storeAttributes(FAttributes* attributes) const {
    return ArchiveTestShape::storeAttributes(attributes) && (!next || attributes->setObject("next", next, false));
}

bool ArchiveTestLink::restoreAttributes(FAttributes* attributes) {
    if (!ArchiveTestShape::restoreAttributes(attributes)) return false;
    next = attributes->getObject("next");
    ownsNext = next != nullptr;
    return true;
}

std::string withIdentities(std::string text, std::initializer_list<const CmObject*> ids) {
    int index = 0;
    for (const CmObject* object : ids) {
        const std::string mark = "{" + std::to_string(index++) + "}";
        const std::string identity = std::to_string(int64(reinterpret_cast<uintptr_t>(object)));
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
            text.replace(at, mark.size(), identity);
    }
    return text;
}
