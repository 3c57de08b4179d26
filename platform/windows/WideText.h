#pragma once

#include <string>
#include <string_view>

namespace vellory {

// UTF-8 text for the wide Win32 calls. Bytes that are not UTF-8 become U+FFFD.
std::wstring Wide(std::string_view text);

// What the wide calls hand back, as UTF-8.
std::string WideToUtf8(const std::wstring &wide);

// Text for the A-calls and for the files written: the ANSI code page. A character that the
// code page lacks becomes the code page's default character, as the system's own
// conversion does.
std::string Utf8ToAnsi(const std::string &text);

}  // namespace vellory
