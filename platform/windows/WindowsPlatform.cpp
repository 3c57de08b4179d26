#include "platform/windows/WindowsPlatform.h"

#include "platform/windows/Com.h"
#include "platform/windows/SystemLibrary.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WindowsError.h"

#include <windows.h>

#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>

// The interface keeps the Windows names without their A/W suffix; the headers' macros of
// the same names would rename its members here.
#undef RegOpenKeyEx
#undef RegQueryValueEx
#undef RegCreateKey
#undef RegSetValueEx
#undef SystemParametersInfo

namespace vellory {

namespace {

// COM for the length of one shell call: the shell may hand a URL to a handler that needs
// it. Where the thread already has COM (the first picture starts it), this only counts a user.
class ComForThisCall {
public:
    ComForThisCall()
        : m_initialised(SUCCEEDED(com::InitializeEx(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)))
    {
    }
    ~ComForThisCall()
    {
        if (m_initialised)
            com::Uninitialize();
    }
    ComForThisCall(const ComForThisCall &) = delete;
    ComForThisCall &operator=(const ComForThisCall &) = delete;

private:
    bool m_initialised;
};

// The shell, loaded when a click first needs it: with the two DLLs it brings along, it would
// otherwise be loaded before the first window shows, which needs none of it.
struct Shell {
    decltype(&::ShellExecuteA) execute = nullptr;
    decltype(&::SHGetKnownFolderPath) knownFolderPath = nullptr;
};

const Shell &LoadedShell()
{
    static const Shell shell = [] {
        Shell found;
        HMODULE module = LoadSystemLibrary(L"shell32.dll");
        Resolve(module, "ShellExecuteA", found.execute);
        Resolve(module, "SHGetKnownFolderPath", found.knownFolderPath);
        return found;
    }();
    if (!shell.execute || !shell.knownFolderPath)
        throw AppFailure(kErrorFileNotFound, "The Windows shell (shell32.dll) cannot be loaded");
    return shell;
}

struct KnownFolder {
    const char *name;
    const KNOWNFOLDERID *id;
};

// The names that the shortcut writer asks for, and the shell folders behind them.
const KnownFolder kKnownFolders[] = {
    {"Desktop", &FOLDERID_Desktop},
    {"StartMenu", &FOLDERID_StartMenu},
    {"Favorites", &FOLDERID_Favorites},
};

}  // namespace

WindowsPlatform::WindowsPlatform(UserInterfaceServices &ui)
    : m_ui(ui)
{
}

WindowsPlatform::~WindowsPlatform()
{
    for (const auto &[number, key] : m_openKeys)
        ::RegCloseKey(static_cast<HKEY>(key));
}

void WindowsPlatform::ShowMessageBox(const std::string &text)
{
    m_ui.ShowMessageBox(ApplicationTitle(), text);
}

void WindowsPlatform::SetBusyCursor(bool on)
{
    m_ui.SetBusyCursor(on);
}

bool WindowsPlatform::FileExists(const std::string &path)
{
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void WindowsPlatform::RunProgram(const std::string &commandLine)
{
    // CreateProcessA may write into the command line, so it gets a copy of its own.
    std::string line = Utf8ToAnsi(commandLine);
    line.push_back('\0');

    STARTUPINFOA startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process {};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        const DWORD error = GetLastError();
        throw AppFailure(static_cast<int>(error), ErrorText(error));
    }
    // The program runs on by itself; nothing here waits for it or watches it.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

void WindowsPlatform::RunProgramFile(const std::string &path)
{
    // Named as the application, the file is started as it is: the system neither cuts the
    // path at a blank nor searches for it. The command line only repeats the name, quoted,
    // for the program's own use; CreateProcessW may write into it, so it is a copy.
    const std::wstring program = Wide(path);
    std::wstring line = L"\"" + program + L"\"";
    line.push_back(L'\0');

    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process {};
    if (!CreateProcessW(
            program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        const DWORD error = GetLastError();
        throw AppFailure(static_cast<int>(error), ErrorText(error));
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

void WindowsPlatform::OpenDocument(const std::string &verb, const std::string &url)
{
    const Shell &shell = LoadedShell();
    const ComForThisCall com;
    shell.execute(nullptr, Utf8ToAnsi(verb).c_str(), Utf8ToAnsi(url).c_str(), "", nullptr, SW_SHOWNORMAL);
}

std::string WindowsPlatform::SpecialFolderPath(const std::string &name)
{
    for (const KnownFolder &folder : kKnownFolders) {
        if (name != folder.name)
            continue;
        wchar_t *path = nullptr;
        // Created when missing: the caller writes into it straight away.
        const HRESULT result = LoadedShell().knownFolderPath(*folder.id, KF_FLAG_CREATE, nullptr, &path);
        std::wstring found = SUCCEEDED(result) && path ? std::wstring(path) : std::wstring();
        com::TaskMemFree(path);
        if (FAILED(result))
            throw AppFailure(static_cast<int>(result),
                "Cannot find the folder " + name + ": " + ErrorText(static_cast<DWORD>(result)));
        while (!found.empty() && found.back() == L'\\')
            found.pop_back();
        return WideToUtf8(found);
    }
    throw AppFailure(kErrorInvalidParameter, "Unknown special folder: " + name);
}

void WindowsPlatform::WriteTextFile(const std::string &path, const std::vector<std::string> &lines)
{
    std::string content;
    for (const std::string &line : lines) {
        content += Utf8ToAnsi(line);
        content += "\r\n";
    }
    m_files.Replace(path, content);
}

void *WindowsPlatform::WindowsKey(RegKey key) const
{
    if (key == HKEY_CURRENT_USER_ROOT)
        return HKEY_CURRENT_USER;
    if (key == HKEY_LOCAL_MACHINE_ROOT)
        return HKEY_LOCAL_MACHINE;
    const auto found = m_openKeys.find(key);
    return found == m_openKeys.end() ? nullptr : found->second;
}

RegKey WindowsPlatform::Remember(void *windowsKey)
{
    do {
        ++m_lastKey;
    } while (m_lastKey == 0 || m_lastKey == HKEY_CURRENT_USER_ROOT || m_lastKey == HKEY_LOCAL_MACHINE_ROOT
        || m_openKeys.count(m_lastKey));
    m_openKeys.emplace(m_lastKey, windowsKey);
    return m_lastKey;
}

long WindowsPlatform::RegOpenKeyEx(
    RegKey root, const std::string &subKey, std::uint32_t options, std::uint32_t access, RegKey *result)
{
    const HKEY parent = static_cast<HKEY>(WindowsKey(root));
    if (!parent)
        return ERROR_INVALID_HANDLE;
    HKEY opened = nullptr;
    const LSTATUS status = RegOpenKeyExA(parent, Utf8ToAnsi(subKey).c_str(), options, access, &opened);
    if (status == ERROR_SUCCESS)
        *result = Remember(opened);
    return status;
}

long WindowsPlatform::RegQueryValueEx(
    RegKey key, const std::string &valueName, std::uint32_t *type, std::uint8_t *data, std::uint32_t *byteCount)
{
    const HKEY opened = static_cast<HKEY>(WindowsKey(key));
    if (!opened)
        return ERROR_INVALID_HANDLE;
    DWORD valueType = REG_NONE;
    DWORD size = byteCount ? *byteCount : 0;
    const LSTATUS status = RegQueryValueExA(
        opened, Utf8ToAnsi(valueName).c_str(), nullptr, &valueType, data, byteCount ? &size : nullptr);
    if (type)
        *type = valueType;
    if (byteCount)
        *byteCount = size;
    return status;
}

long WindowsPlatform::RegCreateKey(RegKey root, const std::string &subKey, RegKey *result)
{
    const HKEY parent = static_cast<HKEY>(WindowsKey(root));
    if (!parent)
        return ERROR_INVALID_HANDLE;
    HKEY created = nullptr;
    LSTATUS status = RegCreateKeyA(parent, Utf8ToAnsi(subKey).c_str(), &created);
    // For an empty path the system hands back the parent's own handle; closing that under a
    // second number would close the parent too, so the key gets a handle of its own.
    if (status == ERROR_SUCCESS && created == parent)
        status = RegOpenKeyExA(parent, nullptr, 0, MAXIMUM_ALLOWED, &created);
    if (status == ERROR_SUCCESS)
        *result = Remember(created);
    return status;
}

long WindowsPlatform::RegSetValueEx(
    RegKey key, const std::string &valueName, std::uint32_t type, const std::uint8_t *data, std::uint32_t byteCount)
{
    const HKEY opened = static_cast<HKEY>(WindowsKey(key));
    if (!opened)
        return ERROR_INVALID_HANDLE;
    return RegSetValueExA(opened, Utf8ToAnsi(valueName).c_str(), 0, type, data, byteCount);
}

long WindowsPlatform::RegCloseKey(RegKey key)
{
    if (key == HKEY_CURRENT_USER_ROOT || key == HKEY_LOCAL_MACHINE_ROOT)
        return ::RegCloseKey(static_cast<HKEY>(WindowsKey(key)));
    const auto found = m_openKeys.find(key);
    if (found == m_openKeys.end())
        return ERROR_INVALID_HANDLE;
    const LSTATUS status = ::RegCloseKey(static_cast<HKEY>(found->second));
    m_openKeys.erase(found);
    return status;
}

bool WindowsPlatform::SystemParametersInfo(
    std::uint32_t action, std::uint32_t uiParam, const std::string &pvParam, std::uint32_t winIni)
{
    if (action != SPI_SETDESKWALLPAPER)
        return false;
    std::string path = Utf8ToAnsi(pvParam);
    return SystemParametersInfoA(action, uiParam, path.data(), winIni) != FALSE;
}

std::unique_ptr<DesktopPlatform> CreateSystemPlatform(UserInterfaceServices &ui)
{
    return std::make_unique<WindowsPlatform>(ui);
}

}  // namespace vellory
