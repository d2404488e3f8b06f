// Who and where: the user's full name and the machine's name.
#pragma once

#include <string>

namespace plat::system {

// [any-thread] The first field of the user's account comment, or the login
// name when that is empty; empty when the account is unknown.
std::string userFullName();
// [any-thread] The host name; empty when the system has none.
std::string machineName();

}  // namespace plat::system
