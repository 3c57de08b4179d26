#pragma once

// The registry of systems without one: a single SQLite database holding both roots (the tables
// are in StoreSchema.h, the file and its connection in StoreConnection.h).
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
// A call held up by another program's lock waits for it as StoreConnection.h tells.

#include "platform/DesktopPlatform.h"
#include "platform/linux/StoreConnection.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace vellory {

class RegistryStore {
public:
    explicit RegistryStore(std::string databasePath);
    RegistryStore(const RegistryStore &) = delete;
    RegistryStore &operator=(const RegistryStore &) = delete;

    // "$XDG_CONFIG_HOME/vellory/registry.sqlite3", or "~/.config/vellory/registry.sqlite3".
    static std::string DefaultPath();

    const std::string &path() const { return m_connection.path(); }

    long OpenKey(RegKey root, const std::string &subKey, std::uint32_t access, RegKey *result);
    long CreateKey(RegKey root, const std::string &subKey, RegKey *result);
    long QueryValue(
        RegKey key, const std::string &valueName, std::uint32_t *type, std::uint8_t *data, std::uint32_t *byteCount);
    long SetValue(RegKey key, const std::string &valueName, std::uint32_t type, const std::uint8_t *data,
        std::uint32_t byteCount);
    long CloseKey(RegKey key);

private:
    struct OpenKeyInfo {
        RegKey root;
        std::string path;
        std::uint32_t access;
        // Given by CreateKey without looking: the key is made or found when the handle is first
        // used.
        bool makeOnFirstUse = false;
    };

    bool Resolve(RegKey key, OpenKeyInfo *info) const;
    // The key below an open one that OpenKey and CreateKey work on, with all access; clears
    // *result first. A status when the parent handle or result is not usable.
    long ResolveSubKey(RegKey parentKey, const std::string &subKey, RegKey *result, OpenKeyInfo *key) const;
    RegKey AddHandle(OpenKeyInfo info);
    long KeyExists(RegKey root, const std::string &path);
    // Whether the key and all its ancestors are stored, found by reading alone; *present stays
    // false whenever only a write can tell (no file yet, a store not yet written to, a key not
    // made or found whole by this connection since another program last wrote).
    long KeysPresent(RegKey root, const std::string &path, bool *present);
    // The store's data version as the connection last saw it; one that cannot be known reads
    // as changed.
    unsigned DataVersion();
    // The key with all its ancestors: found by reading where it can be, made otherwise.
    long MakeKeys(RegKey root, const std::string &path);
    long AddKeys(RegKey root, const std::string &path);
    // Within a write: stores the key and every ancestor that is missing.
    long InsertKeys(RegKey root, const std::string &path);
    // After the commit of a write that made or found the key whole.
    void NoteKeys(RegKey root, const std::string &path);
    // Makes or finds the key of a handle that CreateKey gave without looking; nothing for any
    // other.
    long MakeDeferredKey(RegKey handle);
    // After a write that made or found it: the handle's key needs no making any more.
    void DeferredKeyMade(RegKey handle);

    // Keys that this connection made or found with all their ancestors, at data version
    // m_keysVersion: while it stays the same, nobody else has written, and they still are.
    // Our own writes, which never remove a key, carry it forward. Forgotten whenever the
    // connection closes.
    std::set<std::pair<RegKey, std::string>> m_keysWithParents;
    unsigned m_keysVersion = 0;
    std::map<RegKey, OpenKeyInfo> m_handles;
    RegKey m_nextHandle = 0x100;
    // Declared last, so that the keys it makes this store forget outlive it.
    StoreConnection m_connection;
};

}  // namespace vellory
