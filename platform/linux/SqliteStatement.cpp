#include "platform/linux/SqliteStatement.h"

#include <sqlite3.h>

namespace vellory {

SqliteStatement::SqliteStatement(sqlite3 *db, const char *sql)
{
    m_prepared = sqlite3_prepare_v2(db, sql, -1, &m_own, nullptr);
}

SqliteStatement::SqliteStatement(KeptStatement kept)
    : m_slot(kept.slot)
    , m_prepared(kept.prepared)
{
}

SqliteStatement::~SqliteStatement()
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

void SqliteStatement::bindRoot(int index, RegKey root)
{
    sqlite3_bind_int64(get(), index, static_cast<sqlite3_int64>(root));
}

void SqliteStatement::bindNumber(int index, std::uint32_t value)
{
    sqlite3_bind_int64(get(), index, value);
}

void SqliteStatement::bindText(int index, const std::string &text)
{
    sqlite3_bind_text64(get(), index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void SqliteStatement::bindBlob(int index, const std::uint8_t *data, std::uint32_t size)
{
    // A null pointer would bind NULL, which the column refuses: an empty value is an empty blob.
    static const std::uint8_t kNothing = 0;
    sqlite3_bind_blob64(get(), index, size ? data : &kNothing, size, SQLITE_STATIC);
}

int SqliteStatement::step()
{
    return sqlite3_step(get());
}

int SqliteStatement::run()
{
    if (m_prepared != SQLITE_OK)
        return m_prepared;
    const int result = step();
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

bool SameTextAnyCase(const unsigned char *text, const char *expected)
{
    return text && sqlite3_stricmp(reinterpret_cast<const char *>(text), expected) == 0;
}

bool IsBusy(int result)
{
    return (result & 0xff) == SQLITE_BUSY || (result & 0xff) == SQLITE_LOCKED;
}

}  // namespace vellory
