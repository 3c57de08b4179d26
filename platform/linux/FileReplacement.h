#pragma once

// Writing a file on Linux so that it is never seen half written: the text goes to a
// temporary file beside it, which then takes its place in one step.

#include "platform/TemporaryFileLooks.h"

#include <ctime>
#include <optional>
#include <string>
#include <sys/types.h>

namespace vellory {

// The system calls through which text files are written. The platform uses libc's; a test
// hands in its own to see the order of the calls or to make one of them fail.
struct FileSystemCalls {
    int (*openFile)(const char *path, int flags, mode_t mode);
    ssize_t (*writeFile)(int fd, const void *data, size_t size);
    int (*syncFile)(int fd);
    int (*closeFile)(int fd);
    int (*renameFile)(const char *from, const char *to);
    int (*unlinkFile)(const char *path);
    int (*chmodFile)(int fd, mode_t mode);
    int (*chownFile)(int fd, uid_t owner, gid_t group);
    // The clock against which temporary files are judged stale.
    time_t (*currentTime)(time_t *result);
};

// libc's calls.
const FileSystemCalls &SystemFileSystemCalls();

class FileReplacement {
public:
    // Through libc's calls, as the user the program runs as.
    FileReplacement();

    // For tests: the calls that Replace goes through from now on.
    void UseFileSystemCalls(const FileSystemCalls &calls) { m_files = calls; }

    // Creates or replaces the file (a native path) with exactly this content, in one step.
    // Throws AppFailure when it cannot.
    void Replace(const std::string &target, const std::string &content);

private:
    FileSystemCalls m_files;
    // Who the program writes as, asked once: it never changes its identity, and asking costs
    // two system calls on every write.
    uid_t m_userId;
    gid_t m_groupId;
    // The mode the temporary file of a write gets; a replaced file of another mode lends it its
    // own. Unknown until the first write that replaces a file.
    std::optional<mode_t> m_newFileMode;
    TemporaryFileLooks<std::string, time_t> m_temporaryLooks;
};

}  // namespace vellory
