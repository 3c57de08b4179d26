// The in-process measures: a shortcut write through the program's writer against the same
// safe write sequence written by hand, and a start-page call against a raw SQLite write of the
// same row. Both sides alternate within one run, pair by pair.
//
// Usage: bench_inprocess DISK_FOLDER TMPFS_FOLDER PAIRS

#include "homepage/StartPage.h"
#include "links/InternetShortcut.h"
#include "platform/linux/LinuxPlatform.h"

#include "Stats.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The busy pointer goes nowhere: there is no toolkit in this process.
class SilentUi : public vellory::UserInterfaceServices {
public:
    void ShowMessageBox(const std::string &, const std::string &) override { }
    void SetBusyCursor(bool) override { }
};

// The Linux platform with its three shell folders in one folder of ours.
class FolderPlatform : public vellory::LinuxPlatform {
public:
    FolderPlatform(vellory::UserInterfaceServices &ui, std::string folder, std::string registryPath)
        : LinuxPlatform(ui, std::move(registryPath))
        , m_folder(std::move(folder))
    {
    }
    std::string SpecialFolderPath(const std::string &) override { return m_folder; }

private:
    std::string m_folder;
};

[[noreturn]] void Fail(const std::string &what)
{
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// The peer of the shortcut write: lstat, an exclusive temporary file beside the target,
// write, fsync, close, rename over the target, fsync of the folder. Nothing else.
void HandWrittenSafeWrite(const std::string &folder, const std::string &target, const std::string &content)
{
    struct stat existing { };
    if (lstat(target.c_str(), &existing) != 0 && errno != ENOENT)
        Fail("lstat");
    const std::string temporary = folder + "/.bench.url.tmp";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        Fail("open");
    if (write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()))
        Fail("write");
    if (fsync(fd) != 0)
        Fail("fsync");
    if (close(fd) != 0)
        Fail("close");
    if (rename(temporary.c_str(), target.c_str()) != 0)
        Fail("rename");
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        Fail("open folder");
    if (fsync(dir) != 0)
        Fail("fsync folder");
    close(dir);
}

// The peer of the start-page call: one connection kept open, the program's schema, journal
// mode and synchronous setting, and one INSERT OR REPLACE of the same row.
class RawStore {
public:
    explicit RawStore(const std::string &path)
    {
        if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK)
            throw std::runtime_error("sqlite3_open " + path);
        Exec("PRAGMA journal_mode=DELETE");
        Exec("PRAGMA synchronous=FULL");
        Exec("CREATE TABLE IF NOT EXISTS registry_key (root INTEGER NOT NULL, path TEXT NOT NULL COLLATE NOCASE, "
             "PRIMARY KEY (root, path))");
        Exec("CREATE TABLE IF NOT EXISTS registry_value (root INTEGER NOT NULL, path TEXT NOT NULL COLLATE NOCASE, "
             "name TEXT NOT NULL COLLATE NOCASE, type INTEGER NOT NULL, data BLOB NOT NULL, "
             "PRIMARY KEY (root, path, name))");
        if (sqlite3_prepare_v2(m_db,
                "INSERT OR REPLACE INTO registry_value (root, path, name, type, data) VALUES (?1, ?2, ?3, ?4, ?5)", -1,
                &m_insert, nullptr)
            != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    ~RawStore()
    {
        sqlite3_finalize(m_insert);
        sqlite3_close(m_db);
    }

    void Write(const std::string &url)
    {
        sqlite3_bind_int64(m_insert, 1, 2147483649LL);
        sqlite3_bind_text(m_insert, 2, "Software\\Microsoft\\Internet Explorer\\Main", -1, SQLITE_STATIC);
        sqlite3_bind_text(m_insert, 3, "Start Page", -1, SQLITE_STATIC);
        sqlite3_bind_int(m_insert, 4, 1);
        sqlite3_bind_blob(m_insert, 5, url.data(), static_cast<int>(url.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(m_insert) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        sqlite3_reset(m_insert);
    }

private:
    void Exec(const char *sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_insert = nullptr;
};

// Microseconds per call of `calls` calls in a row.
double TimePerCall(const std::function<void()> &call, int calls)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
        call();
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / calls;
}

// Pairs of samples, the side that goes first alternating from pair to pair, after a warm-up
// of both sides.
void Compare(const std::string &measure, const std::function<void()> &program, const std::string &peerName,
    const std::function<void()> &peer, int pairs, int callsPerSample)
{
    TimePerCall(program, callsPerSample);
    TimePerCall(peer, callsPerSample);
    std::vector<double> programTimes, peerTimes;
    for (int i = 0; i < pairs; ++i) {
        if (i % 2 == 0) {
            programTimes.push_back(TimePerCall(program, callsPerSample));
            peerTimes.push_back(TimePerCall(peer, callsPerSample));
        } else {
            peerTimes.push_back(TimePerCall(peer, callsPerSample));
            programTimes.push_back(TimePerCall(program, callsPerSample));
        }
    }
    bench::PrintRow(measure + " (x" + std::to_string(callsPerSample) + ")", "us", programTimes, peerName, peerTimes);
}

std::string MakeFolder(const std::string &parent, const std::string &name)
{
    const std::string folder = parent + "/" + name;
    std::string command = "rm -rf '" + folder + "'";
    if (std::system(command.c_str()) != 0 || mkdir(folder.c_str(), 0700) != 0)
        Fail("mkdir " + folder);
    return folder;
}

void Measure(const std::string &where, const std::string &parent, int pairs, int writeCalls, int storeCalls)
{
    SilentUi ui;
    const std::string programFolder = MakeFolder(parent, "vellory-bench-program");
    const std::string peerFolder = MakeFolder(parent, "vellory-bench-peer");
    FolderPlatform platform(ui, programFolder, programFolder + "/registry.sqlite3");
    vellory::PlatformOverride installed(platform);

    const std::string url = "http://www.biblegateway.com/";
    const std::string content = "[InternetShortcut]\r\nURL=" + url + "\r\n";
    const std::string peerTarget = peerFolder + "/Bible Gateway.url";
    Compare(
        "shortcut write, " + where,
        [&] { vellory::WriteInternetShortcut(vellory::ShortcutTarget::Desktop, "Bible Gateway", url); },
        "hand-written safe write", [&] { HandWrittenSafeWrite(peerFolder, peerTarget, content); }, pairs, writeCalls);

    RawStore raw(peerFolder + "/registry.sqlite3");
    Compare(
        "start page, warm store, " + where,
        [&] {
            if (!vellory::SetIEHomePage(url))
                throw std::runtime_error("SetIEHomePage failed");
        },
        "raw INSERT OR REPLACE", [&] { raw.Write(url); }, pairs, storeCalls);
}

}  // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s DISK_FOLDER TMPFS_FOLDER PAIRS\n", argv[0]);
        return 2;
    }
    const int pairs = std::atoi(argv[3]);
    try {
        // On disk every fsync waits for the device: fewer calls per sample.
        Measure("disk", argv[1], pairs, 50, 50);
        Measure("tmpfs", argv[2], pairs, 2000, 2000);
    } catch (const std::exception &failure) {
        std::fprintf(stderr, "bench_inprocess: %s\n", failure.what());
        return 1;
    }
    return 0;
}
