#pragma once

// The application menus of Linux desktops (GNOME, KDE Plasma, XFCE, MATE, Cinnamon) list the
// desktop entries in $XDG_DATA_HOME/applications and show only those of Type=Application. A
// web site is put there as an application that hands its address to xdg-open.
//
// The entries belong to the user, as the shortcuts in the Windows Start Menu do: they name
// nothing that our package installs, so they stay working after it is removed.

#include <string>

namespace vellory {

// "vellory-<key>.desktop": a name of our own, so an entry never hides another program's. Empty
// when the key cannot be part of a file name (empty, or holding a "/" or a control character).
std::string MenuEntryFileName(const std::string &key);

// The entry's text, lines ended by LF: the menu shows `name` among the network programs, with
// the address as its comment, and choosing it runs xdg-open with the address as one argument.
// Empty when the name or the address holds a control character, which no line can carry.
std::string MenuEntryText(const std::string &name, const std::string &url);

}  // namespace vellory
