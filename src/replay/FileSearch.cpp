/*
 * Runs a directory search that tries the wide calls first and falls back to the ANSI ones. Each
 * entry of either kind becomes a FoundFile with its size, attributes and packed local last-write
 * time. A FileSearch holds the handle and both find buffers: the constructor's first find fills
 * one of them, and Next delivers that entry before asking for more, skipping entries with excluded
 * attributes.
 */
#include "replay/FileSearch.h"

#include "common/win/AnsiNames.h"
#include "common/win/WideCalls.h"

namespace {

// The attributes a search passes over unless they are asked for.
constexpr DWORD kSpecialAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | 0x08 /* volume label */ | FILE_ATTRIBUTE_DIRECTORY;

template <class FindData>
FoundFile Entry(const FindData& data)
{
    FoundFile found;
    // Narrow find data already holds the ANSI name, which keeps its default exact mark; wide names
    // go through the exact conversion.
    if constexpr (sizeof data.cFileName[0] == 1) {
        found.name = data.cFileName;
    } else {
        exactname::Ansi name = ToExactAnsi(data.cFileName);
        found.name = std::move(name.text);
        found.nameExact = name.exact;
    }
    // For example, a high part of 1 and a low part of 16 give 4294967312 bytes.
    found.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    found.attributes = data.dwFileAttributes;
    found.time = PackedLocalTime(data.ftLastWriteTime);
    return found;
}

}  // namespace

std::optional<DosDateTime> PackedLocalTime(const FILETIME& lastWrite)
{
    FILETIME local;
    if (!FileTimeToLocalFileTime(&lastWrite, &local))
        return std::nullopt;
    // Wine packs years after 2107 into nonsense (2108 comes out as 1980)
    // instead of failing as Windows does: the range is tested here.
    SYSTEMTIME st;
    if (!FileTimeToSystemTime(&local, &st) || st.wYear < 1980 || st.wYear > 2107)
        return std::nullopt;
    DosDateTime dt;
    WORD date = 0, time = 0;
    if (!FileTimeToDosDateTime(&local, &date, &time))
        return std::nullopt;
    dt.date = date;
    dt.time = time;
    return dt;
}

FileSearch::FileSearch(const std::string& pattern, DWORD allowed)
    : exclude_(kSpecialAttributes & ~allowed)
{
    ZeroMemory(&data_, sizeof data_);
    ZeroMemory(&wideData_, sizeof wideData_);
    handle_.Reset(Wide().FindFirstFileW(reinterpret_cast<LPCWSTR>(ToWide(pattern).c_str()), &wideData_));
    // A wide search that fails for another reason, such as no match, stays wide with an invalid
    // handle, so Next returns nothing; only the refusal switches to the ANSI search.
    wide_ = handle_.Valid() || GetLastError() != ERROR_CALL_NOT_IMPLEMENTED;
    if (!wide_)
        handle_.Reset(FindFirstFileA(pattern.c_str(), &data_));
}

std::optional<FoundFile> FileSearch::Next()
{
    while (handle_) {
        if (first_) {
            first_ = false;
        } else if (!(wide_ ? Wide().FindNextFileW(handle_.Get(), &wideData_)
                           : FindNextFileA(handle_.Get(), &data_))) {
            handle_.Reset();
            break;
        }
        if ((wide_ ? wideData_.dwFileAttributes : data_.dwFileAttributes) & exclude_)
            continue;
        return wide_ ? Entry(wideData_) : Entry(data_);
    }
    return std::nullopt;
}

std::optional<FoundFile> FindFileEntry(const std::string& path)
{
    WIN32_FIND_DATAA data;
    FindHandle handle(FindFirstFileA(path.c_str(), &data));
    if (!handle || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return Entry(data);
}
