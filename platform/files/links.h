// Symbolic links stand in for the desktop's aliases: an item that names
// another one. A link is never followed by accident elsewhere in the program;
// these are the places that follow it on purpose.
#pragma once

#include <optional>
#include <string>

namespace plat::files {

// [any-thread] Makes a link at `at` naming `target` (kept as given, so a
// relative target stays relative to the link's folder). False when `at`
// exists or cannot be made.
bool makeLink(const std::string& target, const std::string& at);

// [any-thread] The item itself is a symbolic link.
bool isLink(const std::string& path);

// [any-thread] Follows a chain of links to the item at its end. Relative
// targets are taken from the folder of the link naming them. Null when path is
// no link, when a link in the chain is broken, or when the chain is too long
// (a cycle).
std::optional<std::string> resolveLink(const std::string& path);

}  // namespace plat::files
