#pragma once

// The desktop services on Linux: the registry is an SQLite store, the special folders are
// the XDG user folders, programs and URLs are started detached without a shell, and the
// wallpaper is recorded and, on the desktops we know, set through their own tools.

#include "platform/DesktopPlatform.h"
#include "platform/linux/FileReplacement.h"
#include "platform/linux/RegistryStore.h"

#include <optional>

namespace vellory {

class LinuxPlatform : public DesktopPlatform {
public:
    // The store is at RegistryStore::DefaultPath(), looked up when the registry is first used:
    // without a home folder the program still starts, and only what needs one fails.
    explicit LinuxPlatform(UserInterfaceServices &ui);
    // The wallpapers are looked for beside programFolder, as "../share/vellory/backgrounds";
    // empty: the folder of the running program.
    LinuxPlatform(UserInterfaceServices &ui, std::string registryPath, std::string programFolder = {});

    // For tests: the calls that WriteTextFile goes through from now on.
    void UseFileSystemCalls(const FileSystemCalls &calls) { m_replacement.UseFileSystemCalls(calls); }

    void ShowMessageBox(const std::string &text) override;
    void SetBusyCursor(bool on) override;
    bool FileExists(const std::string &path) override;
    void RunProgram(const std::string &commandLine) override;
    void RunProgramFile(const std::string &path) override;
    void OpenDocument(const std::string &verb, const std::string &url) override;
    std::string SpecialFolderPath(const std::string &name) override;
    void WriteTextFile(const std::string &path, const std::vector<std::string> &lines) override;
    // A desktop entry "vellory-<key>.desktop" in the Start Menu folder, the applications folder
    // that the desktops' menus read; written as WriteTextFile writes.
    void AddToApplicationMenu(const std::string &key, const std::string &name, const std::string &url) override;

    // Without a store, because no home folder can be found, these give kErrorRegistryIo
    // (RegCloseKey kErrorInvalidHandle) instead of throwing.
    long RegOpenKeyEx(
        RegKey root, const std::string &subKey, std::uint32_t options, std::uint32_t access, RegKey *result) override;
    long RegQueryValueEx(RegKey key, const std::string &valueName, std::uint32_t *type, std::uint8_t *data,
        std::uint32_t *byteCount) override;
    long RegCreateKey(RegKey root, const std::string &subKey, RegKey *result) override;
    long RegSetValueEx(RegKey key, const std::string &valueName, std::uint32_t type, const std::uint8_t *data,
        std::uint32_t byteCount) override;
    long RegCloseKey(RegKey key) override;

    bool SystemParametersInfo(
        std::uint32_t action, std::uint32_t uiParam, const std::string &pvParam, std::uint32_t winIni) override;

private:
    // The store, made on first use; null while its place cannot be found.
    RegistryStore *Registry();

    UserInterfaceServices &m_ui;
    std::string m_registryPath;  // empty: the default place, not yet looked up
    std::optional<RegistryStore> m_registry;
    std::string m_programFolder;  // empty: the running program's, looked up when needed
    FileReplacement m_replacement;
};

// Turns a Windows-style path into a native one: every "\" becomes "/".
std::string NativePath(const std::string &windowsPath);

}  // namespace vellory
