#include "platform/windows/FileReplacement.h"

#include "platform/windows/WideText.h"
#include "platform/windows/WindowsError.h"

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <random>

namespace vellory {

namespace {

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

}  // namespace

void FileReplacement::Replace(const std::string &path, const std::string &content)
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

}  // namespace vellory
