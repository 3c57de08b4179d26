#pragma once

#include <string>
#include <sys/types.h>

namespace vellory {

// Creates each missing folder of the path with the mode less the umask, as "mkdir -p" does.
// A part that is already there as a folder, or as a link to one, is passed. Returns 0, or the
// errno that stopped it, with the part it stopped at in failedPart.
int CreateFolders(const std::string &folder, mode_t mode, std::string &failedPart);

// What the symbolic link at path holds, as it is written (perhaps relative to the link's
// folder); empty when path is no link or cannot be read.
std::string ReadLink(const std::string &path);

// The user's folders: CreateFolders with mode 0777. Throws AppFailure saying which part could
// not be made, and why.
void MakeFolders(const std::string &folder);

}  // namespace vellory
