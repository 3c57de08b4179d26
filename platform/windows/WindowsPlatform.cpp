#include "platform/windows/WindowsPlatform.h"

#include "platform/windows/Com.h"
#include "platform/windows/SystemLibrary.h"
#include "platform/windows/WideText.h"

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

#include <algorithm>
#include <iterator>
#include <random>

namespace vellory {

namespace {

std::string WideToCodePage(const std::wstring &wide, UINT codePage)
{
    if (wide.empty())
        return {};
    const int size
        = WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size, nullptr, nullptr);
    return text;
}

std::string WideToUtf8(const std::wstring &wide)
{
    return WideToCodePage(wide, CP_UTF8);
}

// Text for the A-calls and for the files written: the ANSI code page. A character that the
// code page lacks becomes the code page's default character, as the system's own
// conversion does.
std::string Utf8ToAnsi(const std::string &text)
{
    return WideToCodePage(Wide(text), CP_ACP);
}

// The system's description of an error number, without the line break it ends with.
std::string ErrorText(DWORD error)
{
    wchar_t *buffer = nullptr;
    const DWORD length
        = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
            nullptr, error, 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    std::wstring text = length ? std::wstring(buffer, length) : std::wstring();
    if (buffer)
        LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
        text.pop_back();
    if (text.empty())
        return "Error " + std::to_string(error);
    return WideToUtf8(text);
}

[[noreturn]] void ThrowWindowsError(DWORD error, const std::string &what)
{
    throw AppFailure(static_cast<int>(error), what + ": " + ErrorText(error));
}

// The folder and the name of a path; the folder is "." for a bare name.
void SplitPath(const std::wstring &path, std::wstring &folder, std::wstring &name)
{
    const std::size_t separator = path.find_last_of(L"\\/");
    if (separator == std::wstring::npos) {
        folder = L".";
        name = path;
    } else {
        folder = path.substr(0, separator);
        name = path.substr(separator + 1);
    }
}

// Our temporary files are named after the target + this + six letters or digits + ".tmp",
// a name that no one else's file carries. A write first tries the name with kFixedLetters, so
// that it needs no random letters and no look through the folder; only while that name is
// taken (another write of the same file is going on, or one was killed) does it pick random
// ones.
constexpr wchar_t kTemporaryMarker[] = L".vellory-tmp-";
constexpr std::size_t kTemporaryLetters = 6;
constexpr wchar_t kFixedLetters[] = L"000000";
constexpr wchar_t kTemporaryEnd[] = L".tmp";
constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
// A temporary file not written to for this long (in 100 ns steps: one minute) belongs to a
// write that will never finish.
constexpr ULONGLONG kOneSecond = 10000000ull;
constexpr ULONGLONG kStaleAfter = 60 * kOneSecond;

bool IsTemporaryName(const std::wstring &entry, const std::wstring &prefix)
{
    const std::size_t endSize = std::size(kTemporaryEnd) - 1;
    if (entry.size() != prefix.size() + kTemporaryLetters + endSize || entry.compare(0, prefix.size(), prefix) != 0
        || entry.compare(prefix.size() + kTemporaryLetters, endSize, kTemporaryEnd) != 0)
        return false;
    const std::wstring letters = entry.substr(prefix.size(), kTemporaryLetters);
    return letters.find_first_not_of(kLetters) == std::wstring::npos;
}

ULONGLONG Ticks(const FILETIME &time)
{
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// A write that was killed leaves its temporary file behind, and nothing else would ever
// remove it. Only what is surely such a file goes: an ordinary file (not a folder, not a
// link) with our marker for this very name, left alone for a minute, so that a write going
// on in another copy of the program keeps its file. Who owns it is not asked: the shell
// folders written to are the user's own.
// Returns the time from which a temporary file that this look did not remove may have become
// stale: the one kept here that turns stale first, or one made from now on.
ULONGLONG RemoveStaleTemporaryFiles(const std::wstring &folder, const std::wstring &name, const FILETIME &now)
{
    // A file made after this moment was written no earlier than a second before it.
    ULONGLONG due = Ticks(now) + kStaleAfter - kOneSecond;
    const std::wstring prefix = name + kTemporaryMarker;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(
        (folder + L"\\" + prefix + std::wstring(kTemporaryLetters, L'?') + kTemporaryEnd).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return due;
    do {
        // The pattern also matches short names and shorter ones: the name itself decides.
        if (!IsTemporaryName(found.cFileName, prefix))
            continue;
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            continue;
        const ULONGLONG written = Ticks(found.ftLastWriteTime);
        if (Ticks(now) > written && Ticks(now) - written > kStaleAfter)
            DeleteFileW((folder + L"\\" + found.cFileName).c_str());
        else if (written + kStaleAfter + 1 < due)
            due = written + kStaleAfter + 1;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return due;
}

// Owns the temporary file of WriteTextFile until it has taken the target's place.
class TemporaryFile {
public:
    ~TemporaryFile()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
        if (!m_path.empty())
            DeleteFileW(m_path.c_str());
    }

    // The name with kFixedLetters beside the target, so that the final move stays on one
    // volume, made only if nobody has it: ERROR_SUCCESS, ERROR_FILE_EXISTS when it is taken,
    // or what else went wrong.
    DWORD createFixed(const std::wstring &folder, const std::wstring &name)
    {
        return createAs(folder + L"\\" + name + kTemporaryMarker + kFixedLetters + kTemporaryEnd);
    }

    // An unused name with random letters beside the target.
    DWORD createRandom(const std::wstring &folder, const std::wstring &name)
    {
        // Seeded once per thread: a fresh random_device on every write costs more than the
        // write itself.
        thread_local std::mt19937 random(std::random_device {}());
        std::uniform_int_distribution<std::size_t> pick(0, std::size(kLetters) - 2);
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::wstring candidate = folder + L"\\" + name + kTemporaryMarker;
            for (std::size_t i = 0; i < kTemporaryLetters; ++i)
                candidate += kLetters[pick(random)];
            candidate += kTemporaryEnd;
            if (const DWORD error = createAs(candidate); error != ERROR_FILE_EXISTS)
                return error;
        }
        return ERROR_FILE_EXISTS;
    }

    DWORD write(const std::string &content)
    {
        std::size_t done = 0;
        while (done < content.size()) {
            DWORD written = 0;
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1u << 20));
            if (!WriteFile(m_handle, content.data() + done, chunk, &written, nullptr))
                return GetLastError();
            done += written;
        }
        return FlushFileBuffers(m_handle) ? ERROR_SUCCESS : GetLastError();
    }

    DWORD close()
    {
        const BOOL closed = CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
        return closed ? ERROR_SUCCESS : GetLastError();
    }

    DWORD replace(const std::wstring &target)
    {
        if (!MoveFileExW(m_path.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return GetLastError();
        // Its name now belongs to the target, so there is nothing left to remove.
        m_path.clear();
        return ERROR_SUCCESS;
    }

private:
    DWORD createAs(const std::wstring &candidate)
    {
        m_handle
            = CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (m_handle != INVALID_HANDLE_VALUE) {
            m_path = candidate;
            return ERROR_SUCCESS;
        }
        const DWORD error = GetLastError();
        return error == ERROR_ALREADY_EXISTS ? ERROR_FILE_EXISTS : error;
    }

    HANDLE m_handle = INVALID_HANDLE_VALUE;
    std::wstring m_path;
};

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
    const std::wstring target = Wide(path);
    const std::string what = "Cannot write " + path;

    std::wstring folder;
    std::wstring name;
    SplitPath(target, folder, name);
    if (name.empty())
        ThrowWindowsError(ERROR_INVALID_NAME, what);

    // A read-only file is not replaced, and a folder never is: the move below would do either
    // on some systems.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        ThrowWindowsError(ERROR_ACCESS_DENIED, what);

    std::string content;
    for (const std::string &line : lines) {
        content += Utf8ToAnsi(line);
        content += "\r\n";
    }

    // The text goes to a temporary file beside the target first (see TemporaryFileLooks and
    // RemoveStaleTemporaryFiles).
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    TemporaryFile temporary;
    DWORD created = m_temporaryLooks.CreateFixedName(
        target, Ticks(now), [&] { return RemoveStaleTemporaryFiles(folder, name, now); },
        [&] { return temporary.createFixed(folder, name); }, static_cast<DWORD>(ERROR_FILE_EXISTS));
    if (created == ERROR_FILE_EXISTS)
        created = temporary.createRandom(folder, name);
    if (created != ERROR_SUCCESS)
        ThrowWindowsError(created, what);
    if (const DWORD error = temporary.write(content))
        ThrowWindowsError(error, what);
    if (const DWORD error = temporary.close())
        ThrowWindowsError(error, what);
    if (const DWORD error = temporary.replace(target))
        ThrowWindowsError(error, what);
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
