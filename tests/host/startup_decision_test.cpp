/*
 * Tests how LocateReplayFolder finds the replay folder at startup from StartupFacts, asking
 * StartupUi only what each case needs. For the NT family it tests the Sega\PuyoF folder under the
 * application-data folder and asks question 1 first when no install record exists. The older
 * family tests its recorded folder instead. When the folder is missing, question 2 leads to the
 * picker, which reopens for a result without a path or a folder too long for the search pattern.
 * The answer ends in a backslash, and RegistryValueText turns raw registry data into the text
 * these facts are built from.
 */
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "common/sjis.h"
#include "replay/StartupDecision.h"

namespace {
// Answers from a script and records what was asked, in order.
class ScriptedUi : public StartupUi {
public:
    // Answers to question 1 and question 2; true stands for OK.
    bool q1 = true;
    bool q2 = true;
    // Each PickFolder call takes the next scripted result from the front.
    std::deque<PickResult> picks;
    std::set<std::string> folders;  // the folders that exist
    std::vector<std::string> asked;

    bool AskGameNotInstalled() override
    {
        asked.push_back("q1");
        return q1;
    }
    bool AskFolderMissing() override
    {
        asked.push_back("q2");
        return q2;
    }
    PickResult PickFolder() override
    {
        asked.push_back("pick");
        // ADD_FAILURE records the failure and goes on, so the next check returns a default result
        // instead of reading an empty deque.
        if (picks.empty())
            ADD_FAILURE() << "picker opened more often than scripted";
        if (picks.empty())
            return {};
        PickResult r = picks.front();
        picks.pop_front();
        return r;
    }
    bool FolderExists(const std::string& path) override
    {
        // The path is logged with the test, so the cases show exactly which folder was tested.
        asked.push_back("exists " + path);
        return folders.count(path) != 0;
    }
};

PickResult Cancelled() { return {PickResult::Kind::Cancelled, {}}; }
PickResult Picked(std::string folder) { return {PickResult::Kind::Folder, std::move(folder)}; }
PickResult NoPath() { return {PickResult::Kind::NoPath, {}}; }

const std::string kAppData = "C:\\Users\\u\\AppData\\Roaming";
// The NT family's folder: the application-data folder, then Sega\PuyoF\, always with a final
// backslash.
const std::string kNtFolder = "C:\\Users\\u\\AppData\\Roaming\\Sega\\PuyoF\\";

// The first field tells the NT family from the older one; an empty second field is a missing
// install record.
StartupFacts Nt(std::string install) { return {true, std::move(install), kAppData}; }
StartupFacts Older(std::string install) { return {false, std::move(install), kAppData}; }

using Asked = std::vector<std::string>;
}  // namespace

TEST(StartupDecision, NtFolderPresent)
{
    struct Case {
        const char* name;
        std::string install;
        bool q1;
        std::optional<std::string> result;
        Asked asked;
    } cases[] = {
        {"installed: no question", "C:\\Game", true, kNtFolder, {"exists " + kNtFolder}},
        {"no record, OK", "", true, kNtFolder, {"q1", "exists " + kNtFolder}},
        {"no record, Cancel ends at once", "", false, std::nullopt, {"q1"}},
    };
    for (const auto& c : cases) {
        ScriptedUi ui;
        ui.q1 = c.q1;
        // Only the NT folder exists, so its test succeeds and question 2 is never reached.
        ui.folders = {kNtFolder};
        EXPECT_EQ(LocateReplayFolder(Nt(c.install), ui), c.result) << c.name;
        EXPECT_EQ(ui.asked, c.asked) << c.name;
    }
}

TEST(StartupDecision, AppDataFolderWithFinalBackslash)
{
    ScriptedUi ui;
    ui.folders = {kNtFolder};
    // An application-data folder that already ends in a backslash gets no second one before Sega.
    EXPECT_EQ(LocateReplayFolder({true, "C:\\Game", kAppData + "\\"}, ui), kNtFolder);
}

TEST(StartupDecision, FolderMissing)
{
    struct Case {
        const char* name;
        StartupFacts facts;
        bool q1;
        bool q2;
        std::vector<PickResult> picks;
        std::optional<std::string> result;
        Asked asked;
    } cases[] = {
        {"NT, question 2 Cancel", Nt("C:\\Game"), true, false, {}, std::nullopt, {"exists " + kNtFolder, "q2"}},
        {"NT, picker cancelled", Nt("C:\\Game"), true, true, {Cancelled()}, std::nullopt,
         {"exists " + kNtFolder, "q2", "pick"}},
        {"NT, folder picked, not tested again", Nt("C:\\Game"), true, true, {Picked("D:\\Replays")},
         "D:\\Replays\\", {"exists " + kNtFolder, "q2", "pick"}},
        {"NT, picked folder already ends in a backslash", Nt("C:\\Game"), true, true, {Picked("D:\\")}, "D:\\",
         {"exists " + kNtFolder, "q2", "pick"}},
        {"picked path ending in ソ (83 5C) gets a backslash", Nt("C:\\Game"), true, true, {Picked("D:\\ソ")},
         "D:\\ソ\\", {"exists " + kNtFolder, "q2", "pick"}},
        {"virtual item: the picker opens again", Nt("C:\\Game"), true, true, {NoPath(), NoPath(), Picked("D:\\R")},
         "D:\\R\\", {"exists " + kNtFolder, "q2", "pick", "pick", "pick"}},
        {"virtual item, then cancel", Nt("C:\\Game"), true, true, {NoPath(), Cancelled()}, std::nullopt,
         {"exists " + kNtFolder, "q2", "pick", "pick"}},
        {"NT, no record, both OK", Nt(""), true, true, {Picked("D:\\R")}, "D:\\R\\",
         {"q1", "exists " + kNtFolder, "q2", "pick"}},
        {"NT, no record, question 2 Cancel", Nt(""), true, false, {}, std::nullopt,
         {"q1", "exists " + kNtFolder, "q2"}},
        {"NT, no application-data folder: question 2 without a test", {true, "C:\\Game", ""}, true, false, {},
         std::nullopt, {"q2"}},
        {"older, empty record: question 1, then question 2", Older(""), true, true, {Picked("C:\\Game")},
         "C:\\Game\\", {"q1", "q2", "pick"}},
        {"older, empty record, question 1 Cancel", Older(""), false, true, {}, std::nullopt, {"q1"}},
        {"older, recorded folder missing", Older("C:\\Game\\"), true, false, {}, std::nullopt,
         {"exists C:\\Game\\", "q2"}},
    };
    // In the cases, a picked folder is never tested for existence. An empty older record goes from
    // question 1 straight to question 2 with no test, and a missing application-data folder skips
    // the test.
    for (const auto& c : cases) {
        ScriptedUi ui;
        ui.q1 = c.q1;
        ui.q2 = c.q2;
        ui.picks.assign(c.picks.begin(), c.picks.end());
        EXPECT_EQ(LocateReplayFolder(c.facts, ui), c.result) << c.name;
        EXPECT_EQ(ui.asked, c.asked) << c.name;
        // Every scripted pick is used, so the picker opened exactly as often as the case expects.
        EXPECT_TRUE(ui.picks.empty()) << c.name;
    }
}

// A picked folder too long for "\\REPLAY??.dat" within MAX_PATH would list
// nothing and say nothing: the picker opens again, as for an item without a
// file-system path.
TEST(StartupDecision, PickedFolderMustLeaveRoomForTheSearchPattern)
{
    // "D:\rrr…" of `bytes` bytes in all, `tail` at its end.
    auto path = [](size_t bytes, const std::string& tail) {
        // "D:\\" is three bytes, so the filler makes the whole path `bytes` long. For 246 bytes
        // plus a backslash plus the 12 bytes of the pattern plus its NUL, the total is 260.
        return "D:\\" + std::string(bytes - 3 - tail.size(), 'r') + tail;
    };
    struct Case {
        const char* name;
        std::string picked;
        bool taken;  // else the picker opens again
    } cases[] = {
        {"246 bytes: with the backslash, the pattern and its NUL, 260", path(246, ""), true},
        {"247 bytes: one too many", path(247, ""), false},
        {"247 bytes ending in a backslash: none is added", path(247, "\\"), true},
        {"248 bytes ending in a backslash", path(248, "\\"), false},
        {"246 bytes ending in ソ (83 5C): a backslash is added", path(246, "ソ"), true},
        {"247 bytes ending in ソ", path(247, "ソ"), false},
    };
    for (const auto& c : cases) {
        ScriptedUi ui;
        // The second pick is the fallback taken when the first is refused.
        ui.picks = {Picked(c.picked), Picked("D:\\R")};
        const std::string withBackslash = AddTrailingBackslash(c.picked);
        EXPECT_EQ(LocateReplayFolder(Nt("C:\\Game"), ui), c.taken ? withBackslash : "D:\\R\\") << c.name;
        // One pick left means the first folder was taken; none left means the picker reopened.
        EXPECT_EQ(ui.picks.size(), c.taken ? 1u : 0u) << c.name;
    }
}

TEST(StartupDecision, OlderFamilyTakesTheRecordedPath)
{
    struct Case {
        std::string install;
        std::string folder;
    } cases[] = {
        {"C:\\Game\\", "C:\\Game\\"},
        {"C:\\Game", "C:\\Game\\"},
        {"C:\\ゲーム\\ソ", "C:\\ゲーム\\ソ\\"},  // trail byte 5C is no separator
        {"%APPDATA%\\PuyoF", "%APPDATA%\\PuyoF\\"},
    };
    for (const auto& c : cases) {
        ScriptedUi ui;
        ui.folders = {c.folder};
        EXPECT_EQ(LocateReplayFolder(Older(c.install), ui), c.folder) << c.install;
        // With a recorded folder the older family asks no question when the folder exists.
        EXPECT_EQ(ui.asked, Asked{"exists " + c.folder}) << c.install;
    }
}

TEST(StartupDecision, RegistryValueText)
{
    using namespace std::string_literals;
    EXPECT_EQ(RegistryValueText(kRegSz, "C:\\Game\0"s), "C:\\Game");
    // Data stored without a closing zero is taken whole.
    EXPECT_EQ(RegistryValueText(kRegSz, "C:\\Game"s), "C:\\Game");  // stored without its zero
    // The text stops at the first NUL; what follows is ignored.
    EXPECT_EQ(RegistryValueText(kRegSz, "C:\\A\0B\0"s), "C:\\A");
    // REG_EXPAND_SZ is returned as stored, with its variable unexpanded.
    EXPECT_EQ(RegistryValueText(kRegExpandSz, "%APPDATA%\\PuyoF\0"s), "%APPDATA%\\PuyoF");
    EXPECT_EQ(RegistryValueText(kRegSz, "\0"s), "");
    EXPECT_EQ(RegistryValueText(kRegSz, ""), "");
    // Any type other than the two string types gives no text, even when its bytes would read as
    // one.
    EXPECT_EQ(RegistryValueText(4 /* REG_DWORD */, "\1\0\0\0"s), std::nullopt);
    EXPECT_EQ(RegistryValueText(3 /* REG_BINARY */, "C:\\"), std::nullopt);
    EXPECT_EQ(RegistryValueText(7 /* REG_MULTI_SZ */, "a\0b\0\0"s), std::nullopt);
}
