#pragma once

// Makes a wallpaper that the program names the Windows way the picture of the running Linux
// desktop. The program names "C:\share\Vellory\Christian\backgrounds\<Key>.bmp"; the
// package brings the same pictures as "<program folder>/../share/vellory/backgrounds/<Key>.jpg",
// and each desktop that we know is told about that file through its own settings tool.

#include <string>

namespace vellory {

// The key of a wallpaper path, "Calvary" for "C:\share\Vellory\Christian\backgrounds\Calvary.bmp".
// The folder and the ".bmp" compare without regard to case, as on Windows; the key is kept as
// it is. Empty for any other path, and for a key that is not a plain file name (a separator,
// "..", a control character).
std::string WallpaperKey(const std::string &windowsPath);

// The folder that holds the running program, from /proc/self/exe; empty when it is unknown.
std::string RunningProgramFolder();

// The picture of the wallpaper key for a program in this folder.
std::string WallpaperPicture(const std::string &programFolder, const std::string &key);

// Sets the picture as the wallpaper when the desktop named by XDG_CURRENT_DESKTOP is one we
// know and the picture is an ordinary file; otherwise does nothing. The desktop's tools run
// one after another without a shell, about two seconds in all at most; what they say and
// whether they succeed is not looked at.
void ApplyWallpaper(const std::string &picture);

}  // namespace vellory
