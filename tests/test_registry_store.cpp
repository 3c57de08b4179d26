// The SQLite registry store: layout of the database, Windows status numbers, and the care
// it takes of the file it lives in.

#include "platform/linux/RegistryStore.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <memory>
#include <new>
#include <random>
#include <sched.h>
#include <string>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace vellory;

Q_DECLARE_METATYPE(std::string)

namespace {

// What a tool sees when it reads the store on its own.
class RawDatabase {
public:
    explicit RawDatabase(const QString &path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~RawDatabase() { sqlite3_close(m_db); }

    // Each row as its columns joined with "|"; blobs as hex.
    QStringList rows(const char *sql)
    {
        QStringList result;
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            return {QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(m_db))};
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList columns;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                if (sqlite3_column_type(stmt, i) == SQLITE_BLOB) {
                    const auto *bytes = static_cast<const char *>(sqlite3_column_blob(stmt, i));
                    columns << QString::fromLatin1(QByteArray(bytes, sqlite3_column_bytes(stmt, i)).toHex());
                } else {
                    columns << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)));
                }
            }
            result << columns.join(QLatin1Char('|'));
        }
        sqlite3_finalize(stmt);
        return result;
    }
    QString scalar(const char *sql) { return rows(sql).value(0); }
    int exec(const char *sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3 *m_db = nullptr;
};

const std::uint8_t *Bytes(const QByteArray &data)
{
    return reinterpret_cast<const std::uint8_t *>(data.constData());
}

QByteArray Query(RegistryStore &store, RegKey key, const std::string &name, std::uint32_t *type, long *status)
{
    std::uint32_t size = 0;
    *status = store.QueryValue(key, name, type, nullptr, &size);
    if (*status != kErrorSuccess)
        return {};
    QByteArray data(static_cast<int>(size), '\0');
    *status = store.QueryValue(key, name, type, reinterpret_cast<std::uint8_t *>(data.data()), &size);
    data.truncate(static_cast<int>(size));
    return data;
}

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool PutFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// Puts content in place of the file at path in one step, as an editor or a restore from a
// backup does: the path then names another file.
bool ReplaceFile(const QString &path, const QByteArray &content)
{
    const QString fresh = path + QStringLiteral(".new");
    return PutFile(fresh, content) && std::rename(QFile::encodeName(fresh), QFile::encodeName(path)) == 0;
}

// Everything in the folder, side files included.
QString FolderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(QLatin1Char(' '));
}

// The store's two tables as a user would make them with the sqlite3 command.
constexpr const char *kSchema
    = "CREATE TABLE registry_key (root INTEGER NOT NULL, path TEXT NOT NULL COLLATE NOCASE, "
      "PRIMARY KEY (root, path));"
      "CREATE TABLE registry_value (root INTEGER NOT NULL, path TEXT NOT NULL COLLATE NOCASE, "
      "name TEXT NOT NULL COLLATE NOCASE, type INTEGER NOT NULL, data BLOB NOT NULL, "
      "PRIMARY KEY (root, path, name));";

// A trigger that empties the key table on every new value: a store of other making.
constexpr const char *kTidyTrigger
    = "CREATE TRIGGER tidy AFTER INSERT ON registry_value BEGIN DELETE FROM registry_key; END";

// One key, "Software\Vellory" of HKEY_CURRENT_USER, with the REG_SZ value Name.
QByteArray OneValue(const char *text)
{
    return QByteArray("INSERT INTO registry_key VALUES (2147483649, 'Software'), "
                      "(2147483649, 'Software\\Vellory');"
                      "INSERT INTO registry_value VALUES (2147483649, 'Software\\Vellory', 'Name', 1, CAST('")
        + text + "' AS BLOB));";
}

// The bytes of a database that a tool made by running sql on a new file.
QByteArray DatabaseBytes(const QByteArray &sql, const char *journalMode = "DELETE")
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("made.sqlite3")));
    sqlite3 *db = nullptr;
    int result = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result == SQLITE_OK)
        result = sqlite3_exec(db, QByteArray("PRAGMA journal_mode=") + journalMode, nullptr, nullptr, nullptr);
    if (result == SQLITE_OK)
        result = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    if (result != SQLITE_OK)
        qFatal("cannot make the test database: %s", sqlite3_errmsg(db));
    sqlite3_close(db);
    return FileBytes(QFile::decodeName(path));
}

// 300 values, enough for thirteen pages of 4096 bytes.
QByteArray ManyValues()
{
    return DatabaseBytes(QByteArray(kSchema)
        + "INSERT INTO registry_key VALUES (2147483649, 'Software');"
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
          "INSERT INTO registry_value SELECT 2147483649, 'Software', 'Value' || i, 1, "
          "CAST('some text for value ' || i AS BLOB) FROM n;");
}

// The database with one page (counted from 1; 0 is the last) overwritten by noise.
QByteArray WithDamagedPage(QByteArray database, int page)
{
    constexpr int kPageSize = 4096;
    if (page == 0)
        page = static_cast<int>(database.size() / kPageSize);
    std::mt19937 random(static_cast<unsigned>(page));
    for (int i = 0; i < kPageSize; ++i)
        database[(page - 1) * kPageSize + i] = static_cast<char>(random() & 0xFF);
    return database;
}

QString StatusAndValue(long status, const QByteArray &value)
{
    return QString::number(status)
        + (status == kErrorSuccess ? QLatin1Char(' ') + QString::fromUtf8(value) : QString());
}

// Name under HKEY_CURRENT_USER "keyPath": the status, and the value when it was read.
QString ReadName(RegistryStore &store, const std::string &keyPath)
{
    RegKey key = 0;
    const long opened = store.OpenKey(HKEY_CURRENT_USER_ROOT, keyPath, kKeyRead, &key);
    if (opened != kErrorSuccess)
        return QString::number(opened);
    long status = -1;
    const QByteArray value = Query(store, key, "Name", nullptr, &status);
    store.CloseKey(key);
    return StatusAndValue(status, value);
}

// ...as a fresh copy of the program reads it.
QString ReadName(const QString &storePath, const std::string &keyPath)
{
    RegistryStore store(storePath.toStdString());
    return ReadName(store, keyPath);
}

long WriteName(RegistryStore &store, const std::string &keyPath, const QByteArray &value)
{
    RegKey key = 0;
    if (const long created = store.CreateKey(HKEY_CURRENT_USER_ROOT, keyPath, &key))
        return created;
    const long set = store.SetValue(key, "Name", kRegSz, Bytes(value), static_cast<std::uint32_t>(value.size()));
    store.CloseKey(key);
    return set;
}

// Runs part of a test in a child process, for what the test process must not do to itself:
// mount file systems of its own (in a user and mount namespace of its own, which ends with the
// child) or give up root, so that permission bits count even when the tests run as root. The
// child tells what it saw in lines; the test compares them.
enum class ChildSetting { PrivateMounts, UnprivilegedUser };

class Report {
public:
    explicit Report(int fd)
        : m_fd(fd)
    {
    }
    void operator()(const QString &line) const
    {
        const QByteArray bytes = line.toUtf8() + '\n';
        (void)!write(m_fd, bytes.constData(), static_cast<size_t>(bytes.size()));
    }

private:
    int m_fd;
};

bool WriteProcFile(const char *path, const std::string &text)
{
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return written;
}

// Empty when the child is set up; else why not.
std::string EnterSetting(ChildSetting setting)
{
    if (setting == ChildSetting::UnprivilegedUser) {
        // As anyone but root, the bits already count.
        if (geteuid() != 0)
            return {};
        constexpr uid_t kNobody = 65534;
        if (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0
            || setresuid(kNobody, kNobody, kNobody) != 0)
            return std::string("cannot become user 65534: ") + std::strerror(errno);
        return {};
    }
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
        if (!WriteProcFile("/proc/self/setgroups", "deny")
            || !WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1")
            || !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return std::string("cannot map the user in a new user namespace: ") + std::strerror(errno);
    } else if (const int error = errno; unshare(CLONE_NEWNS) != 0) {
        // Root may do without a user namespace where those are turned off.
        return std::string("cannot make a user and mount namespace: ") + std::strerror(error);
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("cannot make the mounts private: ") + std::strerror(errno);
    return {};
}

// The child's lines; *skipped says why it could not be set up.
QStringList RunInChild(ChildSetting setting, const std::function<void(const Report &)> &work, QString *skipped)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {QStringLiteral("pipe failed")};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const Report report(channel[1]);
        const std::string why = EnterSetting(setting);
        if (why.empty())
            work(report);
        else
            report(QStringLiteral("skip: ") + QString::fromStdString(why));
        _exit(0);
    }
    close(channel[1]);
    QByteArray output;
    char buffer[4096];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            output.append(buffer, static_cast<int>(got));
        else if (errno != EINTR)
            break;
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    QStringList lines = QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        lines << QStringLiteral("child ended abnormally");
    if (!lines.isEmpty() && lines.first().startsWith(QLatin1String("skip: "))) {
        *skipped = lines.first().mid(6);
        return {};
    }
    return lines;
}

// Fills the file system that holds folder to the last byte.
void FillFileSystem(const QString &folder)
{
    const int fd = open(QFile::encodeName(folder + QStringLiteral("/filler")).constData(),
        O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::string block(4096, 'f');
    while (write(fd, block.data(), block.size()) > 0) { }
    while (write(fd, block.data(), 1) > 0) { }
    close(fd);
}

// A writer killed in the middle of a write, as kill -9 leaves it: its journal beside the store,
// and in the file some of the pages that it had changed.
QString KillWriterMidWrite(const QString &path)
{
    const pid_t writer = fork();
    if (writer < 0)
        return QStringLiteral("fork failed");
    if (writer == 0) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // A cache of a few pages spills the new value into the file before the commit.
        const bool begun = sqlite3_exec(db,
                               "PRAGMA cache_size=2; BEGIN; UPDATE registry_value SET data = CAST('half' AS BLOB); "
                               "INSERT INTO registry_value VALUES (2147483649, '', 'Bulk', 3, zeroblob(200000));",
                               nullptr, nullptr, nullptr)
            == SQLITE_OK;
        _exit(begun ? 0 : 1);  // without the commit, and without closing
    }
    int status = 0;
    waitpid(writer, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the write failed");
    return QFileInfo::exists(path + QStringLiteral("-journal")) ? QStringLiteral("journal left")
                                                                : QStringLiteral("no journal");
}

// Makes SQLite's own system call fail with one errno, through the unix VFS's replaceable
// system calls, and puts the real ones back when it goes.
int g_failWith = 0;

int FailingOpen(const char *, int, int)
{
    errno = g_failWith;
    return -1;
}

ssize_t FailingRead(int, void *, size_t)
{
    errno = g_failWith;
    return -1;
}

ssize_t FailingPread(int, void *, size_t, off_t)
{
    errno = g_failWith;
    return -1;
}

ssize_t FailingWrite(int, const void *, size_t)
{
    errno = g_failWith;
    return -1;
}

ssize_t FailingPwrite(int, const void *, size_t, off_t)
{
    errno = g_failWith;
    return -1;
}

class FailingSystemCall {
public:
    // call: "open", "read" (each of the read calls) or "write" (each of the write calls).
    FailingSystemCall(const QString &call, int error)
        : m_vfs(sqlite3_vfs_find("unix"))
    {
        g_failWith = error;
        const auto replace = [this](const char *name, sqlite3_syscall_ptr replacement) {
            if (const sqlite3_syscall_ptr original = m_vfs->xGetSystemCall(m_vfs, name)) {
                m_originals.emplace_back(name, original);
                m_vfs->xSetSystemCall(m_vfs, name, replacement);
            }
        };
        if (call == QLatin1String("open")) {
            replace("open", reinterpret_cast<sqlite3_syscall_ptr>(&FailingOpen));
        } else if (call == QLatin1String("read")) {
            replace("read", reinterpret_cast<sqlite3_syscall_ptr>(&FailingRead));
            replace("pread", reinterpret_cast<sqlite3_syscall_ptr>(&FailingPread));
            replace("pread64", reinterpret_cast<sqlite3_syscall_ptr>(&FailingPread));
        } else if (call == QLatin1String("write")) {
            replace("write", reinterpret_cast<sqlite3_syscall_ptr>(&FailingWrite));
            replace("pwrite", reinterpret_cast<sqlite3_syscall_ptr>(&FailingPwrite));
            replace("pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&FailingPwrite));
        }
    }
    ~FailingSystemCall()
    {
        for (const auto &[name, original] : m_originals)
            m_vfs->xSetSystemCall(m_vfs, name.c_str(), original);
    }
    FailingSystemCall(const FailingSystemCall &) = delete;
    FailingSystemCall &operator=(const FailingSystemCall &) = delete;

    bool replacedAny() const { return !m_originals.empty(); }

private:
    sqlite3_vfs *m_vfs;
    std::vector<std::pair<std::string, sqlite3_syscall_ptr>> m_originals;
};

// Nanoseconds on the steady clock, which all processes of the machine share.
long long Now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

constexpr long long kMillisecond = 1000 * 1000;

// What the lock holder and the writers of a contention test tell each other, in memory that
// they share across fork().
struct Contention {
    static constexpr int kWriters = 2;
    std::atomic<int> timedOut {0};          // writers whose first write has failed
    std::atomic<long long> releasedAt {0};  // when the holder's commit returned; 0 before
    struct Writer {
        std::atomic<int> failedBefore {0};
        std::atomic<int> writtenAfter {0};  // writes begun after the release...
        std::atomic<int> failedAfter {0};   // ...and those of them that failed
        std::atomic<int> lastStored {-1};   // the number of the last write that succeeded
    } writers[kWriters];
};

// Memory shared with the children forked after it; unmapped when this goes.
template <typename T> class SharedWithChildren {
public:
    SharedWithChildren()
    {
        void *memory = mmap(nullptr, sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        m_object = memory == MAP_FAILED ? nullptr : new (memory) T();
    }
    ~SharedWithChildren()
    {
        if (m_object) {
            m_object->~T();
            munmap(m_object, sizeof(T));
        }
    }
    SharedWithChildren(const SharedWithChildren &) = delete;
    SharedWithChildren &operator=(const SharedWithChildren &) = delete;

    T *get() const { return m_object; }
    T *operator->() const { return m_object; }

private:
    T *m_object;
};

// Another program that holds the store's lock: a child process takes it (BEGIN EXCLUSIVE),
// keeps it while keepHolding(the time it took it) says so, commits and then calls
// afterCommit. Returns the child once it holds the lock; -1 when it could not take it.
pid_t HoldStoreInChild(const std::string &path, const std::function<bool(long long)> &keepHolding,
    const std::function<void()> &afterCommit = {})
{
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        sqlite3 *db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        const bool held = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
        const long long lockedAt = Now();
        (void)!::write(ready[1], held ? "1" : "0", 1);
        while (held && keepHolding(lockedAt))
            usleep(1000);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (afterCommit)
            afterCommit();
        sqlite3_close(db);
        _exit(held ? 0 : 1);
    }
    close(ready[1]);
    char held = 0;
    const bool told = child > 0 && read(ready[0], &held, 1) == 1;
    close(ready[0]);
    if (told && held == '1')
        return child;
    if (child > 0)
        waitpid(child, nullptr, 0);
    return -1;
}

}  // namespace

class TestRegistryStore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaultPath_data();
    void defaultPath();
    void readsNeverCreateTheStore();
    void firstWriteCreatesPrivateFile();
    void storeCreatedLaterIsFound();
    void createMakesMissingParents_data();
    void createMakesMissingParents();
    void openAndCreateRelativeToHandle();
    void namesIgnoreCase();
    void valueRoundTrip_data();
    void valueRoundTrip();
    void setReplacesValueOfOtherType();
    void missingKeysAndValues();
    void badHandles_data();
    void badHandles();
    void closingRootsSucceeds();
    void twoProcessesWriteAtOnce();
    void damagedStoreIsLeftAlone_data();
    void damagedStoreIsLeftAlone();
    void storesOfOtherMakingAreUsed_data();
    void storesOfOtherMakingAreUsed();
    void fileReplacedWhileRunning_data();
    void fileReplacedWhileRunning();
    void tablesChangedWhileRunning_data();
    void tablesChangedWhileRunning();
    void createPutsBackMissingParents();
    void createdKeyRemovedBeforeUse_data();
    void createdKeyRemovedBeforeUse();
    void walStoreTurnsToRollbackJournal();
    void readOnlyStorage_data();
    void readOnlyStorage();
    void fullStorage();
    void permissionsChangedWhileRunning();
    void lockedStoreFailsQuickly_data();
    void lockedStoreFailsQuickly();
    void shortLockIsWaitedFor_data();
    void shortLockIsWaitedFor();
    void twoCopiesAfterALongLock();
    void briefWaitsOnlyAfterATimeout_data();
    void briefWaitsOnlyAfterATimeout();
    void systemErrorsGiveStatus_data();
    void systemErrorsGiveStatus();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_storePath;
    std::unique_ptr<RegistryStore> m_store;
    QByteArray m_savedHome;
    QByteArray m_savedConfigHome;
};

void TestRegistryStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_storePath = m_dir->filePath(QStringLiteral("config/vellory/registry.sqlite3"));
    m_store = std::make_unique<RegistryStore>(m_storePath.toStdString());
    m_savedHome = qgetenv("HOME");
    m_savedConfigHome = qgetenv("XDG_CONFIG_HOME");
}

void TestRegistryStore::cleanup()
{
    m_store.reset();
    m_dir.reset();
    qputenv("HOME", m_savedHome);
    if (m_savedConfigHome.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", m_savedConfigHome);
}

void TestRegistryStore::defaultPath_data()
{
    QTest::addColumn<QByteArray>("configHome");  // null: not set
    QTest::addColumn<QString>("expected");       // @HOME@ and @ROOT@ stand for the folders

    QTest::newRow("not set") << QByteArray() << "@HOME@/.config/vellory/registry.sqlite3";
    QTest::newRow("empty") << QByteArray("") << "@HOME@/.config/vellory/registry.sqlite3";
    QTest::newRow("relative") << QByteArray("conf") << "@HOME@/.config/vellory/registry.sqlite3";
    QTest::newRow("absolute") << QByteArray("@ROOT@/conf") << "@ROOT@/conf/vellory/registry.sqlite3";
    QTest::newRow("trailing slash") << QByteArray("@ROOT@/conf/") << "@ROOT@/conf/vellory/registry.sqlite3";
}

void TestRegistryStore::defaultPath()
{
    QFETCH(QByteArray, configHome);
    QFETCH(QString, expected);

    const QString home = m_dir->filePath(QStringLiteral("home"));
    qputenv("HOME", home.toUtf8());
    if (configHome.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", configHome.replace("@ROOT@", m_dir->path().toUtf8()));
    expected.replace(QLatin1String("@HOME@"), home).replace(QLatin1String("@ROOT@"), m_dir->path());

    QCOMPARE(QString::fromStdString(RegistryStore::DefaultPath()), expected);
}

void TestRegistryStore::readsNeverCreateTheStore()
{
    RegKey key = 0;
    QCOMPARE(m_store->OpenKey(HKEY_CURRENT_USER_ROOT, "Software\\Vellory", kKeyRead, &key), kErrorFileNotFound);
    std::uint32_t size = 0;
    QCOMPARE(m_store->QueryValue(HKEY_CURRENT_USER_ROOT, "Anything", nullptr, nullptr, &size), kErrorFileNotFound);
    // The root itself exists without any file.
    QCOMPARE(m_store->OpenKey(HKEY_LOCAL_MACHINE_ROOT, "", kKeyRead, &key), kErrorSuccess);
    QCOMPARE(m_store->QueryValue(key, "Anything", nullptr, nullptr, &size), kErrorFileNotFound);
    QCOMPARE(m_store->CloseKey(key), kErrorSuccess);

    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("config"))));
}

void TestRegistryStore::firstWriteCreatesPrivateFile()
{
    // Even a permissive umask must not make the store readable by others.
    const mode_t savedMask = umask(0);
    RegKey key = 0;
    const long created = m_store->CreateKey(HKEY_CURRENT_USER_ROOT, "Software", &key);
    const long set = m_store->SetValue(key, "Name", kRegSz, Bytes("x"), 1);
    umask(savedMask);
    QCOMPARE(created, kErrorSuccess);
    QCOMPARE(set, kErrorSuccess);

    struct stat info { };
    QCOMPARE(stat(QFile::encodeName(m_storePath).constData(), &info), 0);
    QVERIFY(S_ISREG(info.st_mode));
    QCOMPARE(info.st_mode & 07777, mode_t(0600));
    QCOMPARE(stat(QFile::encodeName(QFileInfo(m_storePath).path()).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0700));
    // A rollback journal, there only while a write lasts: no side files stay beside the
    // store while the program runs, and the file says so in its header (bytes 18 and 19).
    QCOMPARE(FolderEntries(QFileInfo(m_storePath).path()), QStringLiteral("registry.sqlite3"));
    QCOMPARE(FileBytes(m_storePath).mid(18, 2), QByteArray("\x01\x01", 2));

    RawDatabase raw(m_storePath);
    QCOMPARE(raw.scalar("PRAGMA journal_mode"), QStringLiteral("delete"));
    QCOMPARE(raw.rows("SELECT sql FROM sqlite_master WHERE type = 'table' ORDER BY name"),
        QStringList({"CREATE TABLE registry_key (root INTEGER NOT NULL, path TEXT NOT NULL COLLATE NOCASE, "
                     "PRIMARY KEY (root, path))",
            "CREATE TABLE registry_value (root INTEGER NOT NULL, path TEXT NOT NULL COLLATE NOCASE, "
            "name TEXT NOT NULL COLLATE NOCASE, type INTEGER NOT NULL, data BLOB NOT NULL, "
            "PRIMARY KEY (root, path, name))"}));
}

void TestRegistryStore::storeCreatedLaterIsFound()
{
    RegKey key = 0;
    QCOMPARE(m_store->OpenKey(HKEY_CURRENT_USER_ROOT, "Software", kKeyRead, &key), kErrorFileNotFound);

    {
        RegistryStore other(m_storePath.toStdString());
        QCOMPARE(other.CreateKey(HKEY_CURRENT_USER_ROOT, "Software", &key), kErrorSuccess);
        QCOMPARE(other.SetValue(key, "Name", kRegSz, Bytes("later"), 5), kErrorSuccess);
    }

    QCOMPARE(m_store->OpenKey(HKEY_CURRENT_USER_ROOT, "Software", kKeyRead, &key), kErrorSuccess);
    long status = -1;
    QCOMPARE(Query(*m_store, key, "Name", nullptr, &status), QByteArray("later"));
    QCOMPARE(status, kErrorSuccess);
}

void TestRegistryStore::createMakesMissingParents_data()
{
    QTest::addColumn<RegKey>("root");
    QTest::addColumn<std::string>("subKey");
    QTest::addColumn<QStringList>("keyRows");  // "root|path", by path

    QTest::newRow("three levels") << HKEY_CURRENT_USER_ROOT << std::string("Software\\Vellory\\Links")
                                  << QStringList({"2147483649|Software", "2147483649|Software\\Vellory",
                                         "2147483649|Software\\Vellory\\Links"});
    QTest::newRow("stray separators") << HKEY_CURRENT_USER_ROOT << std::string("\\Software\\\\Vellory\\")
                                      << QStringList({"2147483649|Software", "2147483649|Software\\Vellory"});
    QTest::newRow("machine root") << HKEY_LOCAL_MACHINE_ROOT << std::string("SOFTWARE\\Vellory")
                                  << QStringList({"2147483650|SOFTWARE", "2147483650|SOFTWARE\\Vellory"});
}

void TestRegistryStore::createMakesMissingParents()
{
    QFETCH(RegKey, root);
    QFETCH(std::string, subKey);
    QFETCH(QStringList, keyRows);

    RegKey key = 0;
    QCOMPARE(m_store->CreateKey(root, subKey, &key), kErrorSuccess);
    QVERIFY(key != 0);
    QCOMPARE(m_store->SetValue(key, "Marker", kRegDword, Bytes(QByteArray("\1\0\0\0", 4)), 4), kErrorSuccess);
    QCOMPARE(m_store->CloseKey(key), kErrorSuccess);

    RawDatabase raw(m_storePath);
    QCOMPARE(raw.rows("SELECT root, path FROM registry_key ORDER BY path"), keyRows);
    const QString deepest = keyRows.last();
    QCOMPARE(raw.rows("SELECT root, path, name, type, data FROM registry_value"),
        QStringList(deepest + QStringLiteral("|Marker|4|01000000")));

    // Every level opens again, whichever way its path is written.
    const QStringList parts = deepest.section(QLatin1Char('|'), 1).split(QLatin1Char('\\'));
    for (qsizetype level = 1; level <= parts.size(); ++level) {
        const std::string path = "\\" + parts.mid(0, level).join(QLatin1Char('\\')).toStdString() + "\\";
        QCOMPARE(m_store->OpenKey(root, path, kKeyRead, &key), kErrorSuccess);
        QCOMPARE(m_store->CloseKey(key), kErrorSuccess);
    }
}

void TestRegistryStore::openAndCreateRelativeToHandle()
{
    RegKey software = 0;
    RegKey links = 0;
    QCOMPARE(m_store->CreateKey(HKEY_CURRENT_USER_ROOT, "Software", &software), kErrorSuccess);
    QCOMPARE(m_store->CreateKey(software, "Vellory\\Links", &links), kErrorSuccess);
    QCOMPARE(m_store->SetValue(links, "Count", kRegSz, Bytes("7"), 1), kErrorSuccess);

    RawDatabase raw(m_storePath);
    QCOMPARE(raw.rows("SELECT path FROM registry_key ORDER BY path"),
        QStringList({"Software", "Software\\Vellory", "Software\\Vellory\\Links"}));
    QCOMPARE(raw.rows("SELECT path, name FROM registry_value"), QStringList("Software\\Vellory\\Links|Count"));

    RegKey vellory = 0;
    RegKey again = 0;
    QCOMPARE(m_store->OpenKey(software, "Vellory", kKeyRead, &vellory), kErrorSuccess);
    QCOMPARE(m_store->OpenKey(vellory, "Links", kKeyAllButDelete, &again), kErrorSuccess);
    long status = -1;
    QCOMPARE(Query(*m_store, again, "Count", nullptr, &status), QByteArray("7"));
    QCOMPARE(status, kErrorSuccess);
    RegKey missing = 0;
    QCOMPARE(m_store->OpenKey(vellory, "Elsewhere", kKeyRead, &missing), kErrorFileNotFound);
    // The empty path opens the key itself.
    QCOMPARE(m_store->OpenKey(links, "", kKeyRead, &again), kErrorSuccess);
    QCOMPARE(Query(*m_store, again, "Count", nullptr, &status), QByteArray("7"));

    for (RegKey key : {software, links, vellory, again})
        QCOMPARE(m_store->CloseKey(key), kErrorSuccess);
}

void TestRegistryStore::namesIgnoreCase()
{
    RegKey key = 0;
    QCOMPARE(m_store->CreateKey(HKEY_CURRENT_USER_ROOT, "Software\\Vellory", &key), kErrorSuccess);
    QCOMPARE(m_store->SetValue(key, "Title", kRegSz, Bytes("one"), 3), kErrorSuccess);

    RegKey other = 0;
    QCOMPARE(m_store->OpenKey(HKEY_CURRENT_USER_ROOT, "SOFTWARE\\vellory", kKeyRead, &other), kErrorSuccess);
    long status = -1;
    QCOMPARE(Query(*m_store, other, "TITLE", nullptr, &status), QByteArray("one"));
    QCOMPARE(status, kErrorSuccess);

    // Creating or setting again under another spelling finds the same rows.
    QCOMPARE(m_store->CreateKey(HKEY_CURRENT_USER_ROOT, "software\\VELLORY", &other), kErrorSuccess);
    QCOMPARE(m_store->SetValue(other, "title", kRegSz, Bytes("two"), 3), kErrorSuccess);
    QCOMPARE(Query(*m_store, key, "Title", nullptr, &status), QByteArray("two"));

    RawDatabase raw(m_storePath);
    QCOMPARE(raw.rows("SELECT path FROM registry_key ORDER BY path"), QStringList({"Software", "Software\\Vellory"}));
    QCOMPARE(raw.scalar("SELECT count(*) FROM registry_value"), QStringLiteral("1"));
}

void TestRegistryStore::valueRoundTrip_data()
{
    QTest::addColumn<std::uint32_t>("type");
    QTest::addColumn<QByteArray>("data");

    QByteArray everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte.append(static_cast<char>(i));

    QTest::newRow("empty") << kRegSz << QByteArray();
    QTest::newRow("text") << kRegSz << QByteArray("C:\\Bilder\\Grüße.bmp");
    QTest::newRow("embedded zero bytes") << kRegBinary << QByteArray("a\0b\0\0c", 6);
    QTest::newRow("trailing zero kept") << kRegSz << QByteArray("text\0", 5);
    QTest::newRow("every byte value") << kRegBinary << everyByte;
    QTest::newRow("dword") << kRegDword << QByteArray("\x78\x56\x34\x12", 4);
}

void TestRegistryStore::valueRoundTrip()
{
    QFETCH(std::uint32_t, type);
    QFETCH(QByteArray, data);
    const auto size = static_cast<std::uint32_t>(data.size());

    RegKey key = 0;
    QCOMPARE(m_store->CreateKey(HKEY_CURRENT_USER_ROOT, "Software\\Vellory", &key), kErrorSuccess);
    // Nothing to point at for an empty value, as a caller would write it.
    QCOMPARE(m_store->SetValue(key, "Value", type, data.isEmpty() ? nullptr : Bytes(data), size), kErrorSuccess);

    // Size only.
    std::uint32_t gotType = 0xFFFF;
    std::uint32_t gotSize = 0;
    QCOMPARE(m_store->QueryValue(key, "Value", &gotType, nullptr, &gotSize), kErrorSuccess);
    QCOMPARE(gotType, type);
    QCOMPARE(gotSize, size);

    // A buffer with room to spare: exactly the bytes, nothing added.
    QByteArray buffer(data.size() + 8, '\xAA');
    gotSize = static_cast<std::uint32_t>(buffer.size());
    gotType = 0xFFFF;
    QCOMPARE(m_store->QueryValue(key, "Value", &gotType, reinterpret_cast<std::uint8_t *>(buffer.data()), &gotSize),
        kErrorSuccess);
    QCOMPARE(gotType, type);
    QCOMPARE(gotSize, size);
    QCOMPARE(buffer.left(data.size()), data);
    QCOMPARE(buffer.mid(data.size()), QByteArray(8, '\xAA'));

    // One byte short: the needed size comes back and the buffer is left as it was.
    if (size > 0) {
        QByteArray small(data.size() - 1, '\xAA');
        gotSize = static_cast<std::uint32_t>(small.size());
        QCOMPARE(m_store->QueryValue(key, "Value", &gotType, reinterpret_cast<std::uint8_t *>(small.data()), &gotSize),
            kErrorMoreData);
        QCOMPARE(gotSize, size);
        QCOMPARE(small, QByteArray(data.size() - 1, '\xAA'));
    }

    RawDatabase raw(m_storePath);
    QCOMPARE(raw.scalar("SELECT typeof(data) || '|' || length(data) || '|' || type FROM registry_value"),
        QStringLiteral("blob|%1|%2").arg(size).arg(type));
    QCOMPARE(raw.scalar("SELECT hex(data) FROM registry_value"), QString::fromLatin1(data.toHex().toUpper()));
}

void TestRegistryStore::setReplacesValueOfOtherType()
{
    RegKey key = 0;
    QCOMPARE(m_store->CreateKey(HKEY_CURRENT_USER_ROOT, "Control Panel\\Desktop", &key), kErrorSuccess);
    QCOMPARE(m_store->SetValue(key, "Wallpaper", kRegDword, Bytes(QByteArray("\1\0\0\0", 4)), 4), kErrorSuccess);
    QCOMPARE(m_store->SetValue(key, "Wallpaper", kRegSz, Bytes("pic.bmp"), 7), kErrorSuccess);

    std::uint32_t type = 0;
    long status = -1;
    QCOMPARE(Query(*m_store, key, "Wallpaper", &type, &status), QByteArray("pic.bmp"));
    QCOMPARE(status, kErrorSuccess);
    QCOMPARE(type, kRegSz);

    RawDatabase raw(m_storePath);
    QCOMPARE(raw.rows("SELECT name, type FROM registry_value"), QStringList("Wallpaper|1"));
    QCOMPARE(raw.rows("SELECT path FROM registry_key ORDER BY path"),
        QStringList({"Control Panel", "Control Panel\\Desktop"}));
}

void TestRegistryStore::missingKeysAndValues()
{
    RegKey key = 0;
    QCOMPARE(m_store->CreateKey(HKEY_CURRENT_USER_ROOT, "Software\\Vellory", &key), kErrorSuccess);
    QCOMPARE(m_store->SetValue(key, "Present", kRegSz, Bytes("y"), 1), kErrorSuccess);

    RegKey other = 0;
    QCOMPARE(
        m_store->OpenKey(HKEY_CURRENT_USER_ROOT, "Software\\Vellory\\Absent", kKeyRead, &other), kErrorFileNotFound);
    QCOMPARE(m_store->OpenKey(HKEY_LOCAL_MACHINE_ROOT, "Software\\Vellory", kKeyRead, &other), kErrorFileNotFound);
    std::uint32_t size = 0;
    QCOMPARE(m_store->QueryValue(key, "Absent", nullptr, nullptr, &size), kErrorFileNotFound);
    QCOMPARE(m_store->QueryValue(HKEY_CURRENT_USER_ROOT, "Present", nullptr, nullptr, &size), kErrorFileNotFound);

    // Another program deletes the key while it is open here.
    {
        RawDatabase raw(m_storePath);
        QCOMPARE(raw.exec("DELETE FROM registry_key WHERE path = 'Software\\Vellory'"), SQLITE_OK);
    }
    QCOMPARE(m_store->QueryValue(key, "Present", nullptr, nullptr, &size), kErrorFileNotFound);
    QCOMPARE(m_store->SetValue(key, "New", kRegSz, Bytes("n"), 1), kErrorFileNotFound);
    QCOMPARE(m_store->OpenKey(HKEY_CURRENT_USER_ROOT, "Software\\Vellory", kKeyRead, &other), kErrorFileNotFound);
}

void TestRegistryStore::badHandles_data()
{
    QTest::addColumn<bool>("closedHandle");  // else the fixed number below
    QTest::addColumn<RegKey>("handle");

    QTest::newRow("closed handle") << true << RegKey(0);
    QTest::newRow("never opened") << false << RegKey(0x1234);
    QTest::newRow("zero") << false << RegKey(0);
    QTest::newRow("root of another kind") << false << RegKey(0x80000000u);
}

void TestRegistryStore::badHandles()
{
    QFETCH(bool, closedHandle);
    QFETCH(RegKey, handle);

    RegKey created = 0;
    QCOMPARE(m_store->CreateKey(HKEY_CURRENT_USER_ROOT, "Software", &created), kErrorSuccess);
    if (closedHandle) {
        handle = created;
        QCOMPARE(m_store->CloseKey(handle), kErrorSuccess);
    }

    RegKey result = 0;
    std::uint32_t size = 0;
    QCOMPARE(m_store->OpenKey(handle, "", kKeyRead, &result), kErrorInvalidHandle);
    QCOMPARE(m_store->CreateKey(handle, "Child", &result), kErrorInvalidHandle);
    QCOMPARE(m_store->QueryValue(handle, "", nullptr, nullptr, &size), kErrorInvalidHandle);
    QCOMPARE(m_store->SetValue(handle, "Name", kRegSz, Bytes("x"), 1), kErrorInvalidHandle);
    QCOMPARE(m_store->CloseKey(handle), kErrorInvalidHandle);

    RawDatabase raw(m_storePath);
    QCOMPARE(raw.scalar("SELECT count(*) FROM registry_value"), QStringLiteral("0"));
    QCOMPARE(raw.rows("SELECT path FROM registry_key"), QStringList("Software"));
}

void TestRegistryStore::closingRootsSucceeds()
{
    QCOMPARE(m_store->CloseKey(HKEY_CURRENT_USER_ROOT), kErrorSuccess);
    QCOMPARE(m_store->CloseKey(HKEY_LOCAL_MACHINE_ROOT), kErrorSuccess);
    // ...and they stay usable.
    QCOMPARE(m_store->SetValue(HKEY_CURRENT_USER_ROOT, "AtRoot", kRegSz, Bytes("r"), 1), kErrorSuccess);
    long status = -1;
    QCOMPARE(Query(*m_store, HKEY_CURRENT_USER_ROOT, "atroot", nullptr, &status), QByteArray("r"));
    QCOMPARE(status, kErrorSuccess);
}

void TestRegistryStore::twoProcessesWriteAtOnce()
{
    constexpr int kWriters = 2;
    constexpr int kValuesEach = 500;
    const std::string path = m_storePath.toStdString();

    // Both writers wait on this pipe, so that they also race to create the file.
    int startGate[2];
    QCOMPARE(pipe(startGate), 0);
    pid_t writers[kWriters];
    for (int writer = 0; writer < kWriters; ++writer) {
        writers[writer] = fork();
        QVERIFY(writers[writer] >= 0);
        if (writers[writer] == 0) {
            close(startGate[1]);
            char ignored;
            (void)!read(startGate[0], &ignored, 1);
            int failures = 0;
            {
                RegistryStore store(path);
                for (int i = 0; i < kValuesEach; ++i) {
                    const std::string keyPath = "Software\\Vellory\\Race\\Writer" + std::to_string(writer) + "\\Group"
                        + std::to_string(i % 10);
                    const std::string data = std::to_string(writer) + ":" + std::to_string(i);
                    RegKey key = 0;
                    failures += store.CreateKey(HKEY_CURRENT_USER_ROOT, keyPath, &key) != kErrorSuccess;
                    failures += store.SetValue(key, "Value" + std::to_string(i), kRegSz,
                                    reinterpret_cast<const std::uint8_t *>(data.data()),
                                    static_cast<std::uint32_t>(data.size()))
                        != kErrorSuccess;
                    store.CloseKey(key);
                }
            }
            _exit(failures == 0 ? 0 : 1);
        }
    }
    close(startGate[0]);
    close(startGate[1]);
    for (pid_t writer : writers) {
        int status = 0;
        QCOMPARE(waitpid(writer, &status, 0), writer);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }

    RawDatabase raw(m_storePath);
    QCOMPARE(raw.scalar("PRAGMA integrity_check"), QStringLiteral("ok"));
    QCOMPARE(raw.scalar("SELECT count(*) FROM registry_value"), QString::number(kWriters * kValuesEach));
    QCOMPARE(raw.scalar("SELECT count(*) FROM registry_key"), QString::number(3 + kWriters * 11));
    for (int writer = 0; writer < kWriters; ++writer) {
        for (int i = 0; i < kValuesEach; ++i) {
            RegKey key = 0;
            const std::string keyPath
                = "Software\\Vellory\\Race\\Writer" + std::to_string(writer) + "\\Group" + std::to_string(i % 10);
            QCOMPARE(m_store->OpenKey(HKEY_CURRENT_USER_ROOT, keyPath, kKeyRead, &key), kErrorSuccess);
            long status = -1;
            QCOMPARE(Query(*m_store, key, "Value" + std::to_string(i), nullptr, &status),
                QByteArray::number(writer) + ':' + QByteArray::number(i));
            QCOMPARE(m_store->CloseKey(key), kErrorSuccess);
        }
    }
}

void TestRegistryStore::damagedStoreIsLeftAlone_data()
{
    QTest::addColumn<QByteArray>("content");

    std::mt19937 random(20240601);
    QByteArray noise;
    for (int i = 0; i < 8192; ++i)
        noise.append(static_cast<char>(random() & 0xFF));

    QTest::newRow("text file") << QByteArray("[Settings]\nWallpaper=C:\\pic.bmp\n");
    QTest::newRow("random bytes") << noise;
    QTest::newRow("zero bytes") << QByteArray(4096, '\0');

    // Databases that SQLite opens, but that are not a store of ours or not whole.
    const QByteArray values = ManyValues();
    QTest::newRow("last page damaged") << WithDamagedPage(values, 0);
    QTest::newRow("page 3 damaged") << WithDamagedPage(values, 3);
    QTest::newRow("our table names, other columns")
        << DatabaseBytes("CREATE TABLE registry_key (root, path);"
                         "CREATE TABLE registry_value (root, path, name, value);"
                         "INSERT INTO registry_key VALUES (2147483649, 'Software');");
    QTest::newRow("a column more") << DatabaseBytes(
        "CREATE TABLE registry_key (root INTEGER NOT NULL, path TEXT NOT NULL COLLATE NOCASE, "
        "PRIMARY KEY (root, path));"
        "CREATE TABLE registry_value (root INTEGER NOT NULL, path TEXT NOT NULL COLLATE NOCASE, "
        "name TEXT NOT NULL COLLATE NOCASE, type INTEGER NOT NULL, data BLOB NOT NULL, "
        "changed INTEGER, PRIMARY KEY (root, path, name));");
    QTest::newRow("key in another order")
        << DatabaseBytes("CREATE TABLE registry_key (root INTEGER NOT NULL, path TEXT NOT NULL COLLATE NOCASE, "
                         "PRIMARY KEY (path, root));"
                         "CREATE TABLE registry_value (root INTEGER NOT NULL, path TEXT NOT NULL COLLATE NOCASE, "
                         "name TEXT NOT NULL COLLATE NOCASE, type INTEGER NOT NULL, data BLOB NOT NULL, "
                         "PRIMARY KEY (root, path, name));");
    QTest::newRow("names compared by case")
        << DatabaseBytes("CREATE TABLE registry_key (root INTEGER NOT NULL, path TEXT NOT NULL, "
                         "PRIMARY KEY (root, path));"
                         "CREATE TABLE registry_value (root INTEGER NOT NULL, path TEXT NOT NULL, "
                         "name TEXT NOT NULL, type INTEGER NOT NULL, data BLOB NOT NULL, "
                         "PRIMARY KEY (root, path, name));");
    QTest::newRow("column compared by case, key not")
        << DatabaseBytes("CREATE TABLE registry_key (root INTEGER NOT NULL, path TEXT NOT NULL COLLATE NOCASE, "
                         "PRIMARY KEY (root, path));"
                         "CREATE TABLE registry_value (root INTEGER NOT NULL, path TEXT NOT NULL COLLATE NOCASE, "
                         "name TEXT NOT NULL, type INTEGER NOT NULL, data BLOB NOT NULL, "
                         "PRIMARY KEY (root, path, name COLLATE NOCASE));");
    QTest::newRow("key compared by case")
        << DatabaseBytes("CREATE TABLE registry_key (root INTEGER NOT NULL, path TEXT NOT NULL COLLATE NOCASE, "
                         "PRIMARY KEY (root, path COLLATE BINARY));"
                         "CREATE TABLE registry_value (root INTEGER NOT NULL, path TEXT NOT NULL COLLATE NOCASE, "
                         "name TEXT NOT NULL COLLATE NOCASE, type INTEGER NOT NULL, data BLOB NOT NULL, "
                         "PRIMARY KEY (root, path, name));");
    QTest::newRow("another table") << DatabaseBytes(QByteArray(kSchema) + "CREATE TABLE notes (text);");
    QTest::newRow("a trigger") << DatabaseBytes(QByteArray(kSchema)
        + "CREATE TRIGGER tidy AFTER INSERT ON registry_value BEGIN DELETE FROM registry_key; END;");
}

void TestRegistryStore::damagedStoreIsLeftAlone()
{
    QFETCH(QByteArray, content);

    QVERIFY(QDir().mkpath(QFileInfo(m_storePath).path()));
    {
        QFile file(m_storePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }

    RegKey key = 0;
    std::uint32_t size = 16;
    std::uint8_t buffer[16] = {};
    QCOMPARE(m_store->OpenKey(HKEY_CURRENT_USER_ROOT, "Software", kKeyRead, &key), kErrorBadDatabase);
    QCOMPARE(m_store->QueryValue(HKEY_CURRENT_USER_ROOT, "Name", nullptr, buffer, &size), kErrorBadDatabase);
    QCOMPARE(m_store->CreateKey(HKEY_CURRENT_USER_ROOT, "Software", &key), kErrorBadDatabase);
    QCOMPARE(m_store->SetValue(HKEY_CURRENT_USER_ROOT, "Name", kRegSz, Bytes("x"), 1), kErrorBadDatabase);
    m_store.reset();

    QCOMPARE(FileBytes(m_storePath), content);
    QCOMPARE(QDir(QFileInfo(m_storePath).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList(QStringLiteral("registry.sqlite3")));
}

void TestRegistryStore::storesOfOtherMakingAreUsed_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("userVersion");  // kept: the file was written to, not made anew

    QTest::newRow("empty file") << QByteArray("") << "0";
    QTest::newRow("database without tables") << DatabaseBytes("PRAGMA user_version = 7;") << "7";
    QTest::newRow("typed in lower case") << DatabaseBytes(
        "PRAGMA user_version = 7;"
        "create table if not exists registry_key (root integer not null, "
        "path text not null collate nocase, primary key (root, path));"
        "create table if not exists registry_value (root integer not null, "
        "path text not null collate nocase, name text not null collate nocase, "
        "type integer not null, data blob not null, primary key (root, path, name));")
                                         << "7";
    QTest::newRow("key table only") << DatabaseBytes(
        "PRAGMA user_version = 7;"
        "CREATE TABLE registry_key (root INTEGER NOT NULL, path TEXT NOT NULL COLLATE NOCASE, "
        "PRIMARY KEY (root, path));")
                                    << "7";
    QTest::newRow("with statistics") << DatabaseBytes("PRAGMA user_version = 7;" + QByteArray(kSchema) + OneValue("old")
        + "ANALYZE;") << "7";
}

void TestRegistryStore::storesOfOtherMakingAreUsed()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, userVersion);
    QVERIFY(QDir().mkpath(QFileInfo(m_storePath).path()));
    QVERIFY(PutFile(m_storePath, content));

    QCOMPARE(WriteName(*m_store, "Software\\Vellory", "new"), kErrorSuccess);
    m_store.reset();

    QCOMPARE(ReadName(m_storePath, "Software\\Vellory"), QStringLiteral("0 new"));
    RawDatabase raw(m_storePath);
    QCOMPARE(raw.scalar("PRAGMA quick_check"), QStringLiteral("ok"));
    QCOMPARE(raw.scalar("PRAGMA user_version"), userVersion);
    QCOMPARE(raw.rows("SELECT name FROM sqlite_master WHERE name LIKE 'registry%' ORDER BY name"),
        QStringList({"registry_key", "registry_value"}));
}

void TestRegistryStore::fileReplacedWhileRunning_data()
{
    QTest::addColumn<QString>("change");  // "file", "folder": deleted; "replace": by content
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("readBefore");  // Name through a handle opened before the change
    QTest::addColumn<long>("writeStatus");    // of a new key and value after it

    QTest::newRow("file deleted") << "file" << QByteArray() << "2" << 0L;
    QTest::newRow("folder deleted") << "folder" << QByteArray() << "2" << 0L;
    QTest::newRow("replaced by another store")
        << "replace" << DatabaseBytes(QByteArray(kSchema) + OneValue("other")) << "0 other" << 0L;
    QTest::newRow("replaced by garbage") << "replace" << QByteArray("[Settings]\nName=other\n") << "1009" << 1009L;
}

void TestRegistryStore::fileReplacedWhileRunning()
{
    QFETCH(QString, change);
    QFETCH(QByteArray, content);
    QFETCH(QString, readBefore);
    QFETCH(long, writeStatus);

    QCOMPARE(WriteName(*m_store, "Software\\Vellory", "before"), kErrorSuccess);
    RegKey key = 0;
    QCOMPARE(m_store->OpenKey(HKEY_CURRENT_USER_ROOT, "Software\\Vellory", kKeyRead, &key), kErrorSuccess);

    if (change == QLatin1String("file"))
        QVERIFY(QFile::remove(m_storePath));
    else if (change == QLatin1String("folder"))
        QVERIFY(QDir(QFileInfo(m_storePath).path()).removeRecursively());
    else
        QVERIFY(ReplaceFile(m_storePath, content));

    long status = -1;
    const QByteArray value = Query(*m_store, key, "Name", nullptr, &status);
    QCOMPARE(StatusAndValue(status, value), readBefore);
    QCOMPARE(WriteName(*m_store, "Software\\After", "after"), writeStatus);
    m_store.reset();

    if (writeStatus == kErrorSuccess) {
        QCOMPARE(ReadName(m_storePath, "Software\\After"), QStringLiteral("0 after"));
        QCOMPARE(ReadName(m_storePath, "Software\\Vellory"), readBefore);
    } else {
        QCOMPARE(FileBytes(m_storePath), content);
    }
}

void TestRegistryStore::tablesChangedWhileRunning_data()
{
    QTest::addColumn<QByteArray>("change");  // made by another program, in the same file
    // The key is set after the change: by a call of its own ("none"), or through a handle got
    // before the change by OpenKey ("opened") or CreateKey ("created"), which has not looked at
    // the key yet: CreateKey of a key the store already made reads nothing.
    QTest::addColumn<QString>("handle");
    QTest::addColumn<long>("writeStatus");
    QTest::addColumn<long>("closeStatus");

    const QByteArray otherTable("CREATE TABLE notes (text)");
    const QByteArray moreColumns("ALTER TABLE registry_value ADD COLUMN changed INTEGER");
    const QByteArray dropped("DROP TABLE registry_value; DROP TABLE registry_key");
    // clang-format off
    QTest::newRow("another table") << otherTable << "none" << 1009L << 0L;
    QTest::newRow("a column more") << moreColumns << "none" << 1009L << 0L;
    QTest::newRow("tables dropped") << dropped << "none" << 0L << 0L;
    // A statement compiled again for the changed tables by itself would fire the trigger.
    QTest::newRow("a trigger") << QByteArray(kTidyTrigger) << "none" << 1009L << 0L;
    QTest::newRow("another table, key opened") << otherTable << "opened" << 1009L << 0L;
    QTest::newRow("a column more, key opened") << moreColumns << "opened" << 1009L << 0L;
    // A key deleted while open takes no new values.
    QTest::newRow("tables dropped, key opened") << dropped << "opened" << 2L << 0L;
    QTest::newRow("a trigger, key opened") << QByteArray(kTidyTrigger) << "opened" << 1009L << 0L;
    // The handle makes its key at its first use, as CreateKey would have: where it cannot,
    // neither the write nor the close succeeds.
    QTest::newRow("another table, key created") << otherTable << "created" << 1009L << 1009L;
    QTest::newRow("a column more, key created") << moreColumns << "created" << 1009L << 1009L;
    QTest::newRow("tables dropped, key created") << dropped << "created" << 0L << 0L;
    QTest::newRow("a trigger, key created") << QByteArray(kTidyTrigger) << "created" << 1009L << 1009L;
    // clang-format on
}

void TestRegistryStore::tablesChangedWhileRunning()
{
    QFETCH(QByteArray, change);
    QFETCH(QString, handle);
    QFETCH(long, writeStatus);
    QFETCH(long, closeStatus);

    QCOMPARE(WriteName(*m_store, "Software\\Vellory", "before"), kErrorSuccess);
    RegKey key = 0;
    if (handle == QLatin1String("opened"))
        QCOMPARE(m_store->OpenKey(HKEY_CURRENT_USER_ROOT, "Software\\Vellory", kKeyAllButDelete, &key), kErrorSuccess);
    else if (handle == QLatin1String("created"))
        QCOMPARE(m_store->CreateKey(HKEY_CURRENT_USER_ROOT, "Software\\Vellory", &key), kErrorSuccess);
    {
        RawDatabase other(m_storePath);
        QCOMPARE(other.exec(change.constData()), SQLITE_OK);
    }
    const QByteArray changed = FileBytes(m_storePath);

    if (key) {
        QCOMPARE(m_store->SetValue(key, "Name", kRegSz, Bytes("after"), 5), writeStatus);
        QCOMPARE(m_store->CloseKey(key), closeStatus);
    } else {
        QCOMPARE(WriteName(*m_store, "Software\\Vellory", "after"), writeStatus);
    }
    m_store.reset();
    if (writeStatus == kErrorSuccess)
        QCOMPARE(ReadName(m_storePath, "Software\\Vellory"), QStringLiteral("0 after"));
    else
        QCOMPARE(FileBytes(m_storePath), changed);
}

void TestRegistryStore::createPutsBackMissingParents()
{
    // Another program removed the row of a parent; creating the key again puts it back.
    QCOMPARE(WriteName(*m_store, "Software\\Vellory\\Links", "before"), kErrorSuccess);
    {
        RawDatabase other(m_storePath);
        QCOMPARE(other.exec("DELETE FROM registry_key WHERE path = 'Software\\Vellory'"), SQLITE_OK);
    }
    QCOMPARE(WriteName(*m_store, "Software\\Vellory\\Links", "after"), kErrorSuccess);

    RawDatabase raw(m_storePath);
    QCOMPARE(raw.rows("SELECT path FROM registry_key ORDER BY path"),
        QStringList({"Software", "Software\\Vellory", "Software\\Vellory\\Links"}));
}

void TestRegistryStore::createdKeyRemovedBeforeUse_data()
{
    // CreateKey of a key the store made before reads nothing; another program then removes the
    // key (or the whole file) before the handle's first use, which must still find the key
    // there, parents and all, as if CreateKey had looked.
    QTest::addColumn<QString>("removal");
    QTest::addColumn<QString>("use");
    QTest::addColumn<long>("useStatus");
    QTest::addColumn<QString>("value");  // of Name afterwards, as ReadName gives it

    const char *const removals[] = {"key rows", "file"};
    for (const char *removal : removals) {
        const QString where = QString::fromLatin1(removal);
        QTest::addRow("%s removed, value set", removal) << where << "set" << 0L << "0 after";
        QTest::addRow("%s removed, value read", removal) << where << "read" << 2L << "2";
        QTest::addRow("%s removed, key opened below", removal) << where << "open" << 0L << "2";
        QTest::addRow("%s removed, closed unused", removal) << where << "close" << 0L << "2";
    }
    // Only a parent's row: the key and its value are still there.
    // clang-format off
    QTest::newRow("parent row removed, value set")     << "parent row" << "set"   << 0L << "0 after";
    QTest::newRow("parent row removed, value read")    << "parent row" << "read"  << 0L << "0 before";
    QTest::newRow("parent row removed, closed unused") << "parent row" << "close" << 0L << "0 before";
    // clang-format on
}

void TestRegistryStore::createdKeyRemovedBeforeUse()
{
    QFETCH(QString, removal);
    QFETCH(QString, use);
    QFETCH(long, useStatus);
    QFETCH(QString, value);

    QCOMPARE(WriteName(*m_store, "Software\\Vellory\\Links", "before"), kErrorSuccess);
    RegKey key = 0;
    QCOMPARE(m_store->CreateKey(HKEY_CURRENT_USER_ROOT, "Software\\Vellory\\Links", &key), kErrorSuccess);
    if (removal == QLatin1String("file")) {
        QVERIFY(QFile::remove(m_storePath));
    } else if (removal == QLatin1String("parent row")) {
        RawDatabase other(m_storePath);
        QCOMPARE(other.exec("DELETE FROM registry_key WHERE path = 'Software\\Vellory'"), SQLITE_OK);
    } else {
        RawDatabase other(m_storePath);
        QCOMPARE(
            other.exec("DELETE FROM registry_value; DELETE FROM registry_key WHERE path LIKE 'Software\\Vellory%'"),
            SQLITE_OK);
    }

    long status = -1;
    if (use == QLatin1String("set")) {
        status = m_store->SetValue(key, "Name", kRegSz, Bytes("after"), 5);
    } else if (use == QLatin1String("read")) {
        Query(*m_store, key, "Name", nullptr, &status);
    } else if (use == QLatin1String("open")) {
        RegKey same = 0;
        status = m_store->OpenKey(key, "", kKeyRead, &same);
        QCOMPARE(m_store->CloseKey(same), kErrorSuccess);
    }
    const QStringList keys({"Software", "Software\\Vellory", "Software\\Vellory\\Links"});
    if (use != QLatin1String("close")) {
        QCOMPARE(status, useStatus);
        // Made by the use itself, not only by the close.
        QCOMPARE(RawDatabase(m_storePath).rows("SELECT path FROM registry_key ORDER BY path"), keys);
    }
    QCOMPARE(m_store->CloseKey(key), kErrorSuccess);
    m_store.reset();

    QCOMPARE(RawDatabase(m_storePath).rows("SELECT path FROM registry_key ORDER BY path"), keys);
    QCOMPARE(ReadName(m_storePath, "Software\\Vellory\\Links"), value);
}

void TestRegistryStore::walStoreTurnsToRollbackJournal()
{
    const QString folder = QFileInfo(m_storePath).path();
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(PutFile(m_storePath, DatabaseBytes(QByteArray(kSchema) + OneValue("old"), "WAL")));
    // As an older version left it: in WAL mode, closed cleanly.
    QCOMPARE(FileBytes(m_storePath).mid(18, 2), QByteArray("\x02\x02", 2));

    RegKey key = 0;
    QCOMPARE(m_store->OpenKey(HKEY_CURRENT_USER_ROOT, "Software\\Vellory", kKeyRead, &key), kErrorSuccess);
    long status = -1;
    QCOMPARE(Query(*m_store, key, "Name", nullptr, &status), QByteArray("old"));

    // An older copy of the program still running keeps the file open: the journal stays as it
    // is for now, and the write neither fails nor waits for it.
    {
        RawDatabase other(m_storePath);
        QCOMPARE(other.scalar("SELECT count(*) FROM registry_value"), QStringLiteral("1"));
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(m_store->SetValue(key, "Name", kRegSz, Bytes("shared"), 6), kErrorSuccess);
        QVERIFY2(timer.elapsed() < 500, qPrintable(QString::number(timer.elapsed()) + " ms"));
        QCOMPARE(other.scalar("SELECT CAST(data AS TEXT) FROM registry_value"), QStringLiteral("shared"));
    }

    QCOMPARE(m_store->SetValue(key, "Name", kRegSz, Bytes("new"), 3), kErrorSuccess);
    m_store.reset();
    QCOMPARE(FileBytes(m_storePath).mid(18, 2), QByteArray("\x01\x01", 2));
    QCOMPARE(FolderEntries(folder), QStringLiteral("registry.sqlite3"));
    QCOMPARE(ReadName(m_storePath, "Software\\Vellory"), QStringLiteral("0 new"));
}

void TestRegistryStore::readOnlyStorage_data()
{
    QTest::addColumn<QByteArray>("content");  // null: written by the store itself
    QTest::addColumn<bool>("killedWriter");   // then a writer is killed in the middle of a write
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("written by the store")
        << QByteArray() << false
        << QStringList({"first write: 0", "read: 0 before", "write: 5", "write at root: 5", "file unchanged",
               "files: registry.sqlite3", "read-write again: 0 before", "write: 0"});
    QTest::newRow("WAL, as an older version left it")
        << DatabaseBytes(QByteArray(kSchema) + OneValue("before"), "WAL") << false
        << QStringList({"read: 1016", "write: 1016", "write at root: 1016", "file unchanged", "files: registry.sqlite3",
               "read-write again: 0 before", "write: 0"});
    // The journal cannot be rolled back there, and the file alone is half written: it is
    // refused as any store is that cannot be read, until the storage can be written again.
    QTest::newRow("left by a writer killed mid-write")
        << QByteArray() << true
        << QStringList({"first write: 0", "killed writer: journal left", "read: 1016", "write: 1016",
               "write at root: 1016", "file unchanged", "files: registry.sqlite3 registry.sqlite3-journal",
               "read-write again: 0 before", "write: 0"});
}

void TestRegistryStore::readOnlyStorage()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, killedWriter);
    QFETCH(QStringList, expected);

    const QString media = m_dir->filePath(QStringLiteral("media"));
    QVERIFY(QDir().mkpath(media));
    const QString folder = media + QStringLiteral("/vellory");
    const QString path = folder + QStringLiteral("/registry.sqlite3");

    QString skipped;
    const QStringList lines = RunInChild(
        ChildSetting::PrivateMounts,
        [&](const Report &report) {
            const QByteArray where = QFile::encodeName(media);
            if (mount("tmpfs", where.constData(), "tmpfs", 0, "size=1m,mode=0700") != 0)
                return report(QStringLiteral("mount: ") + QString::fromUtf8(std::strerror(errno)));
            QDir().mkpath(folder);
            if (content.isNull()) {
                RegistryStore store(path.toStdString());
                report(QStringLiteral("first write: %1").arg(WriteName(store, "Software\\Vellory", "before")));
            } else {
                PutFile(path, content);
            }
            if (killedWriter)
                report(QStringLiteral("killed writer: ") + KillWriterMidWrite(path));
            if (mount(nullptr, where.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                return report(QStringLiteral("remount: ") + QString::fromUtf8(std::strerror(errno)));
            const QByteArray before = FileBytes(path);
            RegistryStore store(path.toStdString());
            report(QStringLiteral("read: ") + ReadName(store, "Software\\Vellory"));
            report(QStringLiteral("write: %1").arg(WriteName(store, "Software\\Vellory", "after")));
            report(QStringLiteral("write at root: %1")
                       .arg(store.SetValue(HKEY_CURRENT_USER_ROOT, "Name", kRegSz, Bytes("after"), 5)));
            report(FileBytes(path) == before ? QStringLiteral("file unchanged") : QStringLiteral("file changed"));
            report(QStringLiteral("files: ") + FolderEntries(folder));

            // The same copy of the program, once the storage can be written again.
            if (mount(nullptr, where.constData(), nullptr, MS_REMOUNT, nullptr) != 0)
                return report(QStringLiteral("remount: ") + QString::fromUtf8(std::strerror(errno)));
            report(QStringLiteral("read-write again: ") + ReadName(store, "Software\\Vellory"));
            report(QStringLiteral("write: %1").arg(WriteName(store, "Software\\Vellory", "after")));
        },
        &skipped);
    if (!skipped.isEmpty())
        QSKIP(qPrintable(skipped));
    QCOMPARE(lines, expected);
}

void TestRegistryStore::fullStorage()
{
    const QString media = m_dir->filePath(QStringLiteral("media"));
    QVERIFY(QDir().mkpath(media));
    const QString folder = media + QStringLiteral("/vellory");
    const QString path = folder + QStringLiteral("/registry.sqlite3");

    QString skipped;
    const QStringList lines = RunInChild(
        ChildSetting::PrivateMounts,
        [&](const Report &report) {
            if (mount("tmpfs", QFile::encodeName(media).constData(), "tmpfs", 0, "size=256k,mode=0700") != 0)
                return report(QStringLiteral("mount: ") + QString::fromUtf8(std::strerror(errno)));
            {
                RegistryStore store(path.toStdString());
                report(QStringLiteral("write: %1").arg(WriteName(store, "Software\\Vellory", "before")));
            }
            FillFileSystem(media);

            // The next run of the program finds the disk full.
            RegistryStore store(path.toStdString());
            RegKey key = 0;
            long status = -1;
            const auto query = [&] {
                const QByteArray value = Query(store, key, "Name", nullptr, &status);
                return StatusAndValue(status, value);
            };
            report(QStringLiteral("open: %1")
                       .arg(store.OpenKey(HKEY_CURRENT_USER_ROOT, "Software\\Vellory", kKeyRead, &key)));
            report(QStringLiteral("query: ") + query());
            report(QStringLiteral("set: %1").arg(store.SetValue(key, "Name", kRegSz, Bytes("after"), 5)));
            const QByteArray large(16384, 'L');
            report(QStringLiteral("set large: %1")
                       .arg(store.SetValue(key, "Large", kRegBinary, Bytes(large), std::uint32_t(large.size()))));
            report(QStringLiteral("query again: ") + query());
            {
                RawDatabase raw(path);
                report(QStringLiteral("check: ") + raw.scalar("PRAGMA integrity_check"));
            }
            report(QStringLiteral("files: ") + FolderEntries(folder));

            QFile::remove(media + QStringLiteral("/filler"));
            report(QStringLiteral("set with room: %1").arg(store.SetValue(key, "Name", kRegSz, Bytes("after"), 5)));
            report(QStringLiteral("query with room: ") + query());
        },
        &skipped);
    if (!skipped.isEmpty())
        QSKIP(qPrintable(skipped));
    QCOMPARE(lines,
        QStringList({"write: 0", "open: 0", "query: 0 before", "set: 1016", "set large: 1016", "query again: 0 before",
            "check: ok", "files: registry.sqlite3", "set with room: 0", "query with room: 0 after"}));
}

void TestRegistryStore::permissionsChangedWhileRunning()
{
    // The child runs as an ordinary user, who needs a way into the test's folder.
    if (geteuid() == 0)
        QCOMPARE(chown(QFile::encodeName(m_dir->path()).constData(), 65534, 65534), 0);
    const QString folder = QFileInfo(m_storePath).path();
    const QByteArray path = QFile::encodeName(m_storePath);

    QString skipped;
    const QStringList lines = RunInChild(
        ChildSetting::UnprivilegedUser,
        [&](const Report &report) {
            {
                RegistryStore store(path.toStdString());
                report(QStringLiteral("first write: %1").arg(WriteName(store, "Software\\Vellory", "first")));
            }
            chmod(path.constData(), 0400);
            {
                RegistryStore store(path.toStdString());
                RegKey key = 0;
                long status = store.OpenKey(HKEY_CURRENT_USER_ROOT, "Software\\Vellory", kKeyRead, &key);
                const QByteArray value = Query(store, key, "Name", nullptr, &status);
                report(QStringLiteral("read while 0400: ") + StatusAndValue(status, value));
                report(QStringLiteral("write while 0400: %1").arg(WriteName(store, "Software\\Vellory", "second")));
                // The user mends the permission while the program runs.
                chmod(path.constData(), 0600);
                report(QStringLiteral("write after 0600: %1").arg(WriteName(store, "Software\\Vellory", "third")));
            }
            report(QStringLiteral("files: ") + FolderEntries(folder));
            report(QStringLiteral("read afresh: ") + ReadName(m_storePath, "Software\\Vellory"));
        },
        &skipped);
    if (!skipped.isEmpty())
        QSKIP(qPrintable(skipped));
    QCOMPARE(lines,
        QStringList({"first write: 0", "read while 0400: 0 first", "write while 0400: 5", "write after 0600: 0",
            "files: registry.sqlite3", "read afresh: 0 third"}));
}

void TestRegistryStore::lockedStoreFailsQuickly_data()
{
    QTest::addColumn<bool>("openedBefore");

    QTest::newRow("store not opened yet") << false;
    QTest::newRow("store already open") << true;
}

void TestRegistryStore::lockedStoreFailsQuickly()
{
    QFETCH(bool, openedBefore);

    // Made with the sqlite3 command, as the README shows, so in its default journal mode.
    QVERIFY(QDir().mkpath(QFileInfo(m_storePath).path()));
    QVERIFY(PutFile(m_storePath,
        DatabaseBytes(QByteArray(kSchema)
            + "INSERT INTO registry_key VALUES (2147483650, 'SOFTWARE'), (2147483650, 'SOFTWARE\\Microsoft'), "
              "(2147483650, 'SOFTWARE\\Microsoft\\Shared Tools'), "
              "(2147483650, 'SOFTWARE\\Microsoft\\Shared Tools\\MSINFO'), "
              "(2147483650, 'SOFTWARE\\Microsoft\\Shared Tools Location');"
              "INSERT INTO registry_value VALUES (2147483650, '', 'Marker', 1, CAST('m' AS BLOB));")));

    // The calls of one click on System Info.
    const auto click = [this] {
        QStringList results;
        RegKey key = 0;
        long status
            = m_store->OpenKey(HKEY_LOCAL_MACHINE_ROOT, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", kKeyRead, &key);
        results << QString::number(status);
        m_store->CloseKey(key);
        const QByteArray value = Query(*m_store, HKEY_LOCAL_MACHINE_ROOT, "Marker", nullptr, &status);
        results << StatusAndValue(status, value);
        status
            = m_store->OpenKey(HKEY_LOCAL_MACHINE_ROOT, "SOFTWARE\\Microsoft\\Shared Tools Location", kKeyRead, &key);
        results << QString::number(status);
        m_store->CloseKey(key);
        return results;
    };
    if (openedBefore)
        QCOMPARE(click(), QStringList({"0", "0 m", "0"}));

    RawDatabase holder(m_storePath);
    QCOMPARE(holder.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(click(), QStringList({"1016", "1016", "1016"}));
    QVERIFY2(timer.elapsed() < 2500, qPrintable(QStringLiteral("the click took %1 ms").arg(timer.elapsed())));

    QCOMPARE(holder.exec("COMMIT"), SQLITE_OK);
    QCOMPARE(click(), QStringList({"0", "0 m", "0"}));
}

void TestRegistryStore::shortLockIsWaitedFor_data()
{
    QTest::addColumn<bool>("write");

    QTest::newRow("lookup") << false;
    QTest::newRow("write") << true;
}

void TestRegistryStore::shortLockIsWaitedFor()
{
    QFETCH(bool, write);

    QVERIFY(QDir().mkpath(QFileInfo(m_storePath).path()));
    QVERIFY(PutFile(m_storePath, DatabaseBytes(QByteArray(kSchema) + OneValue("before"))));

    // Another copy of the program writes for 300 ms.
    const pid_t holder = HoldStoreInChild(
        m_storePath.toStdString(), [](long long lockedAt) { return Now() < lockedAt + 300 * kMillisecond; });
    QVERIFY(holder > 0);

    QElapsedTimer timer;
    timer.start();
    if (write)
        QCOMPARE(WriteName(*m_store, "Software\\Vellory", "after"), kErrorSuccess);
    else
        QCOMPARE(ReadName(m_storePath, "Software\\Vellory"), QStringLiteral("0 before"));
    QVERIFY2(timer.elapsed() >= 200, qPrintable(QStringLiteral("no lock met: %1 ms").arg(timer.elapsed())));
    int status = 0;
    QCOMPARE(waitpid(holder, &status, 0), holder);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    m_store.reset();
    QCOMPARE(
        ReadName(m_storePath, "Software\\Vellory"), write ? QStringLiteral("0 after") : QStringLiteral("0 before"));
}

void TestRegistryStore::twoCopiesAfterALongLock()
{
    QVERIFY(QDir().mkpath(QFileInfo(m_storePath).path()));
    QVERIFY(PutFile(m_storePath, DatabaseBytes(QByteArray(kSchema) + OneValue("before"))));
    SharedWithChildren<Contention> shared;
    QVERIFY(shared.get());
    const std::string path = m_storePath.toStdString();

    // Another program holds the store for 1.5 s, and at least until each copy has given up
    // waiting once, so that both are in the time after a timeout when the lock goes.
    const pid_t holder = HoldStoreInChild(
        path,
        [&shared](long long lockedAt) {
            return (Now() < lockedAt + 1500 * kMillisecond || shared->timedOut < Contention::kWriters)
                && Now() < lockedAt + 20000 * kMillisecond;
        },
        [&shared] { shared->releasedAt = Now(); });
    QVERIFY(holder > 0);

    // Two copies of the program store a value of their own, click after click, until two
    // seconds after the release: past the end of the time that their timeout opened. A click
    // every two milliseconds is far quicker than anyone clicks; writes back to back with no
    // pause at all would leave the other copy too little time to find the lock free between
    // two of them, however long it waited.
    pid_t writers[Contention::kWriters];
    for (int writer = 0; writer < Contention::kWriters; ++writer) {
        writers[writer] = fork();
        QVERIFY(writers[writer] >= 0);
        if (writers[writer] == 0) {
            Contention::Writer &mine = shared->writers[writer];
            RegistryStore store(path);
            const std::string keyPath = "Software\\Vellory\\Writer" + std::to_string(writer);
            const long long giveUp = Now() + 20000 * kMillisecond;
            for (int number = 0;; ++number) {
                const long long released = shared->releasedAt;
                const long long started = Now();
                if ((released && started > released + 2000 * kMillisecond) || started > giveUp)
                    break;
                const bool stored = WriteName(store, keyPath, QByteArray::number(number)) == kErrorSuccess;
                if (stored)
                    mine.lastStored = number;
                if (released) {
                    ++mine.writtenAfter;
                    mine.failedAfter += !stored;
                } else if (!stored && mine.failedBefore++ == 0) {
                    ++shared->timedOut;
                }
                usleep(2000);
            }
            _exit(0);
        }
    }
    for (const pid_t child : writers) {
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    int status = 0;
    QCOMPARE(waitpid(holder, &status, 0), holder);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    QStringList failures;
    RawDatabase raw(m_storePath);
    for (int writer = 0; writer < Contention::kWriters; ++writer) {
        const Contention::Writer &result = shared->writers[writer];
        qInfo("writer %d: %d writes failed while locked, %d of %d failed after the release", writer,
            result.failedBefore.load(), result.failedAfter.load(), result.writtenAfter.load());
        // Else the long lock was never met, or nothing was written after it.
        QVERIFY(result.failedBefore > 0);
        QVERIFY(result.writtenAfter > 0);
        failures << QStringLiteral("writer %1: %2 failed after the release").arg(writer).arg(result.failedAfter);
        const QByteArray select
            = "SELECT CAST(data AS TEXT) FROM registry_value WHERE path = 'Software\\Vellory\\Writer"
            + QByteArray::number(writer) + "'";
        QCOMPARE(raw.scalar(select.constData()), QString::number(result.lastStored));
    }
    QCOMPARE(failures, QStringList({"writer 0: 0 failed after the release", "writer 1: 0 failed after the release"}));
}

// One step of a lock test: at (ms after the first wait ran out, -1: at once) the outside
// program locks or unlocks the store, or the copy writes or reads, expecting a status and a
// wait: "full" (a second at least), "brief" (a quarter of a second, well short of a second)
// or "" (not looked at).
struct LockStep {
    int at;
    QString action;
    long status;
    QString wait;
};
using LockSteps = QVector<LockStep>;
Q_DECLARE_METATYPE(LockStep)

void TestRegistryStore::briefWaitsOnlyAfterATimeout_data()
{
    QTest::addColumn<LockSteps>("steps");

    // The first wait that runs out starts the time.
    // clang-format off
    QTest::newRow("lock kept: 1.5 s of brief waits, then full ones again") << LockSteps({
        {-1, "lock", 0, ""},
        {-1, "write", 1016, "full"},
        {-1, "write", 1016, "brief"},
        {-1, "read", 1016, "brief"},
        {1200, "write", 1016, "brief"},
        {1700, "write", 1016, "full"},
        {-1, "read", 1016, "brief"},
    });
    QTest::newRow("a write that gets through ends the brief waits") << LockSteps({
        {-1, "lock", 0, ""},
        {-1, "write", 1016, "full"},
        {-1, "unlock", 0, ""},
        {-1, "write", 0, ""},
        {-1, "lock", 0, ""},
        {-1, "write", 1016, "full"},
    });
    // A lock for writing leaves reading free: a lookup that gets through says nothing of it.
    QTest::newRow("a lookup that gets through does not end them") << LockSteps({
        {-1, "lock for writes", 0, ""},
        {-1, "write", 1016, "full"},
        {-1, "read", 0, ""},
        {-1, "write", 1016, "brief"},
        {1700, "write", 1016, "full"},
    });
    // clang-format on
}

void TestRegistryStore::briefWaitsOnlyAfterATimeout()
{
    QFETCH(LockSteps, steps);

    QVERIFY(QDir().mkpath(QFileInfo(m_storePath).path()));
    QVERIFY(PutFile(m_storePath, DatabaseBytes(QByteArray(kSchema) + OneValue("before"))));
    // One call each, so that the time starts where the test sees the call end.
    QCOMPARE(m_store->SetValue(HKEY_CURRENT_USER_ROOT, "Name", kRegSz, Bytes("first"), 5), kErrorSuccess);

    RawDatabase holder(m_storePath);
    QElapsedTimer sinceTimeout;
    for (int index = 0; index < steps.size(); ++index) {
        const LockStep &step = steps[index];
        const QString where = QStringLiteral("step %1, %2").arg(index).arg(step.action);
        if (step.at >= 0) {
            QVERIFY2(sinceTimeout.isValid() && sinceTimeout.elapsed() < step.at, qPrintable(where + ": too late"));
            QTest::qSleep(static_cast<int>(step.at - sinceTimeout.elapsed()));
        }
        QElapsedTimer timer;
        timer.start();
        long status = -1;
        if (step.action == QLatin1String("lock"))
            status = holder.exec("BEGIN EXCLUSIVE");
        else if (step.action == QLatin1String("lock for writes"))
            status = holder.exec("BEGIN IMMEDIATE");
        else if (step.action == QLatin1String("unlock"))
            status = holder.exec("COMMIT");
        else if (step.action == QLatin1String("write"))
            status = m_store->SetValue(HKEY_CURRENT_USER_ROOT, "Name", kRegSz, Bytes("step"), 4);
        else if (step.action == QLatin1String("read"))
            Query(*m_store, HKEY_CURRENT_USER_ROOT, "Name", nullptr, &status);
        const qint64 took = timer.elapsed();
        if (!sinceTimeout.isValid() && step.wait == QLatin1String("full"))
            sinceTimeout.start();
        const QString what = where + QStringLiteral(": status %1 after %2 ms").arg(status).arg(took);
        QVERIFY2(status == step.status, qPrintable(what));
        if (step.wait == QLatin1String("full"))
            QVERIFY2(took >= 1000, qPrintable(what));
        else if (step.wait == QLatin1String("brief"))
            QVERIFY2(took >= 250 && took < 900, qPrintable(what));
    }
}

void TestRegistryStore::systemErrorsGiveStatus_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("write");  // else a lookup by a copy that has not opened the store yet
    QTest::addColumn<long>("expected");

    QTest::newRow("open: access denied") << "open" << EACCES << false << 5L;
    QTest::newRow("open: not permitted") << "open" << EPERM << false << 5L;
    QTest::newRow("open: read-only file system") << "open" << EROFS << false << 5L;
    QTest::newRow("open: I/O error") << "open" << EIO << false << 1016L;
    QTest::newRow("read: I/O error") << "read" << EIO << false << 1016L;
    QTest::newRow("journal open: access denied") << "open" << EACCES << true << 5L;
    QTest::newRow("journal open: I/O error") << "open" << EIO << true << 1016L;
    QTest::newRow("write: I/O error") << "write" << EIO << true << 1016L;
}

void TestRegistryStore::systemErrorsGiveStatus()
{
    QFETCH(QString, call);
    QFETCH(int, error);
    QFETCH(bool, write);
    QFETCH(long, expected);

    QCOMPARE(WriteName(*m_store, "Software\\Vellory", "before"), kErrorSuccess);
    RegistryStore reader(m_storePath.toStdString());
    const auto attempt = [&]() -> long {
        if (write)
            return m_store->SetValue(HKEY_CURRENT_USER_ROOT, "Name", kRegSz, Bytes("after"), 5);
        RegKey key = 0;
        const long status = reader.OpenKey(HKEY_CURRENT_USER_ROOT, "Software\\Vellory", kKeyRead, &key);
        reader.CloseKey(key);
        return status;
    };
    {
        FailingSystemCall failing(call, error);
        QVERIFY(failing.replacedAny());
        QCOMPARE(attempt(), expected);
    }
    // With the real calls back, the same store works again.
    QCOMPARE(attempt(), kErrorSuccess);
    m_store.reset();
    RawDatabase raw(m_storePath);
    QCOMPARE(raw.scalar("PRAGMA integrity_check"), QStringLiteral("ok"));
    QCOMPARE(raw.rows("SELECT path, CAST(data AS TEXT) FROM registry_value ORDER BY path"),
        write ? QStringList({"|after", "Software\\Vellory|before"}) : QStringList("Software\\Vellory|before"));
}

QTEST_GUILESS_MAIN(TestRegistryStore)
#include "test_registry_store.moc"
