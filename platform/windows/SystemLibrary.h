// System DLLs loaded at their first use rather than with the program: each one the program
// imports is loaded, with what it imports in turn, before the first window can show.
#pragma once

#include <windows.h>

namespace vellory {

// From the system folder only, never from beside the program. Null where it cannot be loaded.
inline HMODULE LoadSystemLibrary(const wchar_t *name)
{
    return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

// A function of a loaded DLL, typed as its declaration (decltype(&::Name)); null where missing.
template <class Function> void Resolve(HMODULE module, const char *name, Function &function)
{
    function
        = module ? reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name))) : nullptr;
}

}  // namespace vellory
