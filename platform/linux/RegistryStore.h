#pragma once

// The registry of systems without one: a single SQLite database holding both roots.
//
//   registry_key   (root, path)                       every stored key and all its ancestors
//   registry_value (root, path, name, type, data)     data is exactly the bytes that were set
//
// Paths use "\" between their parts and none at either end; key and value names compare
// without regard to case. The database file is created on the first write only, readable by
// its owner alone.
//
// A file that is not a valid store is never changed: each time the file is opened it is
// checked (whole, and holding our two tables with exactly their columns and keys, or no
// tables at all) before anything is written, and every call on it fails with
// kErrorBadDatabase. The store keeps a rollback journal, so that it reads on read-only and on
// full storage; a store in WAL mode is switched back on its first write. The journal of a write
// that was cut short can only be rolled back by a writer: until the storage can be written,
// such a store cannot be read, and every call fails with kErrorRegistryIo.
//
// Every call that reads or writes looks at the file first: when it has been deleted or replaced
// while the program runs, the store opens it afresh (a write makes a new one). Open handles are
// only a root and a path, so they stay valid across that.
//
// CreateKey of a key that this connection has made or found before reads nothing: the key is
// there unless another program removed it since. The handle's first use (a value set or read,
// a key opened below it, or its close) makes or finds the key, in its own transaction, so a
// key removed in between is made again, as CreateKey would have made it.
//
// Locks. A call waits up to a second for another program's lock. When a wait has run out,
// calls during the next 1.5 s wait only a quarter of a second, and fail with kErrorRegistryIo
// if the store is still locked then, so that one click of the user, a few calls in a row, is
// held up for about a second and not a second per call; yet another copy's write, which takes
// milliseconds, is still waited for. A write that gets through ends that time early.

#include "platform/DesktopPlatform.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace vellory {

class RegistryStore {
public:
    explicit RegistryStore(std::string databasePath);
    ~RegistryStore();
    RegistryStore(const RegistryStore &) = delete;
    RegistryStore &operator=(const RegistryStore &) = delete;

    // "$XDG_CONFIG_HOME/vellory/registry.sqlite3", or "~/.config/vellory/registry.sqlite3".
    static std::string DefaultPath();

    const std::string &path() const { return m_path; }

    long OpenKey(RegKey root, const std::string &subKey, std::uint32_t access, RegKey *result);
    long CreateKey(RegKey root, const std::string &subKey, RegKey *result);
    long QueryValue(
        RegKey key, const std::string &valueName, std::uint32_t *type, std::uint8_t *data, std::uint32_t *byteCount);
    long SetValue(RegKey key, const std::string &valueName, std::uint32_t type, const std::uint8_t *data,
        std::uint32_t byteCount);
    long CloseKey(RegKey key);

    // How long the busy handler waits for a lock, and since when.
    struct LockWait {
        std::chrono::steady_clock::time_point started {};
        std::chrono::steady_clock::duration longest {};
    };

    // A statement that the connection keeps prepared: where it is kept (null once the
    // connection has closed) and the result of preparing it.
    struct KeptStatement {
        sqlite3_stmt **slot;
        int prepared;
    };

private:
    // The statements of every call, prepared on first use and kept until the connection closes.
    enum Query {
        kSchemaVersion,
        kFindKey,
        kAddKey,
        kReadValue,
        kWriteValue,
        kBegin,
        kBeginWrite,
        kCommit,
        kRollback,
        kSchemaBoundFindKey,  // these two by PrepareSchemaBoundStatements only
        kSchemaBoundWriteValueIfKeyExists,
        kQueryCount
    };

    struct OpenKeyInfo {
        RegKey root;
        std::string path;
        std::uint32_t access;
        // Given by CreateKey without looking: the key is made or found when the handle is first used.
        bool makeOnFirstUse = false;
    };

    bool Resolve(RegKey key, OpenKeyInfo *info) const;
    // The key below an open one that OpenKey and CreateKey work on, with all access; clears
    // *result first. A status when the parent handle or result is not usable.
    long ResolveSubKey(RegKey parentKey, const std::string &subKey, RegKey *result, OpenKeyInfo *key) const;
    RegKey AddHandle(OpenKeyInfo info);
    // Gets a checked connection to the file now at the path, before each call that reads or
    // writes; forWrite makes the file when there is none.
    long Connect(bool forWrite);
    // Sets the busy handler: none, or one that waits as long as the current call may.
    void WaitForLocks(bool wait);
    long OpenDatabase(bool forWrite);
    void CloseDatabase();
    long CheckStore(bool whole);
    long UseRollbackJournal();
    long Status(int sqliteResult);
    long Failure(int sqliteResult);
    long ReadFailure(int sqliteResult);
    KeptStatement Prepared(Query query);
    // Within a write, with the schema checked: makes the statements that run without the schema
    // check of a full call, and fail instead of compiling again should the schema change.
    void PrepareSchemaBoundStatements();
    // Steps one of those: SQLITE_ROW, SQLITE_DONE, a busy result, or what else went wrong, in
    // which case the statement is dropped until the next full write makes it again.
    int StepSchemaBound(Query query, sqlite3_stmt *statement);
    // Runs a kept statement that gives no rows: SQLITE_OK, or what went wrong.
    int Run(Query query);
    long KeyExists(RegKey root, const std::string &path);
    // Whether the key and all its ancestors are stored, found by reading alone; *present stays
    // false whenever only a write can tell (no file yet, a store not yet written to, a key not
    // made or found whole by this connection since another program last wrote).
    long KeysPresent(RegKey root, const std::string &path, bool *present);
    // The store's data version as this connection last saw it (SQLITE_FCNTL_DATA_VERSION).
    unsigned DataVersion();
    // The key with all its ancestors: found by reading where it can be, made otherwise.
    long MakeKeys(RegKey root, const std::string &path);
    long AddKeys(RegKey root, const std::string &path);
    // Within a write: stores the key and every ancestor that is missing.
    long InsertKeys(RegKey root, const std::string &path);
    // After the commit of a write that made or found the key whole.
    void NoteKeys(RegKey root, const std::string &path);
    // Makes or finds the key of a handle that CreateKey gave without looking; nothing for any other.
    long MakeDeferredKey(RegKey handle);
    // After a write that made or found it: the handle's key needs no making any more.
    void DeferredKeyMade(RegKey handle);
    // Within a transaction: checks the tables again when another program changed the schema.
    long CheckSchemaUnchanged();
    long BeginWrite();
    long EndWrite(long status);

    std::string m_path;
    sqlite3 *m_db = nullptr;
    // The file the connection has open (st_dev, st_ino), to notice another one at the path.
    std::uint64_t m_device = 0;
    std::uint64_t m_inode = 0;
    // The schema last found to be ours; a write checks again when it has changed since.
    int m_schemaVersion = 0;
    bool m_tablesReady = false;
    bool m_rollbackJournal = false;
    // Until then a call waits only briefly for a lock (see above); m_shortWaitThisCall: whether
    // the current call does.
    std::chrono::steady_clock::time_point m_shortWaitUntil {};
    bool m_shortWaitThisCall = false;
    LockWait m_lockWait;
    std::array<sqlite3_stmt *, kQueryCount> m_kept {};
    // Keys that this connection made or found with all their ancestors, at data version
    // m_keysVersion: while it stays the same, nobody else has written, and they still are.
    // Our own writes, which never remove a key, carry it forward.
    std::set<std::pair<RegKey, std::string>> m_keysWithParents;
    unsigned m_keysVersion = 0;
    std::map<RegKey, OpenKeyInfo> m_handles;
    RegKey m_nextHandle = 0x100;
};

}  // namespace vellory
