// vellory-open-url FILE: opens the web address of an Internet shortcut (a ".url" file, as
// Vellory writes onto the Desktop and into Favorites) in the desktop's browser, through
// xdg-open. File managers start it for files of the type application/x-mswinurl.
//
// Exit status: xdg-open's when the file is accepted; 1, with one line on standard error,
// when the file is refused or xdg-open cannot be started; 2 for a wrong command line.

#include "platform/linux/AsciiText.h"
#include "platform/linux/Programs.h"
#include "platform/linux/open-url/ShortcutUrl.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Shortcuts are a few lines; anything larger is not one.
constexpr off_t kSizeLimit = 64 * 1024;

// The file name as it may appear in our one line of complaint.
std::string Printable(const std::string &path)
{
    std::string shown = path;
    for (char &c : shown) {
        if (vellory::IsControl(c))
            c = '?';
    }
    return shown;
}

int Refuse(const std::string &path, const std::string &why)
{
    std::fprintf(stderr, "vellory-open-url: %s: %s\n", Printable(path).c_str(), why.c_str());
    return 1;
}

// Reads the file into text; returns why it cannot, or an empty text. A symbolic link to a
// shortcut is followed, but only an ordinary file is read: a pipe would block the open or the
// read for ever and a device such as /dev/zero never ends, so the file is opened without
// waiting and looked at before anything is read.
std::string ReadShortcut(const std::string &path, std::string *text)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::strerror(errno);
    std::string why;
    struct stat info { };
    if (fstat(fd, &info) != 0) {
        why = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        why = "not an ordinary file";
    } else if (info.st_size > kSizeLimit) {
        why = "larger than 64 KB";
    } else {
        // One byte more than allowed tells a file that grew since fstat.
        text->resize(static_cast<std::size_t>(kSizeLimit) + 1);
        std::size_t got = 0;
        while (got < text->size()) {
            const ssize_t chunk = read(fd, text->data() + got, text->size() - got);
            if (chunk < 0 && errno == EINTR)
                continue;
            if (chunk < 0) {
                why = std::strerror(errno);
                break;
            }
            if (chunk == 0)
                break;
            got += static_cast<std::size_t>(chunk);
        }
        text->resize(got);
        if (why.empty() && got > static_cast<std::size_t>(kSizeLimit))
            why = "larger than 64 KB";
    }
    close(fd);
    return why;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: vellory-open-url FILE.url\n", stderr);
        return 2;
    }
    const std::string path = argv[1];
    std::string text;
    if (const std::string why = ReadShortcut(path, &text); !why.empty())
        return Refuse(path, why);
    const vellory::ShortcutAddress address = vellory::AddressOfShortcut(text);
    if (address.url.empty())
        return Refuse(path, address.refusal);

    // Found in PATH as the program's own launcher finds programs, never through a shell. The
    // address starts with "http", so xdg-open cannot take it for an option.
    std::string opener;
    if (const int error = vellory::FindProgram("xdg-open", &opener))
        return Refuse(path, std::string("cannot start xdg-open: ") + std::strerror(error));
    char *const arguments[] = {const_cast<char *>("xdg-open"), const_cast<char *>(address.url.c_str()), nullptr};
    execv(opener.c_str(), arguments);
    return Refuse(path, std::string("cannot start xdg-open: ") + std::strerror(errno));
}
