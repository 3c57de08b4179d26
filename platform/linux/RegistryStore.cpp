#include "platform/linux/RegistryStore.h"

#include "platform/linux/XdgFolders.h"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <limits>
#include <pwd.h>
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

constexpr const char *kCreateTables = "CREATE TABLE IF NOT EXISTS registry_key ("
                                      "root INTEGER NOT NULL, path TEXT NOT NULL COLLATE NOCASE, "
                                      "PRIMARY KEY (root, path));"
                                      "CREATE TABLE IF NOT EXISTS registry_value ("
                                      "root INTEGER NOT NULL, path TEXT NOT NULL COLLATE NOCASE, "
                                      "name TEXT NOT NULL COLLATE NOCASE, type INTEGER NOT NULL, "
                                      "data BLOB NOT NULL, PRIMARY KEY (root, path, name));";

bool IsRoot(RegKey key)
{
    return key == HKEY_CURRENT_USER_ROOT || key == HKEY_LOCAL_MACHINE_ROOT;
}

// "\A\\B\" and "A\B" name the same key; the store only ever holds the second form.
std::string NormalisePath(const std::string &path)
{
    std::string result;
    result.reserve(path.size());
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start) {
            if (!result.empty())
                result += '\\';
            result.append(path, start, end - start);
        }
        start = end + 1;
    }
    return result;
}

std::string JoinKeyPath(const std::string &parent, std::string child)
{
    if (parent.empty())
        return child;
    if (child.empty())
        return parent;
    return parent + '\\' + child;
}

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

bool IsBusy(int result)
{
    return (result & 0xff) == SQLITE_BUSY || (result & 0xff) == SQLITE_LOCKED;
}

// SQLite's own busy timeout sleeps ever longer between tries, up to 100 ms, and so keeps
// missing the moment between two writes of another copy of the program that writes again
// straight away: with a one-second wait, two such writers of 500 values each lost writes in
// one run of seven, and still in most runs when trying every millisecond. Trying every tenth
// of a millisecond finds the lock free. context: the RegistryStore::LockWait of the connection.
int WaitForLock(void *context, int tries)
{
    auto &wait = *static_cast<RegistryStore::LockWait *>(context);
    const auto now = std::chrono::steady_clock::now();
    if (tries == 0)
        wait.started = now;
    else if (now - wait.started >= wait.longest)
        return 0;
    usleep(100);
    return 1;
}

// Creates each missing folder of the path, for the owner alone as the configuration
// folders should be.
int MakeFolders(const std::string &folder)
{
    std::size_t end = 0;
    while (end != std::string::npos) {
        end = folder.find('/', end + 1);
        const std::string part = folder.substr(0, end);
        if (mkdir(part.c_str(), 0700) == 0)
            continue;
        if (errno != EEXIST)
            return errno;
        struct stat info { };
        if (stat(part.c_str(), &info) != 0)
            return errno;
        if (!S_ISDIR(info.st_mode))
            return ENOTDIR;
    }
    return 0;
}

// Makes the store's file before SQLite opens it, so that it is the owner's alone from its
// first moment whatever the umask. SQLite gives its -wal and -shm files the mode of this one.
int MakeStoreFile(const std::string &path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        if (int error = MakeFolders(path.substr(0, slash)))
            return error;
    }
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return errno == EEXIST ? 0 : errno;  // another copy of the program was quicker: fine
    int error = fchmod(fd, 0600) == 0 ? 0 : errno;
    close(fd);
    return error;
}

class Statement {
public:
    // A statement of its own, finalized when this ends.
    Statement(sqlite3 *db, const char *sql) { m_prepared = sqlite3_prepare_v2(db, sql, -1, &m_own, nullptr); }
    // One of the connection's kept statements (RegistryStore::Kept). When this use ends it is
    // reset, so that it holds no lock, and unbound, so that it keeps no pointer to the caller's
    // data. Should the connection close meanwhile, the statement is gone and nothing is done.
    explicit Statement(RegistryStore::KeptStatement kept)
        : m_slot(kept.slot)
        , m_prepared(kept.prepared)
    {
    }
    ~Statement()
    {
        if (m_slot != &m_own) {
            if (*m_slot) {
                sqlite3_reset(*m_slot);
                sqlite3_clear_bindings(*m_slot);
            }
        } else {
            sqlite3_finalize(m_own);
        }
    }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    int prepared() const { return m_prepared; }
    void bindRoot(int index, RegKey root) { sqlite3_bind_int64(get(), index, static_cast<sqlite3_int64>(root)); }
    void bindNumber(int index, std::uint32_t value) { sqlite3_bind_int64(get(), index, value); }
    void bindText(int index, const std::string &text)
    {
        sqlite3_bind_text64(get(), index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    void bindBlob(int index, const std::uint8_t *data, std::uint32_t size)
    {
        // A null pointer would bind NULL, which the column refuses: an empty value is an
        // empty blob.
        static const std::uint8_t kNothing = 0;
        sqlite3_bind_blob64(get(), index, size ? data : &kNothing, size, SQLITE_STATIC);
    }
    int step() { return sqlite3_step(get()); }
    // A statement that runs to its end without rows: SQLITE_OK when it did.
    int run()
    {
        if (m_prepared != SQLITE_OK)
            return m_prepared;
        const int result = step();
        return result == SQLITE_DONE ? SQLITE_OK : result;
    }
    sqlite3_stmt *get() const { return *m_slot; }

private:
    sqlite3_stmt *m_own = nullptr;
    sqlite3_stmt **m_slot = &m_own;
    int m_prepared;
};

bool Equal(const unsigned char *text, const char *expected)
{
    return text && sqlite3_stricmp(reinterpret_cast<const char *>(text), expected) == 0;
}

struct ColumnRule {
    const char *name;
    const char *type;
    int keyPosition;  // 0: not in the primary key
    bool caseless;    // compares with NOCASE, else BINARY
};

// The two tables exactly as kCreateTables makes them.
// clang-format off
constexpr ColumnRule kKeyColumns[] = {
    {"root", "INTEGER", 1, false},
    {"path", "TEXT",    2, true},
};
constexpr ColumnRule kValueColumns[] = {
    {"root", "INTEGER", 1, false},
    {"path", "TEXT",    2, true},
    {"name", "TEXT",    3, true},
    {"type", "INTEGER", 0, false},
    {"data", "BLOB",    0, false},
};
// clang-format on

const char *Collation(const ColumnRule &column)
{
    return column.caseless ? "NOCASE" : "BINARY";
}

// Whether the table has exactly these columns (name, type, NOT NULL, no default, collation) and
// primary key (columns in order, each compared as its column); the result of the reading.
template <std::size_t N> int CheckTable(sqlite3 *db, const char *table, const ColumnRule (&columns)[N], bool *ours)
{
    *ours = false;
    Statement info(
        db, "SELECT name, type, \"notnull\", dflt_value IS NULL, pk FROM pragma_table_info(?1) ORDER BY cid");
    if (info.prepared() != SQLITE_OK)
        return info.prepared();
    sqlite3_bind_text(info.get(), 1, table, -1, SQLITE_STATIC);
    std::size_t count = 0;
    int result;
    while ((result = info.step()) == SQLITE_ROW) {
        if (count == N)
            return SQLITE_OK;
        const ColumnRule &column = columns[count++];
        if (!Equal(sqlite3_column_text(info.get(), 0), column.name)
            || !Equal(sqlite3_column_text(info.get(), 1), column.type) || sqlite3_column_int(info.get(), 2) != 1
            || sqlite3_column_int(info.get(), 3) != 1 || sqlite3_column_int(info.get(), 4) != column.keyPosition)
            return SQLITE_OK;
        const char *collation = nullptr;
        result = sqlite3_table_column_metadata(
            db, "main", table, column.name, nullptr, &collation, nullptr, nullptr, nullptr);
        if (result != SQLITE_OK)
            return result;
        if (!collation || sqlite3_stricmp(collation, Collation(column)) != 0)
            return SQLITE_OK;
    }
    if (result != SQLITE_DONE || count != N)
        return result == SQLITE_DONE ? SQLITE_OK : result;

    // The key may name a collation of its own.
    Statement key(db,
        "SELECT x.name, x.coll FROM pragma_index_list(?1) AS l, pragma_index_xinfo(l.name) AS x "
        "WHERE l.origin = 'pk' AND x.key ORDER BY x.seqno");
    if (key.prepared() != SQLITE_OK)
        return key.prepared();
    sqlite3_bind_text(key.get(), 1, table, -1, SQLITE_STATIC);
    int position = 0;
    while ((result = key.step()) == SQLITE_ROW) {
        ++position;
        const ColumnRule *column = nullptr;
        for (const ColumnRule &candidate : columns) {
            if (candidate.keyPosition == position)
                column = &candidate;
        }
        if (!column || !Equal(sqlite3_column_text(key.get(), 0), column->name)
            || !Equal(sqlite3_column_text(key.get(), 1), Collation(*column)))
            return SQLITE_OK;
    }
    if (result != SQLITE_DONE)
        return result;
    for (const ColumnRule &column : columns) {
        if (column.keyPosition > position)
            return SQLITE_OK;
    }
    *ours = true;
    return SQLITE_OK;
}

int SchemaVersion(Statement &read, int *version)
{
    int result = read.prepared();
    if (result == SQLITE_OK)
        result = read.step();
    if (result != SQLITE_ROW)
        return result;
    *version = sqlite3_column_int(read.get(), 0);
    return SQLITE_OK;
}

bool HasOurTables(sqlite3 *db)
{
    Statement count(db,
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' "
        "AND name IN ('registry_key', 'registry_value')");
    return count.prepared() == SQLITE_OK && count.step() == SQLITE_ROW && sqlite3_column_int(count.get(), 0) == 2;
}

}  // namespace

RegistryStore::RegistryStore(std::string databasePath)
    : m_path(std::move(databasePath))
{
}

RegistryStore::~RegistryStore()
{
    CloseDatabase();
}

std::string RegistryStore::DefaultPath()
{
    return XdgBaseFolder("XDG_CONFIG_HOME", ".config") + "/vellory/registry.sqlite3";
}

bool RegistryStore::Resolve(RegKey key, OpenKeyInfo *info) const
{
    if (IsRoot(key)) {
        *info = OpenKeyInfo {key, std::string(), kKeyAllButDelete};
        return true;
    }
    const auto found = m_handles.find(key);
    if (found == m_handles.end())
        return false;
    *info = found->second;
    return true;
}

RegKey RegistryStore::AddHandle(OpenKeyInfo info)
{
    while (m_nextHandle == 0 || IsRoot(m_nextHandle) || m_handles.count(m_nextHandle))
        ++m_nextHandle;
    const RegKey handle = m_nextHandle++;
    m_handles.emplace(handle, std::move(info));
    return handle;
}

RegistryStore::KeptStatement RegistryStore::Prepared(Query query)
{
    // Prepared once per connection: parsing them again on every call cost as much as the
    // write itself on fast storage.
    static constexpr const char *kQueries[kQueryCount] = {
        "PRAGMA schema_version",
        "SELECT 1 FROM registry_key WHERE root = ?1 AND path = ?2",
        "INSERT OR IGNORE INTO registry_key (root, path) VALUES (?1, ?2)",
        "SELECT type, data FROM registry_value WHERE root = ?1 AND path = ?2 AND name = ?3",
        "INSERT OR REPLACE INTO registry_value (root, path, name, type, data) VALUES (?1, ?2, ?3, ?4, ?5)",
        "BEGIN",
        // IMMEDIATE takes the write lock at once, so that two writers queue up through the
        // busy handler instead of one of them failing when it upgrades a read.
        "BEGIN IMMEDIATE",
        "COMMIT",
        "ROLLBACK",
    };
    sqlite3_stmt *&slot = m_kept[query];
    int prepared = SQLITE_OK;
    if (query >= kSchemaBoundFindKey)
        prepared = slot ? SQLITE_OK : SQLITE_MISUSE;  // made by PrepareSchemaBoundStatements only
    else if (!slot)
        prepared = sqlite3_prepare_v2(m_db, kQueries[query], -1, &slot, nullptr);
    return {&slot, prepared};
}

void RegistryStore::PrepareSchemaBoundStatements()
{
    // Each runs in a transaction of its own, without the explicit one and the schema check of
    // the full call. They are prepared through the legacy interface, which never compiles a
    // statement again by itself: should the schema change (another program's doing), the
    // statement fails with SQLITE_SCHEMA before it reads or writes anything, instead of
    // running on tables that nobody has checked. So they are made only here, with the schema
    // just found to be ours.
    static constexpr const char *kSchemaBoundQueries[] = {
        "SELECT 1 FROM registry_key WHERE root = ?1 AND path = ?2",
        // The value, only while its key (the root, or a stored one) is there. Being one
        // statement, it takes the write lock before it reads, as BEGIN IMMEDIATE does.
        "INSERT OR REPLACE INTO registry_value (root, path, name, type, data) SELECT ?1, ?2, ?3, ?4, ?5 "
        "WHERE ?2 = '' OR EXISTS (SELECT 1 FROM registry_key WHERE root = ?1 AND path = ?2)",
    };
    static_assert(std::size(kSchemaBoundQueries) == kQueryCount - kSchemaBoundFindKey);
    for (int query = kSchemaBoundFindKey; query < kQueryCount; ++query) {
        sqlite3_stmt *&slot = m_kept[query];
        if (!slot && sqlite3_prepare(m_db, kSchemaBoundQueries[query - kSchemaBoundFindKey], -1, &slot, nullptr) != SQLITE_OK)
            slot = nullptr;
    }
}

int RegistryStore::StepSchemaBound(Query query, sqlite3_stmt *statement)
{
    int result = sqlite3_step(statement);
    if (result == SQLITE_ROW || result == SQLITE_DONE || IsBusy(result))
        return result;
    // The legacy interface tells only SQLITE_ERROR; the reset gives the real reason. Whatever
    // it is (SQLITE_SCHEMA above all), the statement goes and the full call finds out.
    result = sqlite3_reset(statement);
    sqlite3_finalize(statement);
    m_kept[query] = nullptr;
    return result == SQLITE_OK ? SQLITE_ERROR : result;
}

int RegistryStore::Run(Query query)
{
    Statement statement(Prepared(query));
    return statement.run();
}

void RegistryStore::CloseDatabase()
{
    for (sqlite3_stmt *&kept : m_kept) {
        sqlite3_finalize(kept);
        kept = nullptr;
    }
    m_keysWithParents.clear();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_tablesReady = false;
    m_rollbackJournal = false;
}

long RegistryStore::Connect(bool forWrite)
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

void RegistryStore::WaitForLocks(bool wait)
{
    m_lockWait.longest = m_shortWaitThisCall ? kShortLockWait : kLockWait;
    if (wait)
        sqlite3_busy_handler(m_db, WaitForLock, &m_lockWait);
    else
        sqlite3_busy_handler(m_db, nullptr, nullptr);
}

long RegistryStore::OpenDatabase(bool forWrite)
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

// Whether the file is a store of ours, by reading alone: nothing may be written to a file that
// is not. whole: also reads every page (the first check after opening); else only the schema.
long RegistryStore::CheckStore(bool whole)
{
    if (whole) {
        Statement check(m_db, "PRAGMA quick_check(1)");
        int result = check.prepared();
        if (result == SQLITE_OK)
            result = check.step();
        if (result != SQLITE_ROW)
            return Status(result);
        if (!Equal(sqlite3_column_text(check.get(), 0), "ok"))
            return kErrorBadDatabase;
    }

    // An empty file or a database without tables is an empty store; our tables must be
    // exactly ours, and anything more belongs to someone else.
    Statement objects(m_db, "SELECT type, name FROM sqlite_master");
    if (objects.prepared() != SQLITE_OK)
        return Status(objects.prepared());
    int tables = 0;
    int result;
    while ((result = objects.step()) == SQLITE_ROW) {
        const unsigned char *type = sqlite3_column_text(objects.get(), 0);
        const unsigned char *name = sqlite3_column_text(objects.get(), 1);
        bool ours = false;
        int checked = SQLITE_OK;
        if (Equal(type, "table") && Equal(name, "registry_key"))
            checked = CheckTable(m_db, "registry_key", kKeyColumns, &ours);
        else if (Equal(type, "table") && Equal(name, "registry_value"))
            checked = CheckTable(m_db, "registry_value", kValueColumns, &ours);
        else if (Equal(type, "index")
            && (Equal(name, "sqlite_autoindex_registry_key_1") || Equal(name, "sqlite_autoindex_registry_value_1")))
            continue;  // the primary keys, checked with their tables
        else if (Equal(type, "table") && (Equal(name, "sqlite_stat1") || Equal(name, "sqlite_stat4")))
            continue;  // statistics that a user's ANALYZE leaves; they change nothing
        if (checked != SQLITE_OK)
            return Status(checked);
        if (!ours)
            return kErrorBadDatabase;
        ++tables;
    }
    if (result != SQLITE_DONE)
        return Status(result);
    Statement version(Prepared(kSchemaVersion));
    if ((result = SchemaVersion(version, &m_schemaVersion)) != SQLITE_OK)
        return Status(result);
    m_tablesReady = tables == 2;
    return kErrorSuccess;
}

// New stores keep a rollback journal, which needs nothing beside the file for reading (WAL
// needs its -shm file, which read-only or full storage cannot give), and a store in WAL mode,
// as older versions left it, goes back to one. The switch needs the file to itself: while
// another program has it open, the write goes ahead as it is, without waiting, and the next
// write tries again.
long RegistryStore::UseRollbackJournal()
{
    WaitForLocks(false);
    Statement mode(m_db, "PRAGMA journal_mode=DELETE");
    int result = mode.prepared();
    if (result == SQLITE_OK)
        result = mode.step();
    WaitForLocks(true);
    if (result == SQLITE_ROW)
        m_rollbackJournal = Equal(sqlite3_column_text(mode.get(), 0), "delete");
    else if (!IsBusy(result))
        return Failure(result);
    return kErrorSuccess;
}

long RegistryStore::Status(int sqliteResult)
{
    // A call that waited its full time opens the time in which the next calls wait briefly.
    if (IsBusy(sqliteResult) && !m_shortWaitThisCall)
        m_shortWaitUntil = std::chrono::steady_clock::now() + kShortWaitAfterTimeout;
    const long status = StatusForSqlite(m_db, sqliteResult);
    return status == kErrorSuccess ? kErrorRegistryIo : status;
}

long RegistryStore::Failure(int sqliteResult)
{
    const long status = Status(sqliteResult);
    // The file may have been damaged under us: check it afresh on the next call.
    if (status == kErrorBadDatabase)
        CloseDatabase();
    return status;
}

long RegistryStore::ReadFailure(int sqliteResult)
{
    // A database that nobody has written a key to yet is an empty registry.
    if ((sqliteResult & 0xff) == SQLITE_ERROR && !HasOurTables(m_db))
        return kErrorFileNotFound;
    return Failure(sqliteResult);
}

long RegistryStore::KeyExists(RegKey root, const std::string &path)
{
    if (path.empty())
        return kErrorSuccess;  // the root itself always exists
    Statement find(Prepared(kFindKey));
    if (find.prepared() != SQLITE_OK)
        return ReadFailure(find.prepared());
    find.bindRoot(1, root);
    find.bindText(2, path);
    const int result = find.step();
    if (result == SQLITE_ROW)
        return kErrorSuccess;
    if (result == SQLITE_DONE)
        return kErrorFileNotFound;
    return Failure(result);
}

long RegistryStore::BeginWrite()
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

    int result = Run(kBeginWrite);
    long status = result == SQLITE_OK ? kErrorSuccess : Status(result);
    // Another program may have changed the tables since they were checked; with the lock
    // held, nobody can until the commit.
    if (status == kErrorSuccess)
        status = CheckSchemaUnchanged();
    if (status == kErrorSuccess && !m_tablesReady) {
        // Once per connection at most: the tables stay until the schema changes.
        result = sqlite3_exec(m_db, kCreateTables, nullptr, nullptr, nullptr);
        if (result == SQLITE_OK) {
            Statement version(Prepared(kSchemaVersion));
            result = SchemaVersion(version, &m_schemaVersion);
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

long RegistryStore::CheckSchemaUnchanged()
{
    int version = 0;
    {
        // Done with before CheckStore, which runs the same kept statement.
        Statement read(Prepared(kSchemaVersion));
        if (const int result = SchemaVersion(read, &version); result != SQLITE_OK)
            return Status(result);
    }
    return version == m_schemaVersion ? kErrorSuccess : CheckStore(false);
}

long RegistryStore::EndWrite(long status)
{
    if (status == kErrorSuccess) {
        const int result = Run(kCommit);
        if (result == SQLITE_OK) {
            // The lock that ran out a wait has gone: the next calls may wait their full time
            // again, for another copy's writes above all.
            m_shortWaitUntil = {};
            return kErrorSuccess;
        }
        status = Status(result);
    }
    if (m_db && !sqlite3_get_autocommit(m_db))
        Run(kRollback);
    if (status == kErrorBadDatabase)
        CloseDatabase();
    return status;
}

long RegistryStore::ResolveSubKey(RegKey parentKey, const std::string &subKey, RegKey *result, OpenKeyInfo *key) const
{
    OpenKeyInfo parent;
    if (!Resolve(parentKey, &parent))
        return kErrorInvalidHandle;
    if (!result)
        return kErrorInvalidParameter;
    *result = 0;
    *key = OpenKeyInfo {parent.root, JoinKeyPath(parent.path, NormalisePath(subKey)), kKeyAllButDelete};
    return kErrorSuccess;
}

long RegistryStore::OpenKey(RegKey root, const std::string &subKey, std::uint32_t access, RegKey *result)
{
    // The key below one that CreateKey gave without looking is there only if that one is.
    if (const long status = MakeDeferredKey(root))
        return status;
    OpenKeyInfo key;
    if (const long status = ResolveSubKey(root, subKey, result, &key))
        return status;
    key.access = access;
    if (!key.path.empty()) {
        if (const long status = Connect(false))
            return status;
        if (const long status = KeyExists(key.root, key.path))
            return status;
    }
    *result = AddHandle(std::move(key));
    return kErrorSuccess;
}

long RegistryStore::CreateKey(RegKey root, const std::string &subKey, RegKey *result)
{
    OpenKeyInfo key;
    if (const long status = ResolveSubKey(root, subKey, result, &key))
        return status;
    if (!key.path.empty()) {
        // A key that this connection made or found before is there but for another program's
        // doing: it is looked at by the handle's first use, within that use's own transaction,
        // which spares a read of its own here.
        if (m_keysWithParents.count({key.root, key.path}))
            key.makeOnFirstUse = true;
        else if (const long status = MakeKeys(key.root, key.path))
            return status;
    }
    *result = AddHandle(std::move(key));
    return kErrorSuccess;
}

long RegistryStore::MakeKeys(RegKey root, const std::string &path)
{
    bool present = false;
    if (const long status = KeysPresent(root, path, &present))
        return status;
    return present ? kErrorSuccess : AddKeys(root, path);
}

long RegistryStore::MakeDeferredKey(RegKey handle)
{
    const auto found = m_handles.find(handle);
    if (found == m_handles.end() || !found->second.makeOnFirstUse)
        return kErrorSuccess;
    const long status = MakeKeys(found->second.root, found->second.path);
    if (status == kErrorSuccess)
        found->second.makeOnFirstUse = false;
    return status;
}

void RegistryStore::DeferredKeyMade(RegKey handle)
{
    if (const auto found = m_handles.find(handle); found != m_handles.end())
        found->second.makeOnFirstUse = false;
}

long RegistryStore::KeysPresent(RegKey root, const std::string &path, bool *present)
{
    *present = false;
    if (const long status = Connect(false))
        return status == kErrorFileNotFound ? kErrorSuccess : status;  // the write makes the file
    // A read answers only for a store that this connection may write to, that has its tables
    // and keeps a rollback journal; anything else goes through the write, which puts it right
    // or fails as a write does.
    if (!m_tablesReady || !m_rollbackJournal || sqlite3_db_readonly(m_db, "main") != 0)
        return kErrorSuccess;

    // The key itself is looked up; its parents need not be while nobody else has written since
    // this connection found them, or made them, all there.
    Statement find(Prepared(kSchemaBoundFindKey));
    if (find.prepared() != SQLITE_OK)
        return kErrorSuccess;
    find.bindRoot(1, root);
    find.bindText(2, path);
    const int result = StepSchemaBound(kSchemaBoundFindKey, find.get());
    if (IsBusy(result))
        return Status(result);  // the write would wait once more
    // Anything else amiss (the tables changed, dropped or damaged) is the write's to find out.
    if (result != SQLITE_ROW)
        return kErrorSuccess;
    if (const unsigned version = DataVersion(); version != m_keysVersion) {
        m_keysWithParents.clear();
        m_keysVersion = version;
    }
    *present = m_keysWithParents.count({root, path}) != 0;
    return kErrorSuccess;
}

long RegistryStore::AddKeys(RegKey root, const std::string &path)
{
    if (const long status = BeginWrite())
        return status;
    const long status = EndWrite(InsertKeys(root, path));
    if (status == kErrorSuccess)
        NoteKeys(root, path);
    return status;
}

long RegistryStore::InsertKeys(RegKey root, const std::string &path)
{
    // With the write lock held: what this connection knew holds if nobody wrote since.
    if (DataVersion() != m_keysVersion)
        m_keysWithParents.clear();
    Statement insert(Prepared(kAddKey));
    if (insert.prepared() != SQLITE_OK)
        return Status(insert.prepared());
    // Every ancestor gets its own row, the key itself last.
    for (std::size_t end = 0; end != std::string::npos;) {
        end = path.find('\\', end + 1);
        const std::string prefix = path.substr(0, end);
        sqlite3_reset(insert.get());
        insert.bindRoot(1, root);
        insert.bindText(2, prefix);
        if (const int stepped = insert.step(); stepped != SQLITE_DONE)
            return Status(stepped);
    }
    return kErrorSuccess;
}

void RegistryStore::NoteKeys(RegKey root, const std::string &path)
{
    // Our own commit moves the data version on.
    m_keysVersion = DataVersion();
    m_keysWithParents.emplace(root, path);
}

unsigned RegistryStore::DataVersion()
{
    // Changes whenever this connection commits, and whenever it takes a lock and finds that
    // another one has committed since.
    unsigned version = 0;
    if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK)
        return m_keysVersion + 1;  // unknown: as if changed
    return version;
}

long RegistryStore::QueryValue(
    RegKey key, const std::string &valueName, std::uint32_t *type, std::uint8_t *data, std::uint32_t *byteCount)
{
    OpenKeyInfo info;
    if (!Resolve(key, &info))
        return kErrorInvalidHandle;
    if (data && !byteCount)
        return kErrorInvalidParameter;
    if (const long status = MakeDeferredKey(key))
        return status;
    if (const long status = Connect(false))
        return status;

    // One snapshot for both look-ups, so that a key deleted in between reads as missing.
    if (const int begun = Run(kBegin); begun != SQLITE_OK)
        return Failure(begun);
    long status = KeyExists(info.root, info.path);
    if (status == kErrorSuccess) {
        Statement read(Prepared(kReadValue));
        if (read.prepared() != SQLITE_OK) {
            status = ReadFailure(read.prepared());
        } else {
            read.bindRoot(1, info.root);
            read.bindText(2, info.path);
            read.bindText(3, valueName);
            const int result = read.step();
            if (result == SQLITE_ROW) {
                const void *bytes = sqlite3_column_blob(read.get(), 1);
                const auto size = static_cast<std::uint32_t>(sqlite3_column_bytes(read.get(), 1));
                if (type)
                    *type = static_cast<std::uint32_t>(sqlite3_column_int64(read.get(), 0));
                // Too small a buffer is left as it was; the caller learns the size it needs.
                if (data && size > *byteCount)
                    status = kErrorMoreData;
                else if (data && size)
                    std::memcpy(data, bytes, size);
                if (byteCount)
                    *byteCount = size;
            } else if (result == SQLITE_DONE) {
                status = kErrorFileNotFound;
            } else {
                status = Failure(result);
            }
        }
    }
    if (m_db && !sqlite3_get_autocommit(m_db))
        Run(kCommit);
    return status;
}

long RegistryStore::SetValue(
    RegKey key, const std::string &valueName, std::uint32_t type, const std::uint8_t *data, std::uint32_t byteCount)
{
    OpenKeyInfo info;
    if (!Resolve(key, &info))
        return kErrorInvalidHandle;
    if (byteCount && !data)
        return kErrorInvalidParameter;
    if (byteCount > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
        return kErrorInvalidParameter;  // beyond what one SQLite blob holds

    if (const long status = Connect(true))
        return status;
    // The usual case with one statement and no schema check; whatever it leaves undone (a key
    // gone, tables changed, a store that needs putting right first) the full write below
    // finds out.
    if (m_tablesReady && m_rollbackJournal && sqlite3_db_readonly(m_db, "main") == 0 && m_kept[kSchemaBoundWriteValueIfKeyExists]) {
        const int begun = Run(kBeginWrite);
        if (begun != SQLITE_OK)
            return EndWrite(Status(begun));  // the full write would meet the same lock or fault
        const unsigned before = DataVersion();
        // A key known to be there, with nobody else having written since, needs no look-up;
        // nor can the tables have changed since the write that made or found it checked them.
        const bool known = before == m_keysVersion && m_keysWithParents.count({info.root, info.path}) != 0;
        const Query query = known ? kWriteValue : kSchemaBoundWriteValueIfKeyExists;
        bool written = false;
        // A key that CreateKey gave without looking, and that may have gone since, is made
        // again by the full write below, parents and all, as CreateKey would have made it.
        if (known || !info.makeOnFirstUse) {
            Statement write(Prepared(query));
            if (write.prepared() == SQLITE_OK) {
                write.bindRoot(1, info.root);
                write.bindText(2, info.path);
                write.bindText(3, valueName);
                write.bindNumber(4, type);
                write.bindBlob(5, data, byteCount);
                const int result = known ? write.step() : StepSchemaBound(query, write.get());
                written = result == SQLITE_DONE && sqlite3_changes(m_db) == 1;
            }
        }
        if (written) {
            const long status = EndWrite(kErrorSuccess);
            // Our own commit moves the data version on: the keys known before it still are.
            if (status == kErrorSuccess && before == m_keysVersion)
                m_keysVersion = DataVersion();
            if (status == kErrorSuccess)
                DeferredKeyMade(key);
            return status;
        }
        if (m_db && !sqlite3_get_autocommit(m_db))
            Run(kRollback);
    }

    long status = BeginWrite();
    if (status != kErrorSuccess)
        return status;
    // A key that someone else deleted while it was open takes no new values; one that CreateKey
    // gave without looking is made here, in the same transaction as its value.
    status = info.makeOnFirstUse ? InsertKeys(info.root, info.path) : KeyExists(info.root, info.path);
    if (status == kErrorSuccess) {
        Statement write(Prepared(kWriteValue));
        if (write.prepared() != SQLITE_OK) {
            status = Status(write.prepared());
        } else {
            write.bindRoot(1, info.root);
            write.bindText(2, info.path);
            write.bindText(3, valueName);
            write.bindNumber(4, type);
            write.bindBlob(5, data, byteCount);
            const int result = write.step();
            if (result != SQLITE_DONE)
                status = Status(result);
        }
    }
    status = EndWrite(status);
    if (status == kErrorSuccess && info.makeOnFirstUse) {
        NoteKeys(info.root, info.path);
        DeferredKeyMade(key);
    }
    return status;
}

long RegistryStore::CloseKey(RegKey key)
{
    // The predefined roots are never really opened, so closing one succeeds and does nothing.
    if (IsRoot(key))
        return kErrorSuccess;
    if (!m_handles.count(key))
        return kErrorInvalidHandle;
    // A handle that CreateKey gave without looking, unused since, makes its key now. It goes
    // whatever happens; the status tells whether the key is there.
    const long status = MakeDeferredKey(key);
    m_handles.erase(key);
    return status;
}

}  // namespace vellory
