/*
 * Scratch folders and real files for the Windows tests. TempDir makes a uniquely named folder
 * under the temp folder and removes it with RemoveTree, which deletes through wide calls. Writing,
 * reading and time-setting helpers throw std::runtime_error when they fail. NameListText copies a
 * NUL-separated list, and ScanOrder lists a folder through the program's own FileSearch.
 */
#include "TestSupport.h"

#include <stdexcept>

#include "common/win/Handles.h"
#include "replay/FileSearch.h"
#include "replay/ReplayScan.h"

// Names join the process id, the tick count and a counter, such as "slotwell-1234-98765-1"; a
// clash raises the counter and tries again, and any other error throws.
TempDir::TempDir()
{
    char base[MAX_PATH];
    GetTempPathA(sizeof base, base);
    static int counter = 0;
    for (;;) {
        std::string p = std::string(base) + "slotwell-" + std::to_string(GetCurrentProcessId()) + "-" +
                        std::to_string(GetTickCount()) + "-" + std::to_string(++counter);
        if (CreateDirectoryA(p.c_str(), nullptr)) {
            // The final backslash lets operator/ append a bare name.
            path_ = p + "\\";
            return;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            throw std::runtime_error("cannot create a folder under " + std::string(base));
    }
}

// RemoveTree drops the final backslash before deleting.
TempDir::~TempDir() { RemoveTree(path_); }

namespace {

// The first call measures and the second fills; with an explicit length no terminator is written,
// and empty input yields an empty string.
std::wstring Wide(const std::string& ansi)
{
    int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), w.data(), n);
    return w;
}

// Wide calls: a name outside the ANSI code page comes back from the ANSI
// search as "?" or as another name's best fit, and would stay behind.
void RemoveTreeW(const std::wstring& dir)
{
    WIN32_FIND_DATAW fd;
    FindHandle search(FindFirstFileW((dir + L"\\*").c_str(), &fd));
    if (search) {
        do {
            std::wstring name = fd.cFileName;
            if (name == L"." || name == L"..")
                continue;
            std::wstring child = dir + L"\\" + name;
            // Clears read-only so the delete or the folder's removal is not refused.
            SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTreeW(child);
            else
                DeleteFileW(child.c_str());
        } while (FindNextFileW(search.Get(), &fd));
    }
    // Runs even when the search found nothing; a failure here is ignored.
    RemoveDirectoryW(dir.c_str());
}

void WriteAll(HANDLE file, const std::string& bytes, const std::string& what)
{
    DWORD written = 0;
    // A short write counts as a failure, as does a handle that did not open.
    if (file == INVALID_HANDLE_VALUE ||
        !WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size())
        throw std::runtime_error("cannot write " + what);
}

}  // namespace

void RemoveTree(const std::string& path)
{
    std::string dir = path;
    if (!dir.empty() && dir.back() == '\\')
        dir.pop_back();
    RemoveTreeW(Wide(dir));
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    // CREATE_ALWAYS truncates an existing file.
    FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    WriteAll(file.Get(), bytes, path);
}

void WriteFileBytes(const std::wstring& path, const std::string& bytes)
{
    FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    WriteAll(file.Get(), bytes, "a file of a wide name");
}

std::string ReadFileBytes(const std::string& path)
{
    FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file)
        throw std::runtime_error("cannot open " + path);
    std::string out;
    char buf[4096];
    DWORD n = 0;
    // Stops at end of file (n is 0) or at a read error, keeping what was read.
    while (ReadFile(file.Get(), buf, sizeof buf, &n, nullptr) && n > 0)
        out.append(buf, n);
    return out;
}

// Also true for a folder.
bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Traced: "a\0b\0\0" gives "a\0", then "a\0b\0", stops at the closing NUL and returns 5 bytes; an
// empty list gives one NUL.
std::string NameListText(const char* p)
{
    std::string out;
    while (*p) {
        std::string entry = p;
        out += entry;
        out += '\0';
        p += entry.size() + 1;
    }
    return out + '\0';
}

FILETIME UtcFileTime(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second)
{
    // The fields are year, month, day of week, day, hour, minute, second, milliseconds; the day of
    // week is ignored, and a date such as month 13 fails and throws.
    SYSTEMTIME st = {year, month, 0, day, hour, minute, second, 0};
    FILETIME ft = {};
    if (!SystemTimeToFileTime(&st, &ft))
        throw std::runtime_error("no such time");
    return ft;
}

void SetWriteTime(const std::string& path, const FILETIME& utc)
{
    // Backup semantics let a folder be opened too; the null creation and access times stay
    // unchanged.
    FileHandle file(CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file || !SetFileTime(file.Get(), nullptr, nullptr, &utc))
        throw std::runtime_error("cannot set the time of " + path);
}

void SetWriteTime(const std::wstring& path, const FILETIME& utc)
{
    FileHandle file(CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file || !SetFileTime(file.Get(), nullptr, nullptr, &utc))
        throw std::runtime_error("cannot set the time of a file of a wide name");
}

std::vector<std::string> ScanOrder(const std::string& folder)
{
    std::vector<std::string> names;
    FileSearch search(folder + kReplayPattern, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    // Collects names until Next gives none, in the order it yields them.
    while (auto entry = search.Next())
        names.push_back(entry->name);
    return names;
}
