#include "platform/windows/Com.h"

#include "platform/windows/SystemLibrary.h"

#include <objbase.h>

namespace vellory::com {

namespace {

struct Library {
    decltype(&::CoInitializeEx) initializeEx = nullptr;
    decltype(&::CoUninitialize) uninitialize = nullptr;
    decltype(&::CoCreateInstance) createInstance = nullptr;
    decltype(&::CoTaskMemFree) taskMemFree = nullptr;
};

// Loaded once and kept for the program's life: the objects COM made live in it.
const Library &Loaded()
{
    static const Library library = [] {
        Library found;
        if (HMODULE module = LoadSystemLibrary(L"ole32.dll")) {
            Resolve(module, "CoInitializeEx", found.initializeEx);
            Resolve(module, "CoUninitialize", found.uninitialize);
            Resolve(module, "CoCreateInstance", found.createInstance);
            Resolve(module, "CoTaskMemFree", found.taskMemFree);
        }
        return found;
    }();
    return library;
}

thread_local bool t_started = false;
thread_local bool t_initialised = false;

}  // namespace

long InitializeEx(unsigned long flags)
{
    const Library &library = Loaded();
    return library.initializeEx ? library.initializeEx(nullptr, flags) : E_NOTIMPL;
}

void Uninitialize()
{
    if (const Library &library = Loaded(); library.uninitialize)
        library.uninitialize();
}

long CreateInstance(const _GUID &classId, unsigned long context, const _GUID &interfaceId, void **made)
{
    const Library &library = Loaded();
    if (!library.createInstance) {
        *made = nullptr;
        return CO_E_NOTINITIALIZED;
    }
    return library.createInstance(classId, nullptr, context, interfaceId, made);
}

void TaskMemFree(void *memory)
{
    // The shell allocates what it hands out through COM, so COM is loaded by then.
    if (!memory)
        return;
    if (const Library &library = Loaded(); library.taskMemFree)
        library.taskMemFree(memory);
}

void StartForThread()
{
    if (t_started)
        return;
    t_started = true;
    t_initialised = SUCCEEDED(InitializeEx(COINIT_APARTMENTTHREADED));
}

void EndForThread()
{
    if (t_initialised)
        Uninitialize();
    t_started = t_initialised = false;
}

}  // namespace vellory::com
