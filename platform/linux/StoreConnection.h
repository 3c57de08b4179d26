#pragma once

// The store's file and the one connection to it: which file is at the path, its journal mode,
// the locks of other programs, and what SQLite's results mean as a status.
//
// Locks. A call waits up to a second for another program's lock. When a wait has run out,
// calls during the next 1.5 s wait only a quarter of a second, and fail with kErrorRegistryIo
// if the store is still locked then, so that one click of the user, a few calls in a row, is
// held up for about a second and not a second per call; yet another copy's write, which takes
// milliseconds, is still waited for. A write that gets through ends that time early.

#include "platform/linux/SqliteStatement.h"
#include "platform/linux/StoreSchema.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace vellory {

class StoreConnection {
public:
    // forget: called whenever the connection closes, for what its owner learnt of the file
    // through it.
    StoreConnection(std::string path, std::function<void()> forget);
    ~StoreConnection();
    StoreConnection(const StoreConnection &) = delete;
    StoreConnection &operator=(const StoreConnection &) = delete;

    const std::string &path() const { return m_path; }
    // Null while no file is open.
    sqlite3 *db() const { return m_db; }

    // Gets a checked connection to the file now at the path, before each call that reads or
    // writes; forWrite makes the file when there is none.
    long Connect(bool forWrite);
    // Whether the statements of StoreConnection::Prepared that are bound to the schema may stand
    // in for a full call: the store has its tables, keeps a rollback journal and may be written.
    bool CanSkipSchemaCheck() const;
    // Takes the write lock, with the tables checked and made where missing; on failure no
    // transaction is left open.
    long BeginWrite();
    // Commits when the status is a success, else rolls back; the status of it all.
    long EndWrite(long status);

    // A kept statement, prepared on first use; the schema-bound ones only by BeginWrite.
    KeptStatement Prepared(StoreQuery query);
    // Runs a kept statement that gives no rows: SQLITE_OK, or what went wrong.
    int Run(StoreQuery query);
    // Steps a schema-bound statement: SQLITE_ROW, SQLITE_DONE, a busy result, or what else went
    // wrong, in which case the statement is dropped until the next full write makes it again.
    int StepSchemaBound(StoreQuery query, sqlite3_stmt *statement);
    // The store's data version as this connection last saw it (SQLITE_FCNTL_DATA_VERSION);
    // false when SQLite cannot tell.
    bool DataVersion(unsigned *version);

    // The status of a SQLite result that is not a success.
    long Status(int sqliteResult);
    // The same, closing the connection when the file turned out not to be a store.
    long Failure(int sqliteResult);
    // The same for a read, which finds nothing in a store without its tables yet.
    long ReadFailure(int sqliteResult);

    // How long the busy handler waits for a lock, and since when.
    struct LockWait {
        std::chrono::steady_clock::time_point started {};
        std::chrono::steady_clock::duration longest {};
    };

private:
    // Sets the busy handler: none, or one that waits as long as the current call may.
    void WaitForLocks(bool wait);
    long OpenDatabase(bool forWrite);
    void CloseDatabase();
    void FinalizeAndClose();
    long CheckStore(bool whole);
    long UseRollbackJournal();
    // Within a transaction: checks the tables again when another program changed the schema.
    long CheckSchemaUnchanged();
    // Within a write, with the schema checked: makes the statements that run without the schema
    // check of a full call, and fail instead of compiling again should the schema change.
    void PrepareSchemaBoundStatements();

    std::string m_path;
    std::function<void()> m_forget;
    sqlite3 *m_db = nullptr;
    // The file the connection has open (st_dev, st_ino), to notice another one at the path.
    std::uint64_t m_device = 0;
    std::uint64_t m_inode = 0;
    // The schema last found to be ours; a write checks again when it has changed since.
    int m_schemaVersion = 0;
    bool m_tablesReady = false;
    bool m_rollbackJournal = false;
    // Until then a call waits only briefly for a lock (see above).
    std::chrono::steady_clock::time_point m_shortWaitUntil {};
    bool m_shortWaitThisCall = false;
    LockWait m_lockWait;
    std::array<sqlite3_stmt *, kStoreQueryCount> m_kept {};
};

}  // namespace vellory
