// The two filters stand on FUrl's own conversions.
#include "files/urlpathfilters.h"

#include "files/fnpath.h"
#include "files/furl.h"
#include "services/finitializer.h"
#include "services/uconverter.h"

namespace {

constexpr const char* kFileProtocol = "file";

bool registerUrlPathFilters() {
    UConverter::instance().addObjectFilter(new PathToUrlFilter);
    UConverter::instance().addObjectFilter(new UrlToPathFilter);
    return true;
}

FInitializer urlPathFilters(&registerUrlPathFilters, "PathToUrlFilter", "UConverter");

FUrl* fileUrl(CmObject* object) {
    if (!object || !object->isTypeOf(FUrl::kClassName)) return nullptr;
    auto* url = static_cast<FUrl*>(object);
    return url->getProtocol().compare(kFileProtocol, 0) == 0 ? url : nullptr;
}

}  // namespace

PathToUrlFilter::PathToUrlFilter() : UObjectFilter(FNPath::kClassName, FUrl::kClassName) {}

bool PathToUrlFilter::canConvert(CmObject* object) { return object && object->isExactType(FNPath::kClassName); }

CmObject* PathToUrlFilter::convert(CmObject* object) {
    return canConvert(object) ? FUrl::fromNativePath(*static_cast<FNPath*>(object)) : nullptr;
}

UrlToPathFilter::UrlToPathFilter() : UObjectFilter(FUrl::kClassName, FNPath::kClassName) {}

bool UrlToPathFilter::canConvert(CmObject* object) { return fileUrl(object) != nullptr; }

CmObject* UrlToPathFilter::convert(CmObject* object) {
    const FUrl* url = fileUrl(object);
    return url ? url->toNativePath() : nullptr;
}
