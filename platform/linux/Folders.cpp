#include "platform/linux/Folders.h"

#include "platform/DesktopPlatform.h"
#include "platform/linux/XdgFolders.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vellory {

namespace {

// Where the symbolic link at path leads, as a full path; empty when it is no link.
std::string LinkTarget(const std::string &path)
{
    const std::string target = ReadLink(path);
    if (target.empty() || target[0] == '/')
        return target;
    const std::size_t slash = path.rfind('/');
    return JoinPath(slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash), target);
}

}  // namespace

std::string ReadLink(const std::string &path)
{
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            return {};
        if (static_cast<std::size_t>(length) < target.size()) {
            target.resize(static_cast<std::size_t>(length));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

int CreateFolders(const std::string &folder, mode_t mode, std::string &failedPart)
{
    std::size_t end = 0;
    while (end != std::string::npos) {
        end = folder.find('/', end + 1);
        std::string part = folder.substr(0, end);
        if (mkdir(part.c_str(), mode) == 0)
            continue;
        const int error = errno;
        struct stat info { };
        int reason = 0;
        if (stat(part.c_str(), &info) != 0)
            reason = error == EEXIST ? errno : error;
        else if (!S_ISDIR(info.st_mode))
            reason = ENOTDIR;
        if (reason != 0) {
            failedPart = std::move(part);
            return reason;
        }
    }
    return 0;
}

void MakeFolders(const std::string &folder)
{
    std::string part;
    const int reason = CreateFolders(folder, 0777, part);
    if (reason == 0)
        return;
    // Something is there, yet leads nowhere: "File exists" would send the user looking for the
    // wrong thing. A link to a folder that has gone (a Desktop on a disk that is not plugged in)
    // is said as such.
    if (reason == ENOENT) {
        if (const std::string target = LinkTarget(part); !target.empty())
            throw AppFailure(
                ENOENT, "The folder " + part + " is a link to " + target + ", a folder that does not exist");
    }
    ThrowErrno(reason, "Cannot create the folder " + part);
}

}  // namespace vellory
