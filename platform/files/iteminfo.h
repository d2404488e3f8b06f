// What the desktop would show about an item beyond its bytes: whether it is
// hidden, whether a folder is shown as one item (a package), and the
// four-character type code the program may have stamped on it.
#pragma once

#include <cstdint>
#include <string>

namespace plat::files {

// The extended attribute holding an item's type and creator codes: eight
// bytes, each code most significant byte first.
inline constexpr const char* kTypeCodesAttribute = "user.lumora.typecodes";

struct ItemInfo {
    bool exists = false;
    bool folder = false;   // a real folder; a link is not followed
    bool hidden = false;   // the name begins with '.'
    bool package = false;  // a folder whose name ends in ".bundle"
    uint32_t typeCode = 0; // 0 when none is stored or the file system keeps no attributes
};

// [any-thread] Looks at the item itself (lstat), not at what a link points to.
ItemInfo itemInfo(const std::string& path);

}  // namespace plat::files
