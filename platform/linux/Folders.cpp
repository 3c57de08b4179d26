#include "platform/linux/Folders.h"

#include "platform/DesktopPlatform.h"
#include "platform/linux/XdgFolders.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace vellory {

namespace {

// Where the symbolic link at path leads, as a full path; empty when it is no link.
std::string LinkTarget(const std::string &path)
{
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            return {};
        if (static_cast<std::size_t>(length) < target.size()) {
            target.resize(static_cast<std::size_t>(length));
            break;
        }
        target.resize(target.size() * 2);
    }
    if (target.empty() || target[0] == '/')
        return target;
    const std::size_t slash = path.rfind('/');
    return JoinPath(slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash), target);
}

}  // namespace

void MakeFolders(const std::string &folder)
{
    std::size_t end = 0;
    while (end != std::string::npos) {
        end = folder.find('/', end + 1);
        const std::string part = folder.substr(0, end);
        if (mkdir(part.c_str(), 0777) == 0)
            continue;
        const int error = errno;
        struct stat info { };
        if (stat(part.c_str(), &info) != 0) {
            // Something is there, yet leads nowhere: "File exists" would send the user looking
            // for the wrong thing. A link to a folder that has gone (a Desktop on a disk that
            // is not plugged in) is said as such.
            const int reason = error == EEXIST ? errno : error;
            if (reason == ENOENT) {
                if (const std::string target = LinkTarget(part); !target.empty())
                    throw AppFailure(
                        ENOENT, "The folder " + part + " is a link to " + target + ", a folder that does not exist");
            }
            ThrowErrno(reason, "Cannot create the folder " + part);
        }
        if (!S_ISDIR(info.st_mode))
            ThrowErrno(ENOTDIR, "Cannot create the folder " + part);
    }
}

}  // namespace vellory
