// The real main window in its users' setting under wine64: Japan's time zone
// (file times set in UTC, local texts expected), a replay past 4 GiB, the
// locale's order of a drop, and once a user locale unlike Japan's in every
// value the dates and the total use.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "../tools/MainWindowFixture.h"
#include "common/win/Handles.h"

namespace {

using namespace mainwindow;
using Paths = std::vector<std::string>;

constexpr uint64_t kPast4GiB = (uint64_t{4} << 30) + 1100000;

// A replay whose size lies past 4 GiB: its header, then a hole the disk does
// not hold.
void SparseReplay(const std::string& path, uint64_t size)
{
    WriteFileBytes(path, ReplayBytes(path));
    FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(file.Valid()) << path;
    LONG high = static_cast<LONG>(size >> 32);
    SetFilePointer(file.Get(), static_cast<LONG>(size & 0xFFFFFFFF), &high, FILE_BEGIN);
    ASSERT_TRUE(SetEndOfFile(file.Get())) << path;
}

std::vector<std::string> Sorted(std::vector<std::string> rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

class UsersSetting : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        TIME_ZONE_INFORMATION zone;
        GetTimeZoneInformation(&zone);
        ASSERT_EQ(zone.Bias, -9 * 60) << "not Japan's time zone: the tests run with TZ=Asia/Tokyo "
                                         "(scripts/wine-env.sh)";
    }
    // The replay folder of both locales' tests, its times given in UTC: a
    // time after 15:00 shows the next day in Japan, 15:00 exactly Japan's
    // midnight, the date alone.
    void WriteTheReplayFolder()
    {
        const struct {
            const char* name;
            uint64_t size;
            FILETIME written;
        } files[] = {
            {"REPLAY01.dat", 3000, UtcFileTime(2024, 3, 8, 23, 5, 3)},
            {"REPLAY02.dat", 4000, UtcFileTime(2025, 1, 4, 15, 0, 0)},
            {"REPLAY03.dat", 700, UtcFileTime(2025, 1, 4, 14, 59, 59)},
            {"REPLAY07.dat", kPast4GiB, UtcFileTime(2026, 7, 20, 4, 0, 58)},
        };
        for (const auto& f : files) {
            if (f.size > 0xFFFFFFFF)
                SparseReplay(dir / f.name, f.size);
            else
                Replay(f.name, f.size);
            SetWriteTime(dir / f.name, f.written);
        }
    }
    void Drop(const Paths& files) { form->DragDropTarget1DragDropFiles(form->ListView2, 10, 10, files); }
    // The texts a locale gives for that folder: its scan, its total, and a
    // drop of REPLAY02 and REPLAY03.
    struct LocaleTexts {
        std::vector<std::string> scanRows;  // sorted
        std::string total;
        std::vector<std::string> dropRows;
    };
    void ScanAndDropShow(const LocaleTexts& want)
    {
        WriteTheReplayFolder();
        form->LoadReplayList();
        EXPECT_EQ(Sorted(Rows(form->ListView1, 2)), want.scanRows);
        EXPECT_EQ(StatusText(*form, 0), want.total);
        Drop({dir / "REPLAY02.dat", dir / "REPLAY03.dat"});
        EXPECT_EQ(Rows(form->ListView2, 3), want.dropRows);
    }
};

// Nine hours on from UTC. The total counts the high half of a size (by its
// low half alone it would read "Total 1,082 KByte").
TEST_F(UsersSetting, ScanAndDropShowJapansTimeAndTheTotalPast4GiB)
{
    // Wine's Japanese forms: yyyy/M/d and H:mm:ss. 4,296,074,996 bytes in all.
    ScanAndDropShow({
        {"01|2024/3/9 8:05:02", "02|2025/1/5", "03|2025/1/4 23:59:58", "07|2026/7/20 13:00:58"},
        "\t\tTotal 4,195,386 KByte",
        {"|REPLAY02.dat|2025/1/5", "|REPLAY03.dat|2025/1/4 23:59:58"},
    });
    EXPECT_TRUE(TakeErrors().empty());
}

// The user locale's word order, as Wine gives it: symbols, then digits, then
// letters, a hyphen counting only between names that are otherwise equal. By
// bytes ignoring case the order is 1x [x _x re-play replay (or, folded to
// capitals, 1x re-play replay [x _x): different in every place.
TEST_F(UsersSetting, DropFollowsTheLocalesOrder)
{
    TempDir src;
    Paths dropped;
    for (const char* name : {"replay.dat", "1x.dat", "re-play.dat", "_x.dat", "[x.dat"}) {
        WriteFileBytes(src / name, ReplayBytes(name));
        dropped.push_back(src / name);
    }
    Drop(dropped);
    EXPECT_EQ(Rows(form->ListView2, 2), (std::vector<std::string>{
                                            "|[x.dat",
                                            "|_x.dat",
                                            "|1x.dat",
                                            "|replay.dat",
                                            "|re-play.dat",
                                        }));
    EXPECT_TRUE(TakeErrors().empty());
}

// --- Another user locale ----------------------------------------------------

// Wine reads the user locale's overrides from HKCU\Control Panel\International
// once per process, the first time a value is asked for; of the values the
// texts use it takes sShortDate, sTimeFormat, s1159, s2359 and sThousand from
// there, and makes the date separator (the first one of sShortDate), the time
// separator, the leading zero, the 12-hour clock and the marker's place out of
// the two patterns (its own sDate, sTime, iTLZero, iTime and iTimePrefix are
// not read).
const char kInternational[] = "Control Panel\\International";
// The key as it was, kept until it is put back: a run killed half-way is
// undone by the next one.
const char kSaved[] = "Software\\Slotwell tests\\International as it was";

struct RegValue {
    std::wstring name;
    DWORD type;
    std::vector<BYTE> data;
};

// Every value of the key, or nothing when one cannot be read.
std::optional<std::vector<RegValue>> Values(HKEY key)
{
    DWORD count = 0, longestName = 0, largestData = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longestName,
                         &largestData, nullptr, nullptr) != ERROR_SUCCESS)
        return std::nullopt;
    std::vector<RegValue> values;
    for (DWORD i = 0; i < count; ++i) {
        RegValue v{std::wstring(longestName + 1, L'\0'), 0, std::vector<BYTE>(largestData + 1)};
        DWORD nameLength = longestName + 1, size = largestData + 1;
        if (RegEnumValueW(key, i, v.name.data(), &nameLength, nullptr, &v.type, v.data.data(), &size) !=
            ERROR_SUCCESS)
            return std::nullopt;
        v.name.resize(nameLength);
        v.data.resize(size);
        values.push_back(std::move(v));
    }
    return values;
}

RegKey OpenKey(const char* path, bool create)
{
    HKEY key = nullptr;
    if (create)
        RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr);
    else
        RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ | KEY_WRITE, &key);
    return RegKey(key);
}

bool WriteValue(HKEY key, const RegValue& v)
{
    return RegSetValueExW(key, v.name.c_str(), 0, v.type, v.data.data(), static_cast<DWORD>(v.data.size())) ==
           ERROR_SUCCESS;
}

class SavedInternational {
public:
    SavedInternational()
    {
        PutBack();
        RegKey international = OpenKey(kInternational, false);
        if (!international)
            return;
        const auto values = Values(international.Get());
        RegKey saved = OpenKey(kSaved, true);
        if (!values || !saved)
            return;
        ok_ = std::all_of(values->begin(), values->end(), [&](const RegValue& v) { return WriteValue(saved.Get(), v); });
    }
    ~SavedInternational()
    {
        if (!PutBack())
            ADD_FAILURE() << "the user locale's overrides were not put back";
    }
    SavedInternational(const SavedInternational&) = delete;
    SavedInternational& operator=(const SavedInternational&) = delete;
    bool Ok() const { return ok_; }

    static bool Set(const char* name, const std::string& value)
    {
        RegKey international = OpenKey(kInternational, false);
        return international && RegSetValueExA(international.Get(), name, 0, REG_SZ,
                                               reinterpret_cast<const BYTE*>(value.c_str()),
                                               static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
    }

private:
    // Every value as saved, none besides; true when there was nothing to do.
    static bool PutBack()
    {
        RegKey saved;
        {
            HKEY key = nullptr;
            if (RegOpenKeyExA(HKEY_CURRENT_USER, kSaved, 0, KEY_READ, &key) != ERROR_SUCCESS)
                return true;
            saved.Reset(key);
        }
        RegKey international = OpenKey(kInternational, false);
        if (!international)
            return false;
        const auto before = Values(saved.Get());
        const auto now = Values(international.Get());
        if (!before || !now)
            return false;
        for (const auto& value : *now) {
            auto same = [&](const RegValue& v) { return lstrcmpiW(v.name.c_str(), value.name.c_str()) == 0; };
            if (std::none_of(before->begin(), before->end(), same))
                RegDeleteValueW(international.Get(), value.name.c_str());
        }
        for (const auto& v : *before)
            if (!WriteValue(international.Get(), v))
                return false;
        saved.Reset();
        return RegDeleteKeyA(HKEY_CURRENT_USER, kSaved) == ERROR_SUCCESS;
    }

    bool ok_ = false;
};

// Runs one test of this exe in a process of its own; whether it ran (it
// leaves `ranMark` behind) and passed, within a minute.
void RunInAProcessOfItsOwn(const std::string& test)
{
    TempDir work;
    const std::string ranMark = work / "ran";
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    std::string command =
        "\"" + std::string(exe) + "\" --gtest_also_run_disabled_tests --gtest_filter=" + test;
    SetEnvironmentVariableA("SLOTWELL_TEST_RAN", ranMark.c_str());
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;  // its report in this one's
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi = {};
    BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    SetEnvironmentVariableA("SLOTWELL_TEST_RAN", nullptr);
    ASSERT_TRUE(started) << command;
    KernelHandle process(pi.hProcess), thread(pi.hThread);
    if (WaitForSingleObject(process.Get(), 60000) != WAIT_OBJECT_0) {
        TerminateProcess(process.Get(), 1);
        WaitForSingleObject(process.Get(), 10000);
        FAIL() << test << " did not end within a minute";
    }
    DWORD code = 1;
    GetExitCodeProcess(process.Get(), &code);
    EXPECT_TRUE(FileExists(ranMark)) << test << " did not run";
    EXPECT_EQ(code, 0u) << test << " failed";
}

// A user locale unlike Japan's in every value the texts use: day first with
// two digits and the year in two, "." for the date separator (the pattern's
// "/" stands for it), a 12-hour clock with a leading zero, "." between its
// parts and the marker before it, markers of its own, and a double-byte
// thousands separator, then none at all.
TEST(OtherUserLocale, TextsOfAScanAndADrop)
{
    SavedInternational saved;
    ASSERT_TRUE(saved.Ok());
    const std::pair<const char*, const char*> overrides[] = {
        {"sShortDate", "dd.MM/yy"}, {"sTimeFormat", "tt hh.mm.ss"}, {"s1159", "AM"}, {"s2359", "PM"},
        {"sThousand", "，"},
    };
    for (const auto& [name, value] : overrides)
        ASSERT_TRUE(SavedInternational::Set(name, value)) << name;
    RunInAProcessOfItsOwn("UsersSetting.DISABLED_OtherLocaleInAProcessOfItsOwn");
}

// Run only by the test above, which sets the locale first.
TEST_F(UsersSetting, DISABLED_OtherLocaleInAProcessOfItsOwn)
{
    char ranMark[MAX_PATH] = {};
    ASSERT_GT(GetEnvironmentVariableA("SLOTWELL_TEST_RAN", ranMark, sizeof ranMark), 0u)
        << "run only by OtherUserLocale.TextsOfAScanAndADrop";
    WriteFileBytes(ranMark, "");

    ScanAndDropShow({
        {"01|09.03.24 AM 08.05.02", "02|05.01.25", "03|04.01.25 PM 11.59.58", "07|20.07.26 PM 01.00.58"},
        "\t\tTotal 4，195，386 KByte",
        {"|REPLAY02.dat|05.01.25", "|REPLAY03.dat|04.01.25 PM 11.59.58"},
    });

    // An empty separator is one too: the digits stand together.
    ASSERT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, ""));
    form->LoadReplayList();
    EXPECT_EQ(StatusText(*form, 0), "\t\tTotal 4195386 KByte");
    EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
