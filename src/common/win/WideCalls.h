#pragma once
// The wide calls that read names exactly, taken by GetProcAddress and never
// imported: the exe has to load on the older family, whose kernel32 and
// shell32 are not known here to export them. A missing export answers as the
// older family's stubs do: failure with ERROR_CALL_NOT_IMPLEMENTED. Callers
// choose their path from that answer, not from the Windows version.
#include <windows.h>
#include <shlobj.h>

struct WideCalls {
    HANDLE(WINAPI* FindFirstFileW)(LPCWSTR, LPWIN32_FIND_DATAW);
    BOOL(WINAPI* FindNextFileW)(HANDLE, LPWIN32_FIND_DATAW);
    DWORD(WINAPI* GetShortPathNameW)(LPCWSTR, LPWSTR, DWORD);
    BOOL(WINAPI* SHGetPathFromIDListW)(LPCITEMIDLIST, LPWSTR);
};

// The table, resolved on first use. Tests replace entries to play the older
// family (RefusedWideCalls) and put the saved table back.
WideCalls& Wide();

// Every call answering ERROR_CALL_NOT_IMPLEMENTED, as on the older family.
WideCalls RefusedWideCalls();
