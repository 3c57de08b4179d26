#pragma once

#include <string>
#include <string_view>

namespace vellory {

// UTF-8 text for the wide Win32 calls. Bytes that are not UTF-8 become U+FFFD.
std::wstring Wide(std::string_view text);

}  // namespace vellory
