#include "WideText.h"

#include <windows.h>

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

}  // namespace

std::wstring Wide(std::string_view text)
{
    if (text.empty())
        return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(size, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), size);
    return wide;
}

std::string WideToUtf8(const std::wstring &wide)
{
    return WideToCodePage(wide, CP_UTF8);
}

std::string Utf8ToAnsi(const std::string &text)
{
    return WideToCodePage(Wide(text), CP_ACP);
}

}  // namespace vellory
