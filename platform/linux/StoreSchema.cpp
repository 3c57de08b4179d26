#include "platform/linux/StoreSchema.h"

#include "platform/linux/SqliteStatement.h"

#include <sqlite3.h>

namespace vellory {

const char *const kCreateStoreTables = "CREATE TABLE IF NOT EXISTS registry_key ("
                                       "root INTEGER NOT NULL, path TEXT NOT NULL COLLATE NOCASE, "
                                       "PRIMARY KEY (root, path));"
                                       "CREATE TABLE IF NOT EXISTS registry_value ("
                                       "root INTEGER NOT NULL, path TEXT NOT NULL COLLATE NOCASE, "
                                       "name TEXT NOT NULL COLLATE NOCASE, type INTEGER NOT NULL, "
                                       "data BLOB NOT NULL, PRIMARY KEY (root, path, name));";

namespace {

// Prepared once per connection: parsing them again on every call cost as much as the write
// itself on fast storage.
constexpr const char *kQueryTexts[kStoreQueryCount] = {
    "PRAGMA schema_version",
    "SELECT 1 FROM registry_key WHERE root = ?1 AND path = ?2",
    "INSERT OR IGNORE INTO registry_key (root, path) VALUES (?1, ?2)",
    "SELECT type, data FROM registry_value WHERE root = ?1 AND path = ?2 AND name = ?3",
    "INSERT OR REPLACE INTO registry_value (root, path, name, type, data) VALUES (?1, ?2, ?3, ?4, ?5)",
    "BEGIN",
    // IMMEDIATE takes the write lock at once, so that two writers queue up through the busy
    // handler instead of one of them failing when it upgrades a read.
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    "SELECT 1 FROM registry_key WHERE root = ?1 AND path = ?2",
    // The value, only while its key (the root, or a stored one) is there. Being one statement,
    // it takes the write lock before it reads, as BEGIN IMMEDIATE does.
    "INSERT OR REPLACE INTO registry_value (root, path, name, type, data) SELECT ?1, ?2, ?3, ?4, ?5 "
    "WHERE ?2 = '' OR EXISTS (SELECT 1 FROM registry_key WHERE root = ?1 AND path = ?2)",
};

struct ColumnRule {
    const char *name;
    const char *type;
    int keyPosition;  // 0: not in the primary key
    bool caseless;    // compares with NOCASE, else BINARY
};

// The two tables exactly as kCreateStoreTables makes them.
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
    SqliteStatement info(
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
        if (!SameTextAnyCase(sqlite3_column_text(info.get(), 0), column.name)
            || !SameTextAnyCase(sqlite3_column_text(info.get(), 1), column.type)
            || sqlite3_column_int(info.get(), 2) != 1 || sqlite3_column_int(info.get(), 3) != 1
            || sqlite3_column_int(info.get(), 4) != column.keyPosition)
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
    SqliteStatement key(db,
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
        if (!column || !SameTextAnyCase(sqlite3_column_text(key.get(), 0), column->name)
            || !SameTextAnyCase(sqlite3_column_text(key.get(), 1), Collation(*column)))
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

}  // namespace

const char *StoreQueryText(StoreQuery query)
{
    return kQueryTexts[static_cast<std::size_t>(query)];
}

bool IsSchemaBound(StoreQuery query)
{
    return query >= kFirstSchemaBoundQuery;
}

int InspectStore(sqlite3 *db, bool whole, bool *ours, int *tables)
{
    *ours = false;
    *tables = 0;
    if (whole) {
        SqliteStatement check(db, "PRAGMA quick_check(1)");
        int result = check.prepared();
        if (result == SQLITE_OK)
            result = check.step();
        if (result != SQLITE_ROW)
            return result;
        if (!SameTextAnyCase(sqlite3_column_text(check.get(), 0), "ok"))
            return SQLITE_OK;
    }

    SqliteStatement objects(db, "SELECT type, name FROM sqlite_master");
    if (objects.prepared() != SQLITE_OK)
        return objects.prepared();
    int result;
    while ((result = objects.step()) == SQLITE_ROW) {
        const unsigned char *type = sqlite3_column_text(objects.get(), 0);
        const unsigned char *name = sqlite3_column_text(objects.get(), 1);
        bool tableOurs = false;
        int checked = SQLITE_OK;
        if (SameTextAnyCase(type, "table") && SameTextAnyCase(name, "registry_key"))
            checked = CheckTable(db, "registry_key", kKeyColumns, &tableOurs);
        else if (SameTextAnyCase(type, "table") && SameTextAnyCase(name, "registry_value"))
            checked = CheckTable(db, "registry_value", kValueColumns, &tableOurs);
        else if (SameTextAnyCase(type, "index")
            && (SameTextAnyCase(name, "sqlite_autoindex_registry_key_1")
                || SameTextAnyCase(name, "sqlite_autoindex_registry_value_1")))
            continue;  // the primary keys, checked with their tables
        else if (SameTextAnyCase(type, "table")
            && (SameTextAnyCase(name, "sqlite_stat1") || SameTextAnyCase(name, "sqlite_stat4")))
            continue;  // statistics that a user's ANALYZE leaves; they change nothing
        if (checked != SQLITE_OK)
            return checked;
        if (!tableOurs)
            return SQLITE_OK;
        ++*tables;
    }
    if (result != SQLITE_DONE)
        return result;
    *ours = true;
    return SQLITE_OK;
}

int ReadSchemaVersion(SqliteStatement &read, int *version)
{
    int result = read.prepared();
    if (result == SQLITE_OK)
        result = read.step();
    if (result != SQLITE_ROW)
        return result;
    *version = sqlite3_column_int(read.get(), 0);
    return SQLITE_OK;
}

bool HasStoreTables(sqlite3 *db)
{
    SqliteStatement count(db,
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' "
        "AND name IN ('registry_key', 'registry_value')");
    return count.prepared() == SQLITE_OK && count.step() == SQLITE_ROW && sqlite3_column_int(count.get(), 0) == 2;
}

}  // namespace vellory
