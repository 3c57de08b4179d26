#include "platform/linux/XdgFolders.h"

#include "platform/DesktopPlatform.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace vellory {

namespace {

// user-dirs.dirs is a few lines long; anything larger is not the file that the desktop wrote.
constexpr off_t kUserDirsLimit = 64 * 1024;

// The text of user-dirs.dirs; empty when it is missing or not an ordinary file of at most
// kUserDirsLimit bytes. A pipe would block the open or the read for ever and a device such
// as /dev/zero never ends, so the file is opened without waiting and looked at first.
std::string ReadUserDirs()
{
    const std::string path = JoinPath(XdgBaseFolder("XDG_CONFIG_HOME", ".config"), "user-dirs.dirs");
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string text;
    struct stat info { };
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kUserDirsLimit) {
        // One byte more than allowed tells a file that grew since fstat.
        text.resize(static_cast<std::size_t>(kUserDirsLimit) + 1);
        std::size_t got = 0;
        while (got < text.size()) {
            const ssize_t chunk = read(fd, text.data() + got, text.size() - got);
            if (chunk < 0 && errno == EINTR)
                continue;
            if (chunk < 0) {
                got = text.size();  // unreadable: ignored like an oversized file
                break;
            }
            if (chunk == 0)
                break;
            got += static_cast<std::size_t>(chunk);
        }
        text.resize(got > static_cast<std::size_t>(kUserDirsLimit) ? 0 : got);
    }
    close(fd);
    return text;
}

}  // namespace

std::string HomeFolder()
{
    // A relative HOME would put the user's folders wherever the program was started.
    const char *home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    if (const passwd *entry = getpwuid(getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/')
        return entry->pw_dir;
    throw AppFailure(ENOENT, "Cannot find the home folder");
}

std::string WithoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string JoinPath(const std::string &folder, const std::string &name)
{
    std::string joined = WithoutTrailingSlashes(folder);
    if (joined != "/")
        joined += '/';
    return joined + name;
}

std::string XdgBaseFolder(const char *variable, const char *fallbackBelowHome)
{
    const char *value = std::getenv(variable);
    if (value && value[0] == '/')
        return WithoutTrailingSlashes(value);
    return JoinPath(HomeFolder(), fallbackBelowHome);
}

std::string DesktopFromUserDirs(const std::string &home)
{
    std::istringstream file(ReadUserDirs());
    const std::string key = "XDG_DESKTOP_DIR=";
    std::string found;
    std::string line;
    while (std::getline(file, line)) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0)
            continue;
        std::string value;
        bool quoted = false;
        for (std::size_t i = start + key.size(); i < line.size(); ++i) {
            const char c = line[i];
            if (c == '"') {
                quoted = !quoted;
            } else if (c == '\\' && i + 1 < line.size()) {
                value += line[++i];
            } else if (!quoted && (c == ' ' || c == '\t' || c == '#')) {
                break;
            } else {
                value += c;
            }
        }
        if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/'))
            found = home + value.substr(5);
        else if (!value.empty() && value[0] == '/')
            found = value;
    }
    return found.empty() ? found : WithoutTrailingSlashes(found);
}

}  // namespace vellory
