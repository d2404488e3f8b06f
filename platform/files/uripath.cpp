#include "platform/files/uripath.h"

namespace plat::files {
namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

std::string escapeUriPath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string escaped;
    for (const unsigned char c : path) {
        if (isUnreserved(c) || c == '/') {
            escaped += char(c);
        } else {
            escaped += '%';
            escaped += hex[c >> 4];
            escaped += hex[c & 15];
        }
    }
    return escaped;
}

}  // namespace plat::files
