#include "platform/linux/StoreConnection.h"

#include "platform/DesktopPlatform.h"
#include "platform/linux/Folders.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vellory {

namespace {

// Two copies of the program may write at once; a writer waits this long for the other. Their
// writes take milliseconds, so a longer wait means a lock held on purpose, and the windows
// should not freeze for it.
constexpr auto kLockWait = std::chrono::milliseconds(1000);
// After a wait has run out, how long calls wait only kShortLockWait: the lock is most likely
// still held, and each call of a click would otherwise wait its full second.
constexpr auto kShortWaitAfterTimeout = std::chrono::milliseconds(1500);
// Long enough for another copy's write, which takes milliseconds even on slow storage, so that
// a click is not lost to it once the long lock has gone; short enough that a click meeting a
// lock that is still held is hardly held up by it.
constexpr auto kShortLockWait = std::chrono::milliseconds(250);

long StatusForErrno(int error)
{
    if (error == EACCES || error == EPERM || error == EROFS)
        return kErrorAccessDenied;
    return kErrorRegistryIo;
}

long StatusForSqlite(sqlite3 *db, int result)
{
    switch (result & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
        return kErrorSuccess;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:  // a database of another shape, say a table without our columns
        return kErrorBadDatabase;
    case SQLITE_READONLY:
        switch (db ? sqlite3_extended_errcode(db) : result) {
        case SQLITE_READONLY_ROLLBACK:  // the journal of a killed write, which only a writer can roll back
        case SQLITE_READONLY_RECOVERY:  // the same for a store in WAL mode
        case SQLITE_READONLY_CANTINIT:
        case SQLITE_READONLY_CANTLOCK:
            // Not a write refused but a store that cannot be read: the file alone would show
            // what a write left half done.
            return kErrorRegistryIo;
        default:
            return kErrorAccessDenied;
        }
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return kErrorAccessDenied;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        // SQLite keeps the errno of these two only; for any other result it is stale.
        return db ? StatusForErrno(sqlite3_system_errno(db)) : kErrorRegistryIo;
    default:  // a lock that outlasted the wait, a full disk, no memory
        return kErrorRegistryIo;
    }
}

// SQLite's own busy timeout sleeps ever longer between tries, up to 100 ms, and so keeps
// missing the moment between two writes of another copy of the program that writes again
// straight away: with a one-second wait, two such writers of 500 values each lost writes in
// one run of seven, and still in most runs when trying every millisecond. Trying every tenth
// of a millisecond finds the lock free. context: the StoreConnection::LockWait of the connection.
int WaitForLock(void *context, int tries)
{
    auto &wait = *static_cast<StoreConnection::LockWait *>(context);
    const auto now = std::chrono::steady_clock::now();
    if (tries == 0)
        wait.started = now;
    else if (now - wait.started >= wait.longest)
        return 0;
    usleep(100);
    return 1;
}

// Makes the store's file before SQLite opens it, so that it is the owner's alone from its
// first moment whatever the umask. SQLite gives its -wal and -shm files the mode of this one.
int MakeStoreFile(const std::string &path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        // The configuration folders are the owner's alone.
        std::string failedPart;
        if (const int error = CreateFolders(path.substr(0, slash), 0700, failedPart))
            return error;
    }
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return errno == EEXIST ? 0 : errno;  // another copy of the program was quicker: fine
    int error = fchmod(fd, 0600) == 0 ? 0 : errno;
    close(fd);
    return error;
}

}  // namespace

StoreConnection::StoreConnection(std::string path, std::function<void()> forget)
    : m_path(std::move(path))
    , m_forget(std::move(forget))
{
}

StoreConnection::~StoreConnection()
{
    // The owner is going too: there is nobody left to tell.
    FinalizeAndClose();
}

KeptStatement StoreConnection::Prepared(StoreQuery query)
{
    sqlite3_stmt *&slot = m_kept[static_cast<std::size_t>(query)];
    int prepared = SQLITE_OK;
    if (IsSchemaBound(query))
        prepared = slot ? SQLITE_OK : SQLITE_MISUSE;  // made by PrepareSchemaBoundStatements only
    else if (!slot)
        prepared = sqlite3_prepare_v2(m_db, StoreQueryText(query), -1, &slot, nullptr);
    return {&slot, prepared};
}

void StoreConnection::PrepareSchemaBoundStatements()
{
    // Each runs in a transaction of its own, without the explicit one and the schema check of
    // the full call. They are prepared through the legacy interface, which never compiles a
    // statement again by itself: should the schema change (another program's doing), the
    // statement fails with SQLITE_SCHEMA before it reads or writes anything, instead of
    // running on tables that nobody has checked. So they are made only here, with the schema
    // just found to be ours.
    for (std::size_t index = static_cast<std::size_t>(kFirstSchemaBoundQuery); index < kStoreQueryCount; ++index) {
        sqlite3_stmt *&slot = m_kept[index];
        if (!slot
            && sqlite3_prepare(m_db, StoreQueryText(static_cast<StoreQuery>(index)), -1, &slot, nullptr) != SQLITE_OK)
            slot = nullptr;
    }
}

int StoreConnection::StepSchemaBound(StoreQuery query, sqlite3_stmt *statement)
{
    int result = sqlite3_step(statement);
    if (result == SQLITE_ROW || result == SQLITE_DONE || IsBusy(result))
        return result;
    // The legacy interface tells only SQLITE_ERROR; the reset gives the real reason. Whatever
    // it is (SQLITE_SCHEMA above all), the statement goes and the full call finds out.
    result = sqlite3_reset(statement);
    sqlite3_finalize(statement);
    m_kept[static_cast<std::size_t>(query)] = nullptr;
    return result == SQLITE_OK ? SQLITE_ERROR : result;
}

int StoreConnection::Run(StoreQuery query)
{
    SqliteStatement statement(Prepared(query));
    return statement.run();
}

void StoreConnection::FinalizeAndClose()
{
    for (sqlite3_stmt *&kept : m_kept) {
        sqlite3_finalize(kept);
        kept = nullptr;
    }
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_tablesReady = false;
    m_rollbackJournal = false;
}

void StoreConnection::CloseDatabase()
{
    FinalizeAndClose();
    if (m_forget)
        m_forget();
}

long StoreConnection::Connect(bool forWrite)
{
    m_shortWaitThisCall = std::chrono::steady_clock::now() < m_shortWaitUntil;

    // The file may have been deleted or replaced since the last call: a connection to the
    // old one would read what is gone and write where nobody looks.
    struct stat info { };
    if (stat(m_path.c_str(), &info) != 0) {
        const int error = errno;
        CloseDatabase();
        if (error != ENOENT)
            return StatusForErrno(error);
        // Reading never brings the store into being: a missing file is an empty registry.
        if (!forWrite)
            return kErrorFileNotFound;
        if (const int made = MakeStoreFile(m_path))
            return StatusForErrno(made);
        if (stat(m_path.c_str(), &info) != 0)
            return StatusForErrno(errno);
    } else if (m_db && (info.st_dev != m_device || info.st_ino != m_inode)) {
        CloseDatabase();
    }

    if (!m_db) {
        // Should the file change between the stat and the open, the next call sees another
        // file than this one and opens again.
        if (const long status = OpenDatabase(forWrite))
            return status;
        m_device = info.st_dev;
        m_inode = info.st_ino;
    }
    WaitForLocks(true);
    return kErrorSuccess;
}

bool StoreConnection::CanSkipSchemaCheck() const
{
    return m_tablesReady && m_rollbackJournal && sqlite3_db_readonly(m_db, "main") == 0;
}

void StoreConnection::WaitForLocks(bool wait)
{
    m_lockWait.longest = m_shortWaitThisCall ? kShortLockWait : kLockWait;
    if (wait)
        sqlite3_busy_handler(m_db, WaitForLock, &m_lockWait);
    else
        sqlite3_busy_handler(m_db, nullptr, nullptr);
}

long StoreConnection::OpenDatabase(bool forWrite)
{
    // Never SQLITE_OPEN_CREATE: whatever is at the path must already be there. Where the file
    // cannot be written, SQLite opens it for reading only.
    sqlite3 *db = nullptr;
    const int result = sqlite3_open_v2(m_path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (result != SQLITE_OK) {
        long status = StatusForSqlite(db, result);
        if ((result & 0xff) == SQLITE_CANTOPEN && !forWrite && db && sqlite3_system_errno(db) == ENOENT)
            status = kErrorFileNotFound;  // deleted just now
        sqlite3_close_v2(db);
        return status;
    }
    m_db = db;
    WaitForLocks(true);
    const long status = CheckStore(true);
    if (status != kErrorSuccess) {
        CloseDatabase();
        return status;
    }
    // The rollback journal's own setting (see UseRollbackJournal): a commit is on the disk
    // when it returns.
    sqlite3_exec(m_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    return kErrorSuccess;
}

// Nothing may be written to a file that is not a store of ours.
long StoreConnection::CheckStore(bool whole)
{
    bool ours = false;
    int tables = 0;
    if (const int result = InspectStore(m_db, whole, &ours, &tables); result != SQLITE_OK)
        return Status(result);
    if (!ours)
        return kErrorBadDatabase;
    SqliteStatement version(Prepared(StoreQuery::kSchemaVersion));
    if (const int result = ReadSchemaVersion(version, &m_schemaVersion); result != SQLITE_OK)
        return Status(result);
    m_tablesReady = tables == 2;
    return kErrorSuccess;
}

// New stores keep a rollback journal, which needs nothing beside the file for reading (WAL
// needs its -shm file, which read-only or full storage cannot give), and a store in WAL mode,
// as older versions left it, goes back to one. The switch needs the file to itself: while
// another program has it open, the write goes ahead as it is, without waiting, and the next
// write tries again.
long StoreConnection::UseRollbackJournal()
{
    WaitForLocks(false);
    SqliteStatement mode(m_db, "PRAGMA journal_mode=DELETE");
    int result = mode.prepared();
    if (result == SQLITE_OK)
        result = mode.step();
    WaitForLocks(true);
    if (result == SQLITE_ROW)
        m_rollbackJournal = SameTextAnyCase(sqlite3_column_text(mode.get(), 0), "delete");
    else if (!IsBusy(result))
        return Failure(result);
    return kErrorSuccess;
}

long StoreConnection::Status(int sqliteResult)
{
    // A call that waited its full time opens the time in which the next calls wait briefly.
    if (IsBusy(sqliteResult) && !m_shortWaitThisCall)
        m_shortWaitUntil = std::chrono::steady_clock::now() + kShortWaitAfterTimeout;
    const long status = StatusForSqlite(m_db, sqliteResult);
    return status == kErrorSuccess ? kErrorRegistryIo : status;
}

long StoreConnection::Failure(int sqliteResult)
{
    const long status = Status(sqliteResult);
    // The file may have been damaged under us: check it afresh on the next call.
    if (status == kErrorBadDatabase)
        CloseDatabase();
    return status;
}

long StoreConnection::ReadFailure(int sqliteResult)
{
    // A database that nobody has written a key to yet is an empty registry.
    if ((sqliteResult & 0xff) == SQLITE_ERROR && !HasStoreTables(m_db))
        return kErrorFileNotFound;
    return Failure(sqliteResult);
}

long StoreConnection::BeginWrite()
{
    if (const long status = Connect(true))
        return status;
    // Opened for reading only, because the file or its storage could not be written then: the
    // user may have put that right since, so look again.
    if (sqlite3_db_readonly(m_db, "main") == 1) {
        CloseDatabase();
        if (const long status = Connect(true))
            return status;
        if (sqlite3_db_readonly(m_db, "main") == 1)
            return kErrorAccessDenied;
    }
    if (!m_rollbackJournal) {
        if (const long status = UseRollbackJournal())
            return status;
    }

    int result = Run(StoreQuery::kBeginWrite);
    long status = result == SQLITE_OK ? kErrorSuccess : Status(result);
    // Another program may have changed the tables since they were checked; with the lock
    // held, nobody can until the commit.
    if (status == kErrorSuccess)
        status = CheckSchemaUnchanged();
    if (status == kErrorSuccess && !m_tablesReady) {
        // Once per connection at most: the tables stay until the schema changes.
        result = sqlite3_exec(m_db, kCreateStoreTables, nullptr, nullptr, nullptr);
        if (result == SQLITE_OK) {
            SqliteStatement version(Prepared(StoreQuery::kSchemaVersion));
            result = ReadSchemaVersion(version, &m_schemaVersion);
        }
        status = result == SQLITE_OK ? kErrorSuccess : Status(result);
        m_tablesReady = status == kErrorSuccess;
    }
    if (status == kErrorSuccess)
        PrepareSchemaBoundStatements();
    if (status != kErrorSuccess)
        return EndWrite(status);
    return kErrorSuccess;
}

long StoreConnection::CheckSchemaUnchanged()
{
    int version = 0;
    {
        // Done with before CheckStore, which runs the same kept statement.
        SqliteStatement read(Prepared(StoreQuery::kSchemaVersion));
        if (const int result = ReadSchemaVersion(read, &version); result != SQLITE_OK)
            return Status(result);
    }
    return version == m_schemaVersion ? kErrorSuccess : CheckStore(false);
}

long StoreConnection::EndWrite(long status)
{
    if (status == kErrorSuccess) {
        const int result = Run(StoreQuery::kCommit);
        if (result == SQLITE_OK) {
            // The lock that ran out a wait has gone: the next calls may wait their full time
            // again, for another copy's writes above all.
            m_shortWaitUntil = {};
            return kErrorSuccess;
        }
        status = Status(result);
    }
    if (m_db && !sqlite3_get_autocommit(m_db))
        Run(StoreQuery::kRollback);
    if (status == kErrorBadDatabase)
        CloseDatabase();
    return status;
}

bool StoreConnection::DataVersion(unsigned *version)
{
    // Changes whenever this connection commits, and whenever it takes a lock and finds that
    // another one has committed since.
    return sqlite3_file_control(m_db, "main", SQLITE_FCNTL_DATA_VERSION, version) == SQLITE_OK;
}

}  // namespace vellory
