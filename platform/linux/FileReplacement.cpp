#include "platform/linux/FileReplacement.h"

#include "platform/DesktopPlatform.h"
#include "platform/linux/XdgFolders.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace vellory {

namespace {

// Our temporary files are named "." + the target's name + this + six letters or digits, a
// name that no one else's file carries. A write first tries the name with kFixedLetters, so
// that it needs no random letters and no look through the folder; only while that name is
// taken (another write of the same file is going on, or one was killed) does it pick random
// ones.
constexpr const char kTemporaryMarker[] = ".vellory-tmp-";
constexpr std::size_t kTemporaryLetters = 6;
constexpr const char kFixedLetters[] = "000000";
constexpr const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// A temporary file not written to for this long belongs to a write that will never finish.
constexpr time_t kStaleAfterSeconds = 60;

std::string TemporaryPrefix(const std::string &name)
{
    return "." + name + kTemporaryMarker;
}

bool IsTemporaryName(const std::string &entry, const std::string &prefix)
{
    if (entry.size() != prefix.size() + kTemporaryLetters || entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::string letters(kLetters);
    return entry.find_first_not_of(letters, prefix.size()) == std::string::npos;
}

// A write that was killed leaves its temporary file behind, and nothing else would ever
// remove it. Only what is surely such a file goes: an ordinary file (a link or folder is
// never ours) with our marker for this very name, owned by us, and left alone for a minute,
// so that a write going on in another copy of the program keeps its file.
// Returns the time from which a temporary file that this look did not remove may have become
// stale: the one kept here that turns stale first, or one made from now on.
time_t RemoveStaleTemporaryFiles(
    const FileSystemCalls &files, const std::string &folder, const std::string &name, time_t now)
{
    // A file made after this moment was written no earlier than the second before it.
    time_t due = now + kStaleAfterSeconds;
    DIR *entries = opendir(folder.c_str());
    if (!entries)
        return now;  // the write that follows says what is wrong with the folder
    const std::string prefix = TemporaryPrefix(name);
    while (const dirent *entry = readdir(entries)) {
        if (!IsTemporaryName(entry->d_name, prefix))
            continue;
        const std::string path = JoinPath(folder, entry->d_name);
        struct stat info { };
        if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid())
            continue;
        if (now - info.st_mtime > kStaleAfterSeconds)
            files.unlinkFile(path.c_str());
        else if (info.st_mtime + kStaleAfterSeconds + 1 < due)
            due = info.st_mtime + kStaleAfterSeconds + 1;
    }
    closedir(entries);
    return due;
}

// The permission bits that a file made with mode 0666 gets: the umask, read without changing
// it where the kernel tells it (Linux 4.7 on), else by setting it and putting it back.
mode_t ModeOfNewFiles()
{
    unsigned mask = 0;
    bool found = false;
    if (std::FILE *status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
    }
    if (!found) {
        mask = umask(0);
        umask(static_cast<mode_t>(mask));
    }
    return 0666 & ~static_cast<mode_t>(mask);
}

// Owns the temporary file of a write until it has taken the target's place.
class TemporaryFile {
public:
    explicit TemporaryFile(const FileSystemCalls &files)
        : m_files(files)
    {
    }
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            m_files.closeFile(m_fd);
        if (!m_path.empty())
            m_files.unlinkFile(m_path.c_str());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    // The hidden name with kFixedLetters beside the target, made only if nobody has it: 0,
    // EEXIST when it is taken, or what else went wrong. stem: the name's path without its
    // letters. The mode asked for goes through the umask like that of any new file.
    int createFixed(const std::string &stem, mode_t mode)
    {
        std::string candidate;
        candidate.reserve(stem.size() + kTemporaryLetters);
        candidate.append(stem).append(kFixedLetters);
        return createAs(std::move(candidate), mode);
    }

    // A hidden, unused name with random letters beside the target.
    int createRandom(const std::string &stem, mode_t mode)
    {
        // Seeded once per thread: a fresh random_device on every write costs more than the
        // write itself.
        thread_local std::mt19937 random(std::random_device {}());
        std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string candidate = stem;
            for (std::size_t i = 0; i < kTemporaryLetters; ++i)
                candidate += kLetters[pick(random)];
            if (const int error = createAs(std::move(candidate), mode); error != EEXIST)
                return error;
        }
        return EEXIST;
    }

    int fd() const { return m_fd; }
    const std::string &path() const { return m_path; }

    int write(const std::string &content)
    {
        std::size_t done = 0;
        while (done < content.size()) {
            const ssize_t written = m_files.writeFile(m_fd, content.data() + done, content.size() - done);
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            done += static_cast<std::size_t>(written);
        }
        return 0;
    }

    int closeFile()
    {
        const int result = m_files.closeFile(m_fd);
        m_fd = -1;
        return result == 0 ? 0 : errno;
    }

    // Its name now belongs to the target, so there is nothing left to remove.
    void release() { m_path.clear(); }

private:
    int createAs(std::string candidate, mode_t mode)
    {
        m_fd = m_files.openFile(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (m_fd < 0)
            return errno;
        m_path = std::move(candidate);
        return 0;
    }

    const FileSystemCalls &m_files;
    int m_fd = -1;
    std::string m_path;
};

}  // namespace

const FileSystemCalls &SystemFileSystemCalls()
{
    static const FileSystemCalls calls {
        [](const char *path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        ::write,
        ::fsync,
        ::close,
        ::rename,
        ::unlink,
        ::fchmod,
        ::fchown,
        ::time,
    };
    return calls;
}

FileReplacement::FileReplacement()
    : m_files(SystemFileSystemCalls())
    , m_userId(geteuid())
    , m_groupId(getegid())
{
}

void FileReplacement::Replace(const std::string &target, const std::string &content)
{
    // The message is made only when it is needed: a write that succeeds has no use for it.
    const auto fail = [&target](int error) { ThrowErrno(error, "Cannot write " + target); };

    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.empty())
        fail(EISDIR);

    // The name itself is looked at, never what a symbolic link there leads to: the link is
    // replaced by a file of ours, made as any new file is, and the file it led to stays as it
    // was. Neither lends the new file its mode or owner, nor makes it read-only.
    bool replacingFile = false;
    struct stat existing { };
    if (lstat(target.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            fail(EISDIR);
        if (!S_ISLNK(existing.st_mode)) {
            // A file without its owner's write permission is read-only, as a file with that
            // attribute on Windows, even for root, who could write it anyway.
            if (!(existing.st_mode & S_IWUSR))
                fail(EACCES);
            replacingFile = true;
        }
    } else if (errno != ENOENT) {
        fail(errno);
    }

    // The text goes to a temporary file beside the target first (see TemporaryFileLooks and
    // RemoveStaleTemporaryFiles).
    const time_t now = m_files.currentTime(nullptr);
    std::string stem;
    stem.reserve(folder.size() + name.size() + sizeof kTemporaryMarker + 2);
    stem.append(folder).append(folder == "/" ? "" : "/").append(".").append(name).append(kTemporaryMarker);
    TemporaryFile temporary(m_files);
    int created = m_temporaryLooks.CreateFixedName(
        target, now, [&] { return RemoveStaleTemporaryFiles(m_files, folder, name, now); },
        [&] { return temporary.createFixed(stem, 0666); }, EEXIST);
    if (created == EEXIST)
        created = temporary.createRandom(stem, 0666);
    if (created)
        fail(created);
    if (const int error = temporary.write(content))
        fail(error);
    if (replacingFile) {
        // Asked at the first replacement only: the program never changes its umask.
        if (!m_newFileMode)
            m_newFileMode = ModeOfNewFiles();
        if ((existing.st_mode & 07777) != *m_newFileMode
            && m_files.chmodFile(temporary.fd(), existing.st_mode & 07777) != 0)
            fail(errno);
        // Only root may hand the file back to its owner; everyone else keeps it as theirs.
        if (existing.st_uid != m_userId || existing.st_gid != m_groupId)
            (void)!m_files.chownFile(temporary.fd(), existing.st_uid, existing.st_gid);
    }
    if (m_files.syncFile(temporary.fd()) != 0)
        fail(errno);
    if (const int error = temporary.closeFile())
        fail(error);
    if (m_files.renameFile(temporary.path().c_str(), target.c_str()) != 0)
        fail(errno);
    temporary.release();

    // Makes the new name last through a power cut. The file is already in place, so a
    // folder that cannot be flushed is no reason to fail.
    const int folderFd = m_files.openFile(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folderFd >= 0) {
        m_files.syncFile(folderFd);
        m_files.closeFile(folderFd);
    }
}

}  // namespace vellory
