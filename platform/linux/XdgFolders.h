#pragma once

#include <string>

namespace vellory {

// $HOME, else the password database's home folder; only an absolute path counts. Throws
// AppFailure when neither names one.
std::string HomeFolder();

std::string WithoutTrailingSlashes(std::string path);
std::string JoinPath(const std::string &folder, const std::string &name);

// An XDG base folder from its variable, which only counts when it holds an absolute path;
// else the fallback below the home folder (".config", ".local/share").
std::string XdgBaseFolder(const char *variable, const char *fallbackBelowHome);

// The desktop folder named in user-dirs.dirs: XDG_DESKTOP_DIR="$HOME/..." or an absolute
// path. The file is written for the shell, so the last assignment wins and a backslash
// escapes the next character. Empty when the file does not name one.
std::string DesktopFromUserDirs(const std::string &home);

}  // namespace vellory
