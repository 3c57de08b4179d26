#pragma once

// One use of a SQLite statement, and what the store's files share about SQLite's results.

#include "platform/DesktopPlatform.h"

#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace vellory {

// A statement that the connection keeps prepared: where it is kept (null once the connection
// has closed) and the result of preparing it.
struct KeptStatement {
    sqlite3_stmt **slot;
    int prepared;
};

class SqliteStatement {
public:
    // A statement of its own, finalized when this ends.
    SqliteStatement(sqlite3 *db, const char *sql);
    // One of the connection's kept statements (StoreConnection::Prepared). When this use ends it
    // is reset, so that it holds no lock, and unbound, so that it keeps no pointer to the
    // caller's data. Should the connection close meanwhile, the statement is gone and nothing
    // is done.
    explicit SqliteStatement(KeptStatement kept);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    int prepared() const { return m_prepared; }
    void bindRoot(int index, RegKey root);
    void bindNumber(int index, std::uint32_t value);
    void bindText(int index, const std::string &text);
    void bindBlob(int index, const std::uint8_t *data, std::uint32_t size);
    int step();
    // A statement that runs to its end without rows: SQLITE_OK when it did.
    int run();
    sqlite3_stmt *get() const { return *m_slot; }

private:
    sqlite3_stmt *m_own = nullptr;
    sqlite3_stmt **m_slot = &m_own;
    int m_prepared;
};

// Whether a column's text is the expected one, compared without regard to ASCII case.
bool SameTextAnyCase(const unsigned char *text, const char *expected);

// Whether the result is a lock that another connection held for longer than the wait.
bool IsBusy(int result);

}  // namespace vellory
