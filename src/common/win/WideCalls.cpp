/*
 * Builds the table of wide calls once. Each slot starts at a function that fails with
 * ERROR_CALL_NOT_IMPLEMENTED, and each export found in the already loaded kernel32 or shell32
 * takes over its slot. Wide() keeps the table in a function-local static, so resolution runs on
 * first use and later changes made through the reference persist.
 */
#include "common/win/WideCalls.h"

namespace {

HANDLE WINAPI RefusedFindFirst(LPCWSTR, LPWIN32_FIND_DATAW)
{
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return INVALID_HANDLE_VALUE;
}
BOOL WINAPI RefusedFindNext(HANDLE, LPWIN32_FIND_DATAW)
{
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return FALSE;
}
DWORD WINAPI RefusedShortPath(LPCWSTR, LPWSTR, DWORD)
{
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return 0;
}
BOOL WINAPI RefusedPathFromIDList(LPCITEMIDLIST, LPWSTR)
{
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return FALSE;
}

template <class Function>
void Take(HMODULE module, const char* name, Function& slot)
{
    if (!module)
        return;
    // A name that is not exported leaves the refusing function in its slot.
    if (FARPROC found = GetProcAddress(module, name))
        slot = reinterpret_cast<Function>(reinterpret_cast<void*>(found));
}

WideCalls Resolved()
{
    WideCalls calls = RefusedWideCalls();
    // Both are imported for their ANSI calls, so they are loaded already.
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    HMODULE shell = GetModuleHandleA("shell32.dll");
    Take(kernel, "FindFirstFileW", calls.FindFirstFileW);
    Take(kernel, "FindNextFileW", calls.FindNextFileW);
    Take(kernel, "GetShortPathNameW", calls.GetShortPathNameW);
    Take(shell, "SHGetPathFromIDListW", calls.SHGetPathFromIDListW);
    return calls;
}

}  // namespace

WideCalls RefusedWideCalls()
{
    return WideCalls{RefusedFindFirst, RefusedFindNext, RefusedShortPath, RefusedPathFromIDList};
}

WideCalls& Wide()
{
    static WideCalls calls = Resolved();
    return calls;
}
