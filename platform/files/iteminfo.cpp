#include "platform/files/iteminfo.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <string_view>

namespace plat::files {
namespace {

std::string_view itemName(const std::string& path)
{
    std::string_view view(path);
    while (view.size() > 1 && view.back() == '/')
        view.remove_suffix(1);
    size_t slash = view.rfind('/');
    return slash == std::string_view::npos ? view : view.substr(slash + 1);
}

uint32_t storedTypeCode(const std::string& path)
{
    unsigned char codes[8];
    if (lgetxattr(path.c_str(), kTypeCodesAttribute, codes, sizeof codes) != ssize_t(sizeof codes))
        return 0;
    return uint32_t(codes[0]) << 24 | uint32_t(codes[1]) << 16 | uint32_t(codes[2]) << 8 | uint32_t(codes[3]);
}

}  // namespace

ItemInfo itemInfo(const std::string& path)
{
    ItemInfo info;
    struct stat status;
    if (path.empty() || lstat(path.c_str(), &status) != 0)
        return info;
    const std::string_view name = itemName(path);
    info.exists = true;
    info.folder = S_ISDIR(status.st_mode);
    info.hidden = name.size() > 1 && name.front() == '.';
    info.package = info.folder && name.size() > 7 && name.ends_with(".bundle");
    info.typeCode = storedTypeCode(path);
    return info;
}

}  // namespace plat::files
