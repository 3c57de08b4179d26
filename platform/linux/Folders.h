#pragma once

#include <string>

namespace vellory {

// Creates the folder and its missing parents, as "mkdir -p" does, each with mode 0777 less
// the umask. Throws AppFailure saying which part could not be made, and why.
void MakeFolders(const std::string &folder);

}  // namespace vellory
