/*
 * Reads what startup needs from the platform: the install path from the current user's registry
 * key, whether the system is of the NT family, the application-data folder, and whether a path is
 * an existing folder. The folder lookup prefers the wide shell call and reduces its answer to an
 * ANSI path that names the same folder.
 */
#include "replay/ReplayFolder.h"

#include <shlobj.h>

#include <algorithm>
#include <vector>

#include "common/Exception.h"
#include "common/win/AnsiNames.h"
#include "common/win/Handles.h"
#include "common/win/WideCalls.h"
#include "replay/StartupDecision.h"
#include "replay/StartupTexts.h"

static_assert(kRegSz == REG_SZ && kRegExpandSz == REG_EXPAND_SZ);

namespace {
// Read-only: some installations deny KEY_READ on the key, so narrower rights
// are tried before giving up.
RegKey OpenInstallKey()
{
    const REGSAM rights[] = {
        KEY_READ,
        STANDARD_RIGHTS_READ | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS,
        KEY_QUERY_VALUE,
    };
    RegKey key;
    // The first access right that is accepted returns the open key; when all three fail, the empty
    // key makes the caller read no path.
    for (REGSAM access : rights) {
        if (RegOpenKeyExA(HKEY_CURRENT_USER, startup::kInstallKey, 0, access, key.Put()) == ERROR_SUCCESS)
            return key;
    }
    return RegKey();
}
}  // namespace

std::string ReadInstallPath()
{
    RegKey key = OpenInstallKey();
    if (!key)
        return {};
    DWORD type = 0;
    DWORD size = 0;
    // This first query only asks for the size; a missing value, or one of zero bytes, reads as no
    // install path.
    if (RegQueryValueExA(key.Get(), startup::kInstallValue, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        size == 0)
        return {};
    std::vector<char> data(size);
    if (RegQueryValueExA(key.Get(), startup::kInstallValue, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                         &size) != ERROR_SUCCESS)
        return {};
    // The length is capped at the buffer so the view stays inside it; a type that
    // RegistryValueText rejects raises instead of giving empty.
    auto text = RegistryValueText(type, std::string_view(data.data(), std::min<size_t>(size, data.size())));
    if (!text)
        throw Exception(FormatText(startup::kBadValueTypeFormat, startup::kInstallValue));
    return *text;
}

bool IsWindowsNT()
{
    OSVERSIONINFOA info = {};
    static_assert(sizeof info == 148);
    info.dwOSVersionInfoSize = sizeof info;
    return GetVersionExA(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

std::string GetAppDataFolder(HWND owner)
{
    ComPtr<IMalloc> allocator;
    if (FAILED(SHGetMalloc(allocator.Put())) || !allocator)
        return {};
    LPITEMIDLIST list = nullptr;
    HRESULT hr = SHGetSpecialFolderLocation(owner, CSIDL_APPDATA, &list);
    ShellMemory<ITEMIDLIST> owned(allocator.Get(), list);
    if (FAILED(hr) || !owned)
        return {};
    // Read wide: for a user name the code page lacks, the ANSI path is fitted
    // or holds "?", and names no folder or another one.
    wchar_t widePath[MAX_PATH] = {};
    if (Wide().SHGetPathFromIDListW(owned.Get(), widePath)) {
        // The last character is set to NUL so the path ends within the buffer whatever the call
        // wrote.
        widePath[MAX_PATH - 1] = L'\0';
        // A folder with neither an exact name nor an exact short form gives an empty string, as a
        // missing folder does.
        return ReachableFolder(widePath).value_or(std::string());
    }
    // Refused: the older family, whose names are ANSI.
    char path[MAX_PATH] = {};
    if (!SHGetPathFromIDListA(owned.Get(), path))
        return {};
    path[sizeof path - 1] = '\0';
    return path;
}

bool DirectoryExists(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
