#pragma once

// The store's two tables: how they are made, the statements run on them again and again, and
// the check that a file holds exactly them.
//
//   registry_key   (root, path)                       every stored key and all its ancestors
//   registry_value (root, path, name, type, data)     data is exactly the bytes that were set

#include <cstddef>

struct sqlite3;

namespace vellory {

class SqliteStatement;

// Makes whichever of the two tables is missing.
extern const char *const kCreateStoreTables;

// The statements of every call, prepared on first use and kept until the connection closes.
enum class StoreQuery {
    kSchemaVersion,
    kFindKey,
    kAddKey,
    kReadValue,
    kWriteValue,
    kBegin,
    kBeginWrite,
    kCommit,
    kRollback,
    // These two are prepared only within a write, with the schema just found to be ours, and
    // are never compiled again: should the schema change, they fail before reading or writing.
    kSchemaBoundFindKey,
    kSchemaBoundWriteValueIfKeyExists,
};
constexpr StoreQuery kFirstSchemaBoundQuery = StoreQuery::kSchemaBoundFindKey;
constexpr std::size_t kStoreQueryCount = static_cast<std::size_t>(StoreQuery::kSchemaBoundWriteValueIfKeyExists) + 1;

const char *StoreQueryText(StoreQuery query);
bool IsSchemaBound(StoreQuery query);

// Whether the file is a store of ours, by reading alone: SQLITE_OK with *ours and the number of
// our tables found, or the result that stopped the reading. whole: also reads every page (the
// first check after opening); else only the schema. An empty file or a database without tables
// is an empty store; our tables must be exactly ours, and anything more belongs to someone else.
int InspectStore(sqlite3 *db, bool whole, bool *ours, int *tables);

// Steps the statement of StoreQuery::kSchemaVersion: SQLITE_OK with *version, or what went wrong.
int ReadSchemaVersion(SqliteStatement &read, int *version);

// Whether both tables are there, whatever their shape.
bool HasStoreTables(sqlite3 *db);

}  // namespace vellory
