// What the Windows test programs share: one way of reporting a failed check, UTF-8 both ways for
// the wide calls, a pump that lets the windows paint, and the screen's dpi.
//
// A failed check is counted and reported, and the program goes on to the next: one run shows
// every fault. Each report names what was checked, what it was, what it should have been and
// where (the file, the line and the case being checked), in the same few lines whichever program
// it comes from; Finish turns the count into the program's exit status.
#pragma once

#include <windows.h>

#include <cstdio>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace vellory::test {

inline int g_failedChecks = 0;
// The case or table row being checked, named in every report (see Checking).
inline std::string g_checking;

// Names the case or table row that the checks in its scope are about. Scopes nest: an inner
// one adds its name to the outer's.
class Checking {
public:
    explicit Checking(const std::string &about)
        : m_outer(std::exchange(g_checking, g_checking.empty() ? about : g_checking + ", " + about))
    {
    }
    ~Checking() { g_checking = std::move(m_outer); }
    Checking(const Checking &) = delete;
    Checking &operator=(const Checking &) = delete;

private:
    std::string m_outer;
};

// Reports a failed check: what was checked, what it was, what it should have been, and where.
// Printed at once, so that a program that dies later still shows it.
inline void Fail(std::string_view what, std::string_view actual, std::string_view expected,
    std::source_location where = std::source_location::current())
{
    ++g_failedChecks;
    std::string_view file = where.file_name();
    file.remove_prefix(file.find_last_of("/\\") + 1);
    std::printf("FAIL %.*s:%u%s%s: %.*s\n    actual:   %.*s\n    expected: %.*s\n", int(file.size()), file.data(),
        unsigned(where.line()), g_checking.empty() ? "" : ", checking ", g_checking.c_str(), int(what.size()),
        what.data(), int(actual.size()), actual.data(), int(expected.size()), expected.data());
    std::fflush(stdout);
}

// Prints the count of failed checks, with what the run covered, and gives the program's exit
// status: 1 after any failed check, else 0.
inline int Finish(std::string_view covered = {})
{
    std::printf("%s: %d failed checks%s%.*s\n", g_failedChecks ? "FAIL" : "PASS", g_failedChecks,
        covered.empty() ? "" : " ", int(covered.size()), covered.data());
    std::fflush(stdout);
    return g_failedChecks ? 1 : 0;
}

inline std::string Utf8(const std::wstring &text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

inline std::wstring Wide(std::string_view text)
{
    if (text.empty())
        return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), size);
    return wide;
}

// Values as a report shows them. Text is quoted, with every byte outside printable ASCII
// written as \xNN, so that a stray control character or a wrong encoding shows.
inline std::string Show(std::string_view text)
{
    std::string shown = "\"";
    for (const unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            shown += char(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            shown += escaped;
        }
    }
    return shown + "\"";
}
inline std::string Show(const std::string &text)
{
    return Show(std::string_view(text));
}
inline std::string Show(const char *text)
{
    return Show(std::string_view(text));
}
inline std::string Show(const std::wstring &text)
{
    return Show(Utf8(text));
}
inline std::string Show(bool value)
{
    return value ? "true" : "false";
}
template <typename Number>
requires std::is_arithmetic_v<Number> std::string Show(Number value)
{
    return std::to_string(value);
}
template <typename First, typename Second> std::string Show(const std::pair<First, Second> &pair);
template <typename Item> std::string Show(const std::vector<Item> &items);
template <typename Value> std::string Show(const std::optional<Value> &value)
{
    return value ? Show(*value) : "nothing";
}
template <typename First, typename Second> std::string Show(const std::pair<First, Second> &pair)
{
    return "(" + Show(pair.first) + ", " + Show(pair.second) + ")";
}
template <typename Item> std::string Show(const std::vector<Item> &items)
{
    std::string shown = "[";
    for (const Item &item : items)
        shown += (shown.size() > 1 ? ", " : "") + Show(item);
    return shown + "]";
}

// Checks that the condition holds; what names it.
inline bool Check(bool condition, std::string_view what, std::source_location where = std::source_location::current())
{
    if (!condition)
        Fail(what, "false", "true", where);
    return condition;
}

// Checks that actual == expected; what names the value.
template <typename Actual, typename Expected>
bool CheckEqual(std::string_view what, const Actual &actual, const Expected &expected,
    std::source_location where = std::source_location::current())
{
    const bool same = actual == expected;
    if (!same)
        Fail(what, Show(actual), Show(expected), where);
    return same;
}

// About 200 ms of messages: long enough for a window and its controls to paint.
inline void Pump()
{
    MSG message;
    for (int round = 0; round < 20; ++round) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
}

// The screen's resolution, as the windows are laid out for it.
inline int ScreenDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

}  // namespace vellory::test

// The check written out as it stands in the source names what was checked.
#define CHECK(condition) ::vellory::test::Check(static_cast<bool>(condition), #condition)
#define CHECK_EQ(actual, expected) ::vellory::test::CheckEqual(#actual, (actual), (expected))
