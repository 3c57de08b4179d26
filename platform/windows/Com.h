// COM, with its library loaded at the first call rather than with the program: loading it and
// what it brings along (the RPC runtime, the COM base) costs start-up time before the first
// window shows, and that window needs none before its first paint.
#pragma once

// No Windows headers here: included before them, they would rename the platform's members.
struct _GUID;

namespace vellory::com {

// The COM functions of the same names. Where the library cannot be loaded, each fails as
// COM would without it (CO_E_NOTINITIALIZED, E_NOTIMPL, nothing freed).
long InitializeEx(unsigned long flags);  // HRESULT, DWORD
void Uninitialize();
long CreateInstance(const _GUID &classId, unsigned long context, const _GUID &interfaceId, void **made);
void TaskMemFree(void *memory);

// COM for the calling thread, apartment-threaded, from the first call on: made when the
// program first needs it, and ended by EndForThread (once, on the same thread).
void StartForThread();
void EndForThread();

}  // namespace vellory::com
