/*
 * Tests, against the registry, folders and dialogs of this prefix, how start-up finds the replay
 * folder: reading the game's install path, the platform helpers, the questions and folder picker
 * of WinStartupUi, and LocateReplayFolderAtStartup, which combines them. InstallRecord saves the
 * install value and whether its keys existed, clears them, and restores that state afterwards, so
 * a test may write any value kind. LocateAtStartup adds the same care for the replay folder under
 * the application data folder, moving one that exists aside. Dialogs are answered by
 * ModalAnswerer, and browser::OnOpen chooses what the folder browser selects when it opens.
 */
#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "../tools/FolderBrowser.h"
#include "../tools/ModalAnswerer.h"
#include "../tools/TestSupport.h"
#include "common/Exception.h"
#include "common/win/Application.h"
#include "common/win/Handles.h"
#include "replay/ReplayFolder.h"
#include "replay/StartupTexts.h"
#include "shell/FolderDialog.h"
#include "ui/StartupUi.h"

namespace {

// Only the folder browser has this tree control, which tells it apart from a message box.
bool IsBrowser(HWND dialog) { return GetDlgItem(dialog, browser::kTree) != nullptr; }

// A failed open gives back an empty key, so callers test its validity instead of a result code.
RegKey OpenKey(const char* path, REGSAM access)
{
    RegKey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, access, key.Put()) != ERROR_SUCCESS)
        key.Reset();
    return key;
}

bool KeyExists(const char* path) { return OpenKey(path, KEY_READ).Valid(); }

// The game's installation record in this prefix: whatever a test writes is
// taken away again, and a record that was there before is put back.
class InstallRecord : public testing::Test {
protected:
    void SetUp() override
    {
        Application.Initialize(GetModuleHandleA(nullptr));
        // Both flags are read before RemoveRecord runs; afterwards TearDown could not tell keys
        // the prefix had from keys a test made.
        segaExisted_ = KeyExists("Software\\Sega");
        keyExisted_ = KeyExists(startup::kInstallKey);
        if (RegKey key = OpenKey(startup::kInstallKey, KEY_READ)) {
            DWORD size = 0;
            // The first query with no buffer only gets the value's size and kind; the second fills
            // a buffer of that size.
            if (RegQueryValueExA(key.Get(), startup::kInstallValue, nullptr, &savedType_, nullptr, &size) ==
                ERROR_SUCCESS) {
                // The raw bytes, terminators included, are kept so TearDown writes back exactly
                // what was stored.
                saved_.emplace(size, '\0');
                RegQueryValueExA(key.Get(), startup::kInstallValue, nullptr, &savedType_,
                                 reinterpret_cast<BYTE*>(saved_->data()), &size);
            }
        }
        RemoveRecord();
    }
    void TearDown() override
    {
        // Whatever the test left is cleared before the saved value, if any, is written back.
        RemoveRecord();
        if (saved_)
            Write(savedType_, *saved_);
        // Keys are deleted only when SetUp found them absent, so a record the prefix already had
        // is left in place.
        if (!keyExisted_)
            RegDeleteKeyA(HKEY_CURRENT_USER, startup::kInstallKey);
        if (!segaExisted_)
            RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Sega");
    }
    // The bytes and kind are written as given, with no terminator added, so a case controls
    // exactly the stored size and NULs.
    static void Write(DWORD type, const std::string& bytes)
    {
        RegKey key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, startup::kInstallKey, 0, nullptr, 0, KEY_WRITE, nullptr,
                                  key.Put(), nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key.Get(), startup::kInstallValue, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                       static_cast<DWORD>(bytes.size()));
    }
    static void RemoveValue()
    {
        if (RegKey key = OpenKey(startup::kInstallKey, KEY_WRITE))
            RegDeleteValueA(key.Get(), startup::kInstallValue);
    }
    static void RemoveRecord()
    {
        // The value goes first, then the key.
        RemoveValue();
        RegDeleteKeyA(HKEY_CURRENT_USER, startup::kInstallKey);
    }

private:
    bool segaExisted_ = false;
    bool keyExisted_ = false;
    DWORD savedType_ = 0;
    std::optional<std::string> saved_;
};

using namespace std::string_literals;
}  // namespace

// Reading stops at the first NUL, so "C:\\A\0C:\\B\0" gives only "C:\\A"; REG_EXPAND_SZ comes back
// with %APPDATA% unexpanded; a zero-size value gives empty text whatever its kind, while a
// four-byte REG_DWORD raises (next tests).
TEST_F(InstallRecord, TextValuesAreTakenLiterally)
{
    struct Case {
        DWORD type;
        std::string bytes;
        std::string path;
    } cases[] = {
        {REG_SZ, "C:\\Game\\ぷよぷよ\0"s, "C:\\Game\\ぷよぷよ"},
        {REG_SZ, "C:\\ソ\0"s, "C:\\ソ"},
        {REG_EXPAND_SZ, "%APPDATA%\\PuyoF\0"s, "%APPDATA%\\PuyoF"},  // not expanded
        {REG_SZ, "C:\\A\0C:\\B\0"s, "C:\\A"},
        {REG_SZ, "\0"s, ""},
        {REG_SZ, "", ""},  // size 0
        {REG_DWORD, "", ""},  // size 0 holds nothing to judge
    };
    for (const auto& c : cases) {
        Write(c.type, c.bytes);
        // The expected path is printed so a failing case can be told apart.
        EXPECT_EQ(ReadInstallPath(), c.path) << c.path;
    }
}

TEST_F(InstallRecord, MissingKeyOrValueGivesEmptyText)
{
    EXPECT_EQ(ReadInstallPath(), "");
    Write(REG_SZ, "C:\\Game\0"s);
    RemoveValue();
    // Guards the second check: the key must exist with no value, not be missing again.
    ASSERT_TRUE(KeyExists(startup::kInstallKey));
    EXPECT_EQ(ReadInstallPath(), "");
}

// A REG_DWORD, REG_BINARY or REG_MULTI_SZ value with data raises an Exception carrying this fixed
// message.
TEST_F(InstallRecord, OtherKindsRaiseTheTypeError)
{
    struct Case {
        DWORD type;
        std::string bytes;
    } cases[] = {
        {REG_DWORD, "\x01\x00\x00\x00"s},
        {REG_BINARY, "C:\\Game\0"s},
        {REG_MULTI_SZ, "C:\\Game\0\0"s},
    };
    for (const auto& c : cases) {
        Write(c.type, c.bytes);
        try {
            ReadInstallPath();
            // Reached only when ReadInstallPath returned without raising.
            ADD_FAILURE() << "no error for kind " << c.type;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "'Install Path' のデータ型が不正です");
        }
    }
}

// The application data folder must exist, have no trailing backslash, and match the shell's own
// CSIDL_APPDATA path.
TEST(Platform, NtFamilyAndApplicationDataFolder)
{
    EXPECT_TRUE(IsWindowsNT());  // Wine reports 6.1, platform 2, unless told otherwise
    std::string appData = GetAppDataFolder(nullptr);
    EXPECT_TRUE(DirectoryExists(appData)) << appData;
    ASSERT_FALSE(appData.empty());
    EXPECT_NE(appData.back(), '\\');
    char expected[MAX_PATH] = {};
    ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, expected, CSIDL_APPDATA, FALSE));
    EXPECT_EQ(appData, expected);
}

// True only for a folder: a file, a missing name and the empty path all give false.
TEST(Platform, DirectoryExists)
{
    TempDir dir;
    WriteFileBytes(dir / "file", "file");
    EXPECT_TRUE(DirectoryExists(dir.Path()));
    EXPECT_FALSE(DirectoryExists(dir / "file"));
    EXPECT_FALSE(DirectoryExists(dir / "missing"));
    EXPECT_FALSE(DirectoryExists(""));
}

// The texts as the user reads them, checked here once each: the questions
// below, the instruction with the picker.
const std::string kNotInstalled = "ぷよぷよフィーバーがインストールされていません。\r\n続ける場合はOKを押してください。";
const std::string kFolderMissing =
    "データ保存フォルダが見つかりませんでした。\r\nフォルダを直接指定しますか？(未保証)\r\nキャンセルで終了します。";
const std::string kInstruction = "データを保存するフォルダを指定してください。\r\n(ここにリプレイが保存されます)";

TEST(StartupUi, QuestionsAreOkCancelBoxesOwnedByTheApplicationWindow)
{
    Application.Initialize(GetModuleHandleA(nullptr));
    TFolderDialog picker(nullptr);
    WinStartupUi ui(picker);
    struct Case {
        // A pointer to member lets one table cover both questions.
        bool (WinStartupUi::*ask)();
        const std::string& text;
        int answer;
        bool result;
    } cases[] = {
        {&WinStartupUi::AskGameNotInstalled, kNotInstalled, IDOK, true},
        {&WinStartupUi::AskGameNotInstalled, kNotInstalled, IDCANCEL, false},
        {&WinStartupUi::AskFolderMissing, kFolderMissing, IDOK, true},
        {&WinStartupUi::AskFolderMissing, kFolderMissing, IDCANCEL, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // A fresh answerer for each case, so Seen holds only that case's box.
        ModalAnswerer answerer{c.answer};
        EXPECT_EQ((ui.*c.ask)(), c.result);
        ASSERT_EQ(answerer.Seen().size(), 1u);
        const SeenDialog& seen = answerer.Seen()[0];
        EXPECT_EQ(seen.caption, "エラー");
        EXPECT_EQ(seen.text, c.text);
        EXPECT_EQ(seen.owner, Application.Handle());
        std::vector<int> buttons = seen.buttons;
        // Sorted, so the order in which the buttons are found does not matter, only which ones
        // there are.
        std::sort(buttons.begin(), buttons.end());
        EXPECT_EQ(buttons, (std::vector<int>{IDOK, IDCANCEL}));
        EXPECT_EQ(seen.icon, LoadIconA(nullptr, IDI_EXCLAMATION));
    }
}

// Cancel gives Cancelled with no folder, OK on a real folder gives that path, and OK on My
// Computer, which has no file-system path, gives NoPath.
TEST(StartupUi, PickerOutcomes)
{
    Application.Initialize(GetModuleHandleA(nullptr));
    TempDir dir;
    const std::string path = dir / "ソ";
    ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
    struct Case {
        const char* what;
        browser::Target target;
        int button;
        PickResult::Kind kind;
        std::string folder;
    } cases[] = {
        {"cancelled", browser::Folder(path), IDCANCEL, PickResult::Kind::Cancelled, ""},
        {"a folder", browser::Folder(path), IDOK, PickResult::Kind::Folder, path},
        {"no file-system path", browser::MyComputer(), IDOK, PickResult::Kind::NoPath, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TFolderDialog picker(nullptr);
        picker.Folder = dir.Path();  // a stale value neither preselects nor comes back
        browser::View view;
        // view is filled when the browser opens; selected being true shows the target was reached
        // before the button answered.
        browser::OnOpen(picker, view, c.target);
        WinStartupUi ui(picker);
        ModalAnswerer answerer{c.button};
        PickResult result = ui.PickFolder();
        EXPECT_EQ(view.instruction, kInstruction);
        EXPECT_TRUE(view.selected);
        EXPECT_EQ(result.kind, c.kind);
        EXPECT_EQ(result.folder, c.folder);
    }
}

// The one call the main window makes, against the real registry, folders and
// dialogs of this prefix.
class LocateAtStartup : public InstallRecord {
protected:
    void SetUp() override
    {
        // The base runs first so the registry is saved before anything else.
        InstallRecord::SetUp();
        appData_ = GetAppDataFolder(nullptr);
        sega_ = appData_ + "\\Sega";
        replays_ = sega_ + "\\PuyoF";
        // This segaExisted_ belongs to the fixture and records the folder; the base's private
        // member of the same name records the registry key.
        segaExisted_ = DirectoryExists(sega_);
        replaysExisted_ = DirectoryExists(replays_);
    }
    void TearDown() override
    {
        if (!aside_.empty()) {
            // MoveFileA does not replace an existing folder, so one the test made must go before
            // the original is moved back.
            RemoveDirectoryA(replays_.c_str());  // in case the test made one
            MoveFileA(aside_.c_str(), replays_.c_str());
        }
        // Folders the prefix lacked are removed child first, since RemoveDirectoryA removes only
        // empty folders.
        if (!replaysExisted_)
            RemoveDirectoryA(replays_.c_str());
        if (!segaExisted_)
            RemoveDirectoryA(sega_.c_str());
        // The base TearDown comes last, mirroring SetUp.
        InstallRecord::TearDown();
    }
    void MakeReplayFolder()
    {
        CreateDirectoryA(sega_.c_str(), nullptr);
        CreateDirectoryA(replays_.c_str(), nullptr);
    }
    // A replay folder that this prefix holds is moved aside for the test and
    // put back after it.
    void MoveReplayFolderAside()
    {
        if (!DirectoryExists(replays_))
            return;
        // The process id keeps the aside name apart from another process's.
        aside_ = replays_ + ".aside" + std::to_string(GetCurrentProcessId());
        ASSERT_TRUE(MoveFileA(replays_.c_str(), aside_.c_str())) << replays_ << " " << GetLastError();
    }
    std::string appData_, sega_, replays_, aside_;
    bool segaExisted_ = false, replaysExisted_ = false;
};

TEST_F(LocateAtStartup, InstalledAndFolderPresentAsksNothing)
{
    Write(REG_SZ, "C:\\Game\0"s);
    MakeReplayFolder();
    TFolderDialog picker(nullptr);
    ModalAnswerer noDialog;
    // With the install record and the folder both present, the folder comes back with a trailing
    // backslash and no dialog is shown.
    EXPECT_EQ(LocateReplayFolderAtStartup(picker), appData_ + "\\Sega\\PuyoF\\");
    EXPECT_TRUE(noDialog.Seen().empty());
}

TEST_F(LocateAtStartup, WrongKindRaisesBeforeAnyQuestion)
{
    Write(REG_DWORD, "\x01\x00\x00\x00"s);
    TFolderDialog picker(nullptr);
    ModalAnswerer noDialog;
    // A value of the wrong kind raises before any dialog appears.
    EXPECT_THROW(LocateReplayFolderAtStartup(picker), Exception);
    EXPECT_TRUE(noDialog.Seen().empty());
}

// A picked folder must leave room for "\\REPLAY??.dat" and its NUL within
// MAX_PATH, else the scan lists nothing and says nothing: at 247 bytes the
// picker opens again (and is cancelled here), at 246 the folder is taken.
TEST_F(LocateAtStartup, PickedFolderTooLongForTheSearchOpensThePickerAgain)
{
    Write(REG_SZ, "C:\\Game\0"s);
    MoveReplayFolderAside();
    ASSERT_FALSE(DirectoryExists(replays_));
    TempDir dir;
    for (size_t bytes : {246u, 247u}) {
        SCOPED_TRACE(bytes);
        // The temp path is padded with 'r' to exactly `bytes` bytes, which needs dir.Path() to be
        // shorter than 246.
        const std::string folder = dir.Path() + std::string(bytes - dir.Path().size(), 'r');
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << GetLastError();
        TFolderDialog picker(nullptr);
        browser::View view;
        browser::OnOpen(picker, view, browser::Folder(folder));
        int opened = 0;
        // Message boxes get OK; the browser gets OK on the long folder the first time and Cancel
        // the second.
        ModalAnswerer answerer([&](const SeenDialog& seen) {
            if (!IsBrowser(seen.hwnd))
                return IDOK;                       // question 2
            return ++opened == 1 ? IDOK : IDCANCEL;  // the long folder, then a cancel
        });

        std::optional<std::string> result = LocateReplayFolderAtStartup(picker);

        EXPECT_TRUE(view.selected);
        // At 246 the folder is taken at once with a trailing backslash; at 247 the picker opens
        // again, the second opening is cancelled and nothing comes back.
        if (bytes == 246) {
            EXPECT_EQ(opened, 1);
            EXPECT_EQ(result, folder + "\\");
        } else {
            EXPECT_EQ(opened, 2);
            EXPECT_EQ(result, std::nullopt);
        }
    }
}

// Question 1, question 2 and the picker follow in that order; a Cancel at any step gives nullopt,
// and three OKs give the chosen folder with a trailing backslash.
TEST_F(LocateAtStartup, NotInstalledAndFolderMissing)
{
    MoveReplayFolderAside();
    ASSERT_FALSE(DirectoryExists(replays_));
    TempDir dir;
    const std::string chosen = dir / "replays";
    ASSERT_TRUE(CreateDirectoryA(chosen.c_str(), nullptr));
    struct Case {
        std::vector<int> answers;  // question 1, question 2, picker
        std::optional<std::string> result;
    } cases[] = {
        {{IDCANCEL}, std::nullopt},
        {{IDOK, IDCANCEL}, std::nullopt},
        {{IDOK, IDOK, IDCANCEL}, std::nullopt},
        {{IDOK, IDOK, IDOK}, chosen + "\\"},
    };
    // Which question comes when the host tests prove, and what each says the
    // tests above: here the real boxes and the real browser, in that order.
    const std::vector<std::string> all = {"box", "box", "browser"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers.size());
        TFolderDialog picker(nullptr);
        browser::View view;
        browser::OnOpen(picker, view, browser::Folder(chosen));
        std::vector<std::string> shown;
        size_t next = 0;
        ModalAnswerer answerer([&](const SeenDialog& seen) {
            shown.push_back(IsBrowser(seen.hwnd) ? "browser" : "box");
            // Answers past the list are Cancel, so an unexpected extra dialog ends the run instead
            // of waiting.
            return next < c.answers.size() ? c.answers[next++] : IDCANCEL;
        });
        EXPECT_EQ(LocateReplayFolderAtStartup(picker), c.result);
        // Exactly one dialog per answer given: nothing follows a Cancel.
        EXPECT_EQ(shown, std::vector<std::string>(all.begin(), all.begin() + c.answers.size()));
        // The browser only opens in the case with three answers, so only there is the target
        // selected.
        EXPECT_EQ(view.selected, c.answers.size() == 3);
    }
}
