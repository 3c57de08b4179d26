#include "platform/windows/WindowsError.h"

#include "platform/DesktopPlatform.h"
#include "platform/windows/WideText.h"

#include <windows.h>

namespace vellory {

std::string ErrorText(unsigned long error)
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

void ThrowWindowsError(unsigned long error, const std::string &what)
{
    throw AppFailure(static_cast<int>(error), what + ": " + ErrorText(error));
}

}  // namespace vellory
