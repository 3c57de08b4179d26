// Reads what another program shows, for the tests that drive it from outside as a user would:
//
//   window_reader controls <title>    every control of the visible window with this title (blanks
//                                     at its end aside),
//                                     one a line: id, class, visible, state, width x height, text
//   window_reader icons <file>        the pictures of an icon file (.ico) or of a program's icons,
//                                     one a line: size in bytes and a hash, sorted
//   window_reader running <path>      status 0 while a process runs the program at this path
//   window_reader started <path> <s>  says "watching", waits up to s seconds for the program to
//                                     start, then prints the program files of it, its parent, their
//                                     parent... on one line, and "elevated" with 1 or 0
//
// A control's state is 1 or 0 for a check box (checked or not), <position>/<end> for a progress
// bar, - for the rest. Fields are separated by tabs; a line break inside a control's text is
// written as "\n". The status is 1 when no such window or process is found, 2 on a wrong command line.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <commctrl.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Win32Checks.h"

namespace {

using vellory::test::Utf8;

// The text as another process's control holds it: WM_GETTEXT crosses processes, GetWindowText
// does not for controls.
std::wstring TextOf(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
        return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(
            window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 2000, &copied))
        return {};
    text.resize(copied);
    std::wstring flat;
    for (wchar_t c : text) {
        if (c == L'\r')
            continue;
        if (c == L'\n')
            flat += L"\\n";
        else
            flat += c;
    }
    return flat;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// "1" or "0" for a check box or radio button, "<position>/<end>" for a progress bar, "-" for any
// other control.
std::string StateOf(HWND window)
{
    if (ClassOf(window) == L"msctls_progress32") {
        DWORD_PTR position = 0, end = 0;
        SendMessageTimeoutW(window, PBM_GETPOS, 0, 0, SMTO_ABORTIFHUNG, 2000, &position);
        SendMessageTimeoutW(window, PBM_GETRANGE, FALSE, 0, SMTO_ABORTIFHUNG, 2000, &end);
        return std::to_string(position) + "/" + std::to_string(end);
    }
    if (ClassOf(window) != L"Button")
        return "-";
    const LONG type = GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK;
    if (type != BS_CHECKBOX && type != BS_AUTOCHECKBOX && type != BS_3STATE && type != BS_AUTO3STATE
        && type != BS_RADIOBUTTON && type != BS_AUTORADIOBUTTON)
        return "-";
    DWORD_PTR state = 0;
    SendMessageTimeoutW(window, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &state);
    return state == BST_CHECKED ? "1" : "0";
}

struct Search {
    std::wstring title;
    HWND found = nullptr;
};

int Controls(const std::wstring &title)
{
    Search search {title};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto *s = reinterpret_cast<Search *>(data);
            wchar_t text[512] = {};
            GetWindowTextW(window, text, 512);
            // The installer's pages end their title with a blank that nobody sees.
            std::wstring title = text;
            while (!title.empty() && title.back() == L' ')
                title.pop_back();
            if (IsWindowVisible(window) && s->title == title) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (!search.found)
        return 1;
    std::vector<HWND> children;
    EnumChildWindows(
        search.found,
        [](HWND window, LPARAM data) -> BOOL {
            reinterpret_cast<std::vector<HWND> *>(data)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    for (HWND child : children) {
        RECT client = {};
        GetClientRect(child, &client);
        std::printf("%d\t%s\t%d\t%s\t%ldx%ld\t%s\n", GetDlgCtrlID(child), Utf8(ClassOf(child)).c_str(),
            IsWindowVisible(child) ? 1 : 0, StateOf(child).c_str(), client.right, client.bottom,
            Utf8(TextOf(child)).c_str());
    }
    return 0;
}

// "1" when the process runs with an elevated token, "0" when not, "?" when it cannot be asked.
const char *ElevationOf(DWORD pid)
{
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process)
        return "?";
    HANDLE token = nullptr;
    TOKEN_ELEVATION elevation = {};
    DWORD size = 0;
    const bool known = OpenProcessToken(process, TOKEN_QUERY, &token)
        && GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size);
    if (token)
        CloseHandle(token);
    CloseHandle(process);
    return known ? (elevation.TokenIsElevated ? "1" : "0") : "?";
}

std::wstring ImageOf(DWORD pid)
{
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process)
        return {};
    wchar_t path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    const bool known = QueryFullProcessImageNameW(process, 0, path, &size);
    CloseHandle(process);
    return known ? path : L"";
}

std::vector<PROCESSENTRY32W> Snapshot()
{
    std::vector<PROCESSENTRY32W> all;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return all;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        all.push_back(entry);
    CloseHandle(snapshot);
    return all;
}

// A process running the program at this path (compared without regard to case), or 0.
DWORD Find(const std::vector<PROCESSENTRY32W> &all, const std::wstring &path)
{
    const std::wstring file = path.substr(path.find_last_of(L'\\') + 1);
    for (const PROCESSENTRY32W &process : all)
        if (lstrcmpiW(process.szExeFile, file.c_str()) == 0
            && lstrcmpiW(ImageOf(process.th32ProcessID).c_str(), path.c_str()) == 0)
            return process.th32ProcessID;
    return 0;
}

int Running(const std::wstring &path)
{
    return Find(Snapshot(), path) ? 0 : 1;
}

// Waits for the program to start and tells who started it. A program that another one starts
// through a go-between (Explorer) outlives it, so every process seen while waiting is kept: the
// go-between has usually ended by the time its child is asked for its parent.
int Started(const std::wstring &path, int seconds)
{
    std::map<DWORD, PROCESSENTRY32W> seen;
    std::printf("watching\n");
    std::fflush(stdout);
    for (DWORD waited = 0; waited < DWORD(seconds) * 1000; waited += 5) {
        const std::vector<PROCESSENTRY32W> all = Snapshot();
        for (const PROCESSENTRY32W &process : all)
            seen[process.th32ProcessID] = process;
        const DWORD pid = Find(all, path);
        if (!pid) {
            Sleep(5);
            continue;
        }
        // The chain of program files up to the first ancestor not seen, and the elevation.
        std::string chain;
        for (DWORD at = pid; seen.count(at) && chain.size() < 4096; at = seen[at].th32ParentProcessID)
            chain += (chain.empty() ? "" : "\t") + Utf8(seen[at].szExeFile);
        std::printf("%s\nelevated\t%s\n", chain.c_str(), ElevationOf(pid));
        return 0;
    }
    return 1;
}

// FNV-1a: enough to tell two pictures apart.
unsigned long long HashOf(const unsigned char *bytes, std::size_t size)
{
    unsigned long long hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// The pictures of an icon file (.ico) or of a program's icon resources, one a line: size in bytes
// and hash, sorted, so that the two can be compared line by line.
int Icons(const std::wstring &path)
{
    std::vector<std::string> lines;
    auto add = [&](const unsigned char *bytes, std::size_t size) {
        char line[64];
        std::snprintf(line, sizeof line, "%zu\t%016llx", size, HashOf(bytes, size));
        lines.push_back(line);
    };
    if (path.size() > 4 && lstrcmpiW(path.c_str() + path.size() - 4, L".ico") == 0) {
        const HANDLE file
            = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return 1;
        std::vector<unsigned char> bytes(GetFileSize(file, nullptr));
        DWORD read = 0;
        ReadFile(file, bytes.data(), DWORD(bytes.size()), &read, nullptr);
        CloseHandle(file);
        // ICONDIR: 6 bytes, then a 16-byte entry per picture with its size and offset at 8 and 12.
        const auto word = [&](std::size_t at) { return bytes[at] | bytes[at + 1] << 8; };
        const auto dword = [&](std::size_t at) { return std::size_t(word(at) | word(at + 2) << 16); };
        if (read != bytes.size() || bytes.size() < 6)
            return 1;
        for (std::size_t i = 0, count = word(4); i < count; ++i) {
            const std::size_t entry = 6 + 16 * i;
            if (entry + 16 > bytes.size() || dword(entry + 12) + dword(entry + 8) > bytes.size())
                return 1;
            add(bytes.data() + dword(entry + 12), dword(entry + 8));
        }
    } else {
        const HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        if (!module)
            return 1;
        struct Context {
            HMODULE module;
            decltype(add) *add;
        } context {module, &add};
        EnumResourceNamesW(
            module, MAKEINTRESOURCEW(3) /* RT_ICON */,
            [](HMODULE m, LPCWSTR type, LPWSTR name, LONG_PTR data) -> BOOL {
                auto *c = reinterpret_cast<Context *>(data);
                const HRSRC found = FindResourceW(m, name, type);
                const HGLOBAL loaded = found ? LoadResource(m, found) : nullptr;
                if (loaded)
                    (*c->add)(static_cast<const unsigned char *>(LockResource(loaded)), SizeofResource(m, found));
                return TRUE;
            },
            reinterpret_cast<LONG_PTR>(&context));
        FreeLibrary(module);
    }
    std::sort(lines.begin(), lines.end());
    for (const std::string &line : lines)
        std::printf("%s\n", line.c_str());
    return lines.empty() ? 1 : 0;
}

}  // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc == 3 && std::wstring(argv[1]) == L"controls")
        return Controls(argv[2]);
    if (argc == 3 && std::wstring(argv[1]) == L"icons")
        return Icons(argv[2]);
    if (argc == 3 && std::wstring(argv[1]) == L"running")
        return Running(argv[2]);
    if (argc == 4 && std::wstring(argv[1]) == L"started")
        return Started(argv[2], _wtoi(argv[3]));
    std::fprintf(stderr,
        "usage: window_reader controls <title> | icons <file> | running <program path> | started <program path> "
        "<seconds>\n");
    return 2;
}
