// The four-character type and creator codes the program stamps on the files
// it writes. They live in one user extended attribute (iteminfo.h names it);
// nothing else on Linux reads them, so a file system without user attributes
// simply keeps none.
#pragma once

#include <cstdint>
#include <string>

namespace plat::files {

// [any-thread] Both 0 and false when the item carries no codes.
bool typeCodes(const std::string& path, uint32_t& type, uint32_t& creator);
// [any-thread] False when the file system refuses the attribute.
bool setTypeCodes(const std::string& path, uint32_t type, uint32_t creator);

}  // namespace plat::files
