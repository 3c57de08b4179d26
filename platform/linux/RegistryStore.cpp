#include "platform/linux/RegistryStore.h"

#include "platform/linux/SqliteStatement.h"
#include "platform/linux/XdgFolders.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstring>
#include <limits>
#include <utility>

namespace vellory {

namespace {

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

}  // namespace

RegistryStore::RegistryStore(std::string databasePath)
    : m_connection(std::move(databasePath), [this] { m_keysWithParents.clear(); })
{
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

long RegistryStore::KeyExists(RegKey root, const std::string &path)
{
    if (path.empty())
        return kErrorSuccess;  // the root itself always exists
    SqliteStatement find(m_connection.Prepared(StoreQuery::kFindKey));
    if (find.prepared() != SQLITE_OK)
        return m_connection.ReadFailure(find.prepared());
    find.bindRoot(1, root);
    find.bindText(2, path);
    const int result = find.step();
    if (result == SQLITE_ROW)
        return kErrorSuccess;
    if (result == SQLITE_DONE)
        return kErrorFileNotFound;
    return m_connection.Failure(result);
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
        if (const long status = m_connection.Connect(false))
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
    if (const long status = m_connection.Connect(false))
        return status == kErrorFileNotFound ? kErrorSuccess : status;  // the write makes the file
    // A read answers only for a store that this connection may write to, that has its tables
    // and keeps a rollback journal; anything else goes through the write, which puts it right
    // or fails as a write does.
    if (!m_connection.CanSkipSchemaCheck())
        return kErrorSuccess;

    // The key itself is looked up; its parents need not be while nobody else has written since
    // this connection found them, or made them, all there.
    SqliteStatement find(m_connection.Prepared(StoreQuery::kSchemaBoundFindKey));
    if (find.prepared() != SQLITE_OK)
        return kErrorSuccess;
    find.bindRoot(1, root);
    find.bindText(2, path);
    const int result = m_connection.StepSchemaBound(StoreQuery::kSchemaBoundFindKey, find.get());
    if (IsBusy(result))
        return m_connection.Status(result);  // the write would wait once more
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
    if (const long status = m_connection.BeginWrite())
        return status;
    const long status = m_connection.EndWrite(InsertKeys(root, path));
    if (status == kErrorSuccess)
        NoteKeys(root, path);
    return status;
}

long RegistryStore::InsertKeys(RegKey root, const std::string &path)
{
    // With the write lock held: what this connection knew holds if nobody wrote since.
    if (DataVersion() != m_keysVersion)
        m_keysWithParents.clear();
    SqliteStatement insert(m_connection.Prepared(StoreQuery::kAddKey));
    if (insert.prepared() != SQLITE_OK)
        return m_connection.Status(insert.prepared());
    // Every ancestor gets its own row, the key itself last.
    for (std::size_t end = 0; end != std::string::npos;) {
        end = path.find('\\', end + 1);
        const std::string prefix = path.substr(0, end);
        sqlite3_reset(insert.get());
        insert.bindRoot(1, root);
        insert.bindText(2, prefix);
        if (const int stepped = insert.step(); stepped != SQLITE_DONE)
            return m_connection.Status(stepped);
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
    unsigned version = 0;
    return m_connection.DataVersion(&version) ? version : m_keysVersion + 1;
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
    if (const long status = m_connection.Connect(false))
        return status;

    // One snapshot for both look-ups, so that a key deleted in between reads as missing.
    if (const int begun = m_connection.Run(StoreQuery::kBegin); begun != SQLITE_OK)
        return m_connection.Failure(begun);
    long status = KeyExists(info.root, info.path);
    if (status == kErrorSuccess) {
        SqliteStatement read(m_connection.Prepared(StoreQuery::kReadValue));
        if (read.prepared() != SQLITE_OK) {
            status = m_connection.ReadFailure(read.prepared());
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
                status = m_connection.Failure(result);
            }
        }
    }
    if (m_connection.db() && !sqlite3_get_autocommit(m_connection.db()))
        m_connection.Run(StoreQuery::kCommit);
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

    if (const long status = m_connection.Connect(true))
        return status;
    // The usual case with one statement and no schema check; whatever it leaves undone (a key
    // gone, tables changed, a store that needs putting right first) the full write below
    // finds out.
    if (m_connection.CanSkipSchemaCheck()
        && m_connection.Prepared(StoreQuery::kSchemaBoundWriteValueIfKeyExists).prepared == SQLITE_OK) {
        const int begun = m_connection.Run(StoreQuery::kBeginWrite);
        // The full write would meet the same lock or fault.
        if (begun != SQLITE_OK)
            return m_connection.EndWrite(m_connection.Status(begun));
        const unsigned before = DataVersion();
        // A key known to be there, with nobody else having written since, needs no look-up;
        // nor can the tables have changed since the write that made or found it checked them.
        const bool known = before == m_keysVersion && m_keysWithParents.count({info.root, info.path}) != 0;
        const StoreQuery query = known ? StoreQuery::kWriteValue : StoreQuery::kSchemaBoundWriteValueIfKeyExists;
        bool written = false;
        // A key that CreateKey gave without looking, and that may have gone since, is made
        // again by the full write below, parents and all, as CreateKey would have made it.
        if (known || !info.makeOnFirstUse) {
            SqliteStatement write(m_connection.Prepared(query));
            if (write.prepared() == SQLITE_OK) {
                write.bindRoot(1, info.root);
                write.bindText(2, info.path);
                write.bindText(3, valueName);
                write.bindNumber(4, type);
                write.bindBlob(5, data, byteCount);
                const int result = known ? write.step() : m_connection.StepSchemaBound(query, write.get());
                written = result == SQLITE_DONE && sqlite3_changes(m_connection.db()) == 1;
            }
        }
        if (written) {
            const long status = m_connection.EndWrite(kErrorSuccess);
            // Our own commit moves the data version on: the keys known before it still are.
            if (status == kErrorSuccess && before == m_keysVersion)
                m_keysVersion = DataVersion();
            if (status == kErrorSuccess)
                DeferredKeyMade(key);
            return status;
        }
        if (m_connection.db() && !sqlite3_get_autocommit(m_connection.db()))
            m_connection.Run(StoreQuery::kRollback);
    }

    long status = m_connection.BeginWrite();
    if (status != kErrorSuccess)
        return status;
    // A key that someone else deleted while it was open takes no new values; one that CreateKey
    // gave without looking is made here, in the same transaction as its value.
    status = info.makeOnFirstUse ? InsertKeys(info.root, info.path) : KeyExists(info.root, info.path);
    if (status == kErrorSuccess) {
        SqliteStatement write(m_connection.Prepared(StoreQuery::kWriteValue));
        if (write.prepared() != SQLITE_OK) {
            status = m_connection.Status(write.prepared());
        } else {
            write.bindRoot(1, info.root);
            write.bindText(2, info.path);
            write.bindText(3, valueName);
            write.bindNumber(4, type);
            write.bindBlob(5, data, byteCount);
            const int result = write.step();
            if (result != SQLITE_DONE)
                status = m_connection.Status(result);
        }
    }
    status = m_connection.EndWrite(status);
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
