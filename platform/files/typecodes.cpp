#include "platform/files/typecodes.h"

#include "platform/files/iteminfo.h"

#include <sys/xattr.h>

namespace plat::files {
namespace {

// Most significant byte first, as the codes read.
uint32_t readCode(const unsigned char* bytes) {
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]);
}

void writeCode(unsigned char* bytes, uint32_t code) {
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(code >> (24 - 8 * i));
}

}  // namespace

bool typeCodes(const std::string& path, uint32_t& type, uint32_t& creator) {
    type = creator = 0;
    unsigned char codes[8];
    if (getxattr(path.c_str(), kTypeCodesAttribute, codes, sizeof codes) != ssize_t(sizeof codes)) return false;
    type = readCode(codes);
    creator = readCode(codes + 4);
    return true;
}

bool setTypeCodes(const std::string& path, uint32_t type, uint32_t creator) {
    unsigned char codes[8];
    writeCode(codes, type);
    writeCode(codes + 4, creator);
    return setxattr(path.c_str(), kTypeCodesAttribute, codes, sizeof codes, 0) == 0;
}

}  // namespace plat::files
