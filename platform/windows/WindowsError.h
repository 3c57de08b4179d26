#pragma once

// Errors of the Win32 calls, said as the system says them.

#include <string>

namespace vellory {

// The system's description of an error number (a DWORD), without the line break it ends with.
std::string ErrorText(unsigned long error);

// Throws AppFailure with the error's number and "<what>: <the system's description>".
[[noreturn]] void ThrowWindowsError(unsigned long error, const std::string &what);

}  // namespace vellory
