/*
 * Tests the replay file helpers against real files in temporary folders: the header test
 * IsReplayFile, the attribute-filtered folder search FileSearch, the packing of write times into
 * two 16-bit date and time words, the date text built from those words with a locale, the
 * file-exists check and the reading of the user locale. Write times are set as local wall-clock
 * values converted to UTC, so a packed time can be compared with the time the test chose. Every
 * test that touches files makes its own TempDir, and each helper is called directly with no
 * required order between tests.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../tools/ReplayBytes.h"
#include "../tools/TestSupport.h"
#include "common/Exception.h"
#include "common/win/Handles.h"
#include "replay/FileSearch.h"
#include "replay/ReplayFile.h"
#include "replay/SizeText.h"
#include "replay/UserLocale.h"

namespace {

// 0x01 | 0x02 | 0x20; system (0x04) and directory (0x10) entries are left out unless their bits
// are added.
constexpr DWORD kScanAttributes = 0x23;  // read-only, hidden, archive

// Builds the wall-clock time as a local FILETIME, then converts it with LocalFileTimeToFileTime,
// so writing the result back shows that same time in the current time zone.
FILETIME LocalToUtc(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second)
{
    SYSTEMTIME st = {};
    st.wYear = year;
    st.wMonth = month;
    st.wDay = day;
    st.wHour = hour;
    st.wMinute = minute;
    st.wSecond = second;
    FILETIME local = {}, utc = {};
    SystemTimeToFileTime(&st, &local);
    LocalFileTimeToFileTime(&local, &utc);
    return utc;
}

// Sets a file's last-write time to a local wall-clock time.
void SetLocalWriteTime(const std::string& path, WORD year, WORD month, WORD day, WORD hour, WORD minute,
                       WORD second)
{
    SetWriteTime(path, LocalToUtc(year, month, day, hour, minute, second));
}

// Whether nobody holds the file open: an exclusive open succeeds.
bool NotHeldOpen(const std::string& path)
{
    // Share mode 0 asks for sole access, which fails while any other handle to the file is open.
    FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    return file.Valid();
}

// Returns the message of the exception IsReplayFile throws, or "(no error)" when it returns,
// whatever its result.
std::string OpenErrorOf(const std::string& path)
{
    try {
        IsReplayFile(path);
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no error)";
}

}  // namespace

TEST(IsReplayFile, RealFiles)
{
    TempDir dir;
    // A 26-byte replay with its last byte changed: the size passes, so only the altered content
    // can make it fail.
    std::string otherGameTag = ReplayBytes("g", 26);
    otherGameTag[25] = 'x';
    // 26 bytes passes and 25 fails, so the header test needs at least 26 bytes; the file name
    // plays no part.
    struct Case {
        const char* name;
        std::string bytes;
        bool replay;
    } cases[] = {
        {"REPLAY01.dat", ReplayBytes("REPLAY01.dat", 26), true},
        {"long.bin", ReplayBytes("long.bin", 70000), true},
        {"no-dat-name.txt", ReplayBytes("no-dat-name.txt", 40), true},  // names play no part
        {"REPLAY02.dat", ReplayBytes("REPLAY02.dat", 25), false},
        {"REPLAY03.dat", "", false},
        {"REPLAY04.dat", otherGameTag, false},
        {"REPLAY05.dat", "REPLAY05.dat is just text, long enough", false},
    };
    for (const auto& c : cases) {
        WriteFileBytes(dir / c.name, c.bytes);
        EXPECT_EQ(IsReplayFile(dir / c.name), c.replay) << c.name;
        // After each call the file must be closed again, shown by an exclusive open that succeeds.
        EXPECT_TRUE(NotHeldOpen(dir / c.name)) << c.name << " left open";
    }

    std::string readOnly = dir / "REPLAY06.dat";
    WriteFileBytes(readOnly, ReplayBytes("REPLAY06.dat"));
    // Read-only and hidden attributes do not stop the file from being read and passing.
    SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(IsReplayFile(readOnly));
}

TEST(IsReplayFile, FolderIsNoReplay)
{
    TempDir dir;
    ASSERT_TRUE(CreateDirectoryA((dir / "REPLAY77.dat").c_str(), nullptr));
    // A folder gives false rather than the open error, with or without a trailing backslash.
    EXPECT_FALSE(IsReplayFile(dir / "REPLAY77.dat"));
    EXPECT_FALSE(IsReplayFile(dir / "REPLAY77.dat\\"));
}

TEST(IsReplayFile, FileHeldOpenRaisesTheOpenError)
{
    TempDir dir;
    WriteFileBytes(dir / "REPLAY01.dat", ReplayBytes("REPLAY01.dat"));
    FileHandle holder(CreateFileA((dir / "REPLAY01.dat").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder.Valid());

    // A relative name is reported as the absolute path.
    char previous[MAX_PATH];
    // The current folder is switched so the bare name resolves inside dir, and restored straight
    // after the call so no check below runs with it changed.
    GetCurrentDirectoryA(sizeof previous, previous);
    ASSERT_TRUE(SetCurrentDirectoryA(dir.Path().c_str()));
    std::string message = OpenErrorOf("REPLAY01.dat");
    SetCurrentDirectoryA(previous);

    // The middle part, the system's reason, must be non-empty and carry no trailing newline or
    // period.
    const std::string prefix = "ファイル \"" + dir / "REPLAY01.dat" + "\". ";
    const std::string suffix = " は開けません";
    ASSERT_GT(message.size(), prefix.size() + suffix.size()) << message;
    EXPECT_EQ(message.substr(0, prefix.size()), prefix);
    EXPECT_EQ(message.substr(message.size() - suffix.size()), suffix);
    std::string systemText = message.substr(prefix.size(), message.size() - prefix.size() - suffix.size());
    EXPECT_FALSE(systemText.empty());
    EXPECT_NE(systemText.back(), '\n');
    EXPECT_NE(systemText.back(), '.');

    // Once the hold ends the same file passes.
    holder.Reset();
    EXPECT_TRUE(IsReplayFile(dir / "REPLAY01.dat"));
}

TEST(IsReplayFile, MissingFileRaises)
{
    TempDir dir;
    // A missing file raises the same kind of message rather than returning false.
    std::string message = OpenErrorOf(dir / "REPLAY99.dat");
    EXPECT_EQ(message.find("ファイル \"" + dir / "REPLAY99.dat" + "\". "), 0u) << message;
    EXPECT_NE(message.find(" は開けません"), std::string::npos) << message;
}

TEST(FileSearch, ScanAttributes)
{
    TempDir dir;
    // Only REPLAY01.DAT is a real replay; the others only need to exist, since this test looks at
    // names alone.
    WriteFileBytes(dir / "REPLAY01.DAT", ReplayBytes("REPLAY01.DAT", 300));
    WriteFileBytes(dir / "REPLAY02.dat", "hidden");
    WriteFileBytes(dir / "REPLAY03.dat", "system");
    WriteFileBytes(dir / "REPLAY04.dat", "read-only");
    WriteFileBytes(dir / "REPLAY5.txt", "other name");
    WriteFileBytes(dir / "other.dat", "other name");
    ASSERT_TRUE(CreateDirectoryA((dir / "REPLAY77.dat").c_str(), nullptr));
    ASSERT_TRUE(SetFileAttributesA((dir / "REPLAY02.dat").c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(SetFileAttributesA((dir / "REPLAY03.dat").c_str(), FILE_ATTRIBUTE_SYSTEM));
    ASSERT_TRUE(SetFileAttributesA((dir / "REPLAY04.dat").c_str(), FILE_ATTRIBUTE_READONLY));
    // The platform must really keep the attributes, or the test proves nothing.
    ASSERT_TRUE(GetFileAttributesA((dir / "REPLAY03.dat").c_str()) & FILE_ATTRIBUTE_SYSTEM);
    ASSERT_TRUE(GetFileAttributesA((dir / "REPLAY02.dat").c_str()) & FILE_ATTRIBUTE_HIDDEN);
    // The odd second is deliberate: the packed time keeps seconds in steps of two, so 31 reads
    // back as 30.
    SetLocalWriteTime(dir / "REPLAY01.DAT", 2024, 3, 5, 10, 15, 31);

    std::set<std::string> names;
    FileSearch search(dir / "REPLAY??.dat", kScanAttributes);
    while (auto found = search.Next()) {
        names.insert(found->name);
        if (found->name == "REPLAY01.DAT") {
            EXPECT_EQ(found->size, 300u);
            ASSERT_TRUE(found->time.has_value());
            EXPECT_EQ(DateTimeText(*found->time, LocaleSnapshot()), "2024/03/05 10:15:30");
        }
    }
    EXPECT_EQ(names, (std::set<std::string>{"REPLAY01.DAT", "REPLAY02.dat", "REPLAY04.dat"}));
    EXPECT_FALSE(search.Next().has_value());  // stays at the end

    // Asking for directories and system files too delivers them.
    std::set<std::string> all;
    FileSearch wide(dir / "REPLAY??.dat", kScanAttributes | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM);
    while (auto found = wide.Next())
        all.insert(found->name);
    EXPECT_EQ(all, (std::set<std::string>{"REPLAY01.DAT", "REPLAY02.dat", "REPLAY03.dat", "REPLAY04.dat",
                                          "REPLAY77.dat"}));
}

TEST(FileSearch, NothingFound)
{
    TempDir dir;
    FileSearch empty(dir / "REPLAY??.dat", kScanAttributes);
    EXPECT_FALSE(empty.Next().has_value());
    // A pattern inside a folder that does not exist ends the search at once instead of raising.
    FileSearch missing(dir / "no such folder\\REPLAY??.dat", kScanAttributes);
    EXPECT_FALSE(missing.Next().has_value());

    // Only a folder matches: the search ends without an entry.
    ASSERT_TRUE(CreateDirectoryA((dir / "REPLAY77.dat").c_str(), nullptr));
    FileSearch onlyFolder(dir / "REPLAY??.dat", kScanAttributes);
    EXPECT_FALSE(onlyFolder.Next().has_value());
}

TEST(PackedLocalTime, RangeOfThePackedForm)
{
    // The packed date is (year - 1980) << 9 | month << 5 | day, so 1 January 1980 packs to 33 and
    // its midnight to a time of 0.
    auto first = PackedLocalTime(LocalToUtc(1980, 1, 1, 0, 0, 0));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->date, (0 << 9) | (1 << 5) | 1);
    EXPECT_EQ(first->time, 0);

    auto odd = PackedLocalTime(LocalToUtc(2024, 3, 5, 10, 15, 31));
    ASSERT_TRUE(odd.has_value());
    // 10:15:31 packs to (10 << 11) | (15 << 5) | 15, the seconds field holding 31 / 2 = 15.
    EXPECT_EQ(odd->time, (10 << 11) | (15 << 5) | 15);

    // The seven-bit year field reaches 1980 + 127 = 2107 and seconds go in steps of two, so
    // 23:59:58 on the last day of 2107 is the last time that fits; anything before 1980 or from
    // 2108 on gives no value.
    EXPECT_TRUE(PackedLocalTime(LocalToUtc(2107, 12, 31, 23, 59, 58)).has_value());
    EXPECT_FALSE(PackedLocalTime(LocalToUtc(1979, 12, 31, 23, 59, 59)).has_value());
    EXPECT_FALSE(PackedLocalTime(LocalToUtc(1975, 6, 1, 12, 0, 0)).has_value());
    EXPECT_FALSE(PackedLocalTime(LocalToUtc(2108, 1, 1, 0, 0, 0)).has_value());
}

TEST(FileDateText, ByPath)
{
    TempDir dir;
    const LocaleSnapshot ja;
    WriteFileBytes(dir / "REPLAY01.dat", ReplayBytes("REPLAY01.dat"));
    SetLocalWriteTime(dir / "REPLAY01.dat", 2024, 3, 5, 10, 15, 31);
    EXPECT_EQ(FileDateText(dir / "REPLAY01.dat", ja), "2024/03/05 10:15:30");

    // At 00:00:01 the seconds field is 1 / 2 = 0, so the packed time is 0 and the text holds the
    // date alone.
    SetLocalWriteTime(dir / "REPLAY01.dat", 2024, 3, 5, 0, 0, 1);
    EXPECT_EQ(FileDateText(dir / "REPLAY01.dat", ja), "2024/03/05");

    // Hidden files are found like any other.
    SetFileAttributesA((dir / "REPLAY01.dat").c_str(), FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(FileDateText(dir / "REPLAY01.dat", ja), "2024/03/05");

    // A time the packed form cannot hold: the row gets an empty date.
    WriteFileBytes(dir / "old.dat", "old");
    SetLocalWriteTime(dir / "old.dat", 1975, 6, 1, 12, 0, 0);
    EXPECT_EQ(FileDateText(dir / "old.dat", ja), "");
    WriteFileBytes(dir / "future.dat", "future");
    SetLocalWriteTime(dir / "future.dat", 2110, 6, 1, 12, 0, 0);
    // 2110 lies beyond 2107, the last year the packed form holds.
    EXPECT_EQ(FileDateText(dir / "future.dat", ja), "");
}

TEST(FileDateText, MissingFileOrFolderRaises)
{
    TempDir dir;
    ASSERT_TRUE(CreateDirectoryA((dir / "REPLAY77.dat").c_str(), nullptr));
    // A missing file and a folder both raise, and the message must name the path in quotes.
    for (const std::string& path : {dir / "REPLAY99.dat", dir / "REPLAY77.dat"}) {
        try {
            FileDateText(path, LocaleSnapshot());
            ADD_FAILURE() << "no error for " << path;
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find("\"" + path + "\""), std::string::npos) << e.Message();
        }
    }
}

TEST(FileExistsAsFile, FilesOnly)
{
    TempDir dir;
    WriteFileBytes(dir / "REPLAY01.dat", "x");
    WriteFileBytes(dir / "old.dat", "x");
    SetLocalWriteTime(dir / "old.dat", 1975, 6, 1, 12, 0, 0);
    ASSERT_TRUE(CreateDirectoryA((dir / "REPLAY77.dat").c_str(), nullptr));
    EXPECT_TRUE(FileExistsAsFile(dir / "REPLAY01.dat"));
    // The name compares without regard to case.
    EXPECT_TRUE(FileExistsAsFile(dir / "replay01.DAT"));
    EXPECT_FALSE(FileExistsAsFile(dir / "REPLAY77.dat"));
    EXPECT_FALSE(FileExistsAsFile(dir / "REPLAY02.dat"));
    EXPECT_TRUE(FileExistsAsFile(dir / "old.dat"));  // whatever its date
}

// The Japanese user locale of the test prefix. Its short date differs between
// platforms ("yyyy/MM/dd" on Windows, "yyyy/M/d" on Wine): tested by meaning.
TEST(ReadUserLocale, JapaneseUserLocale)
{
    LocaleSnapshot locale = ReadUserLocale();
    // Only the first six characters are compared, which both forms share.
    EXPECT_EQ(locale.shortDate.substr(0, 6), "yyyy/M") << locale.shortDate;
    EXPECT_EQ(locale.dateSeparator, "/");
    EXPECT_EQ(locale.timeSeparator, ":");
    EXPECT_TRUE(locale.clock24);
    EXPECT_TRUE(locale.thousandReadable);
    // 1572864 bytes = 1536 x 1024, shown with the thousands separator.
    EXPECT_EQ(TotalKByteText(1572864, locale), "Total 1,536 KByte");
    // Date (44 << 9) | (11 << 5) | 25 is 2024-11-25, and the time's seconds field 15 means 30
    // seconds, so the text starts with 2024/11/ and ends with 10:15:30 however the day is padded.
    DosDateTime dt{static_cast<uint16_t>((44 << 9) | (11 << 5) | 25), static_cast<uint16_t>((10 << 11) | (15 << 5) | 15)};
    std::string text = DateTimeText(dt, locale);
    EXPECT_EQ(text.substr(0, 8), "2024/11/") << text;
    EXPECT_EQ(text.substr(text.size() - 9), " 10:15:30") << text;
    // The month and day name lists must be filled from index 0.
    EXPECT_FALSE(locale.longMonthNames[0].empty());
    EXPECT_FALSE(locale.shortDayNames[0].empty());
}
