#pragma once
// Helpers for the Windows tests: scratch folders with real files. Dialogs a
// test provokes are answered by a ModalAnswerer.
#include <windows.h>

#include <string>
#include <vector>

#include "ModalAnswerer.h"
#include "common/win/WideCalls.h"

// A fresh folder under the temp folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // The path with a final backslash.
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

void WriteFileBytes(const std::string& path, const std::string& bytes);
// A file whose name the ANSI code page may lack.
void WriteFileBytes(const std::wstring& path, const std::string& bytes);
std::string ReadFileBytes(const std::string& path);  // throws when missing
bool FileExists(const std::string& path);
void RemoveTree(const std::string& path);

// Folder names the code page cannot spell, with the spelling the ANSI calls
// fit them to (another folder's name), or null where they put in "?".
struct ForeignName {
    std::wstring name;
    const char* fitted;
};
inline const ForeignName kForeignNames[] = {
    {L"Zo\u00eb", "Zoe"},
    {L"caf\u00e9", "cafe"},
    {L"\uD55C\uAE00", nullptr},
};

// A UTC wall-clock time as a file time.
FILETIME UtcFileTime(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second);
// Sets the last-write time of a file or folder; throws when it cannot.
void SetWriteTime(const std::string& path, const FILETIME& utc);
void SetWriteTime(const std::wstring& path, const FILETIME& utc);

// The older family for the life of the object: every wide call refused with
// ERROR_CALL_NOT_IMPLEMENTED, as its stubs answer.
class WideCallsRefused {
public:
    WideCallsRefused() { Wide() = RefusedWideCalls(); }
    ~WideCallsRefused() { Wide() = saved_; }
    WideCallsRefused(const WideCallsRefused&) = delete;
    WideCallsRefused& operator=(const WideCallsRefused&) = delete;

private:
    WideCalls saved_ = Wide();
};
// The names the replay folder's search delivers from `folder` (ending in a
// backslash), in the platform's order: what a scan meets, and in which order.
std::vector<std::string> ScanOrder(const std::string& folder);

// A name list as the shell reads it (NUL-separated, closed by one more NUL),
// up to and including the closing NUL.
std::string NameListText(const char* p);

