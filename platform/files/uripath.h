// Paths inside URIs and .trashinfo files: percent-escaped bytes.
#pragma once

#include <string>

namespace plat::files {

// [any-thread] Every byte other than the URI-unreserved ones (letters, digits,
// '-', '.', '_', '~') and '/' becomes %XX with upper-case digits.
std::string escapeUriPath(const std::string& path);

}  // namespace plat::files
