#pragma once

// Internet shortcuts: small INI files that the shell shows as links to a web address.
//
//   [InternetShortcut]<CR><LF>
//   URL=<address><CR><LF>
//
// Nothing else: no byte-order mark, no other key. The file name is the shortcut name
// followed by ".url".

#include "sites/ShortcutTarget.h"

#include <string>
#include <string_view>

namespace vellory {

// The name under which the platform is asked for the target's folder.
const char *SpecialFolderName(ShortcutTarget target);

// Removes blanks (U+0020 only) from both ends; tabs and inner blanks stay.
std::string TrimBlanks(std::string_view text);

// The writer behind every site button of the shortcut windows: places the shortcut in the
// target folder at once, replacing a file of that name. It keeps nothing between writes. The
// busy pointer shows while it works. A failure throws AppFailure; the existing file, if any,
// is then left as it was, and the pointer is restored.
void WriteInternetShortcut(ShortcutTarget target, const std::string &shortcutName, const std::string &url);

}  // namespace vellory
