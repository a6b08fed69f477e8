// The incoming list of the real main window under wine64: drops of real
// files, the order and the filter of a drop, its busy state and progress,
// removing and clearing, and one real OLE drag onto the list.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../tools/DragSupport.h"
#include "../tools/MainWindowFixture.h"
#include "../tools/ProgressWatch.h"
#include "common/Exception.h"
#include "common/win/Handles.h"
#include "shell/drag_drop.h"
#include "ui/Layout.h"

namespace {

using namespace mainwindow;
using Paths = std::vector<std::string>;

class IncomingList : public MainWindowFixture {
protected:
    // A replay file outside the replay folder, where the user drags from.
    std::string Source(const std::string& name)
    {
        WriteFileBytes(src / name, ReplayBytes(name));
        return src / name;
    }
    std::string NotAReplay(const std::string& name)
    {
        WriteFileBytes(src / name, std::string(100, 'x'));
        return src / name;
    }
    void Drop(const Paths& files) { form->DragDropTarget1DragDropFiles(form->ListView2, 10, 10, files); }
    // As OLE delivers a drop: errors reach the general report.
    void DropThroughTarget(IDataObject* data)
    {
        POINTL pt = {10, 10};
        DWORD effect = DROPEFFECT_COPY;
        form->DragDropTarget1->DragEnter(data, 0, pt, &effect);
        effect = DROPEFFECT_COPY;
        EXPECT_EQ(form->DragDropTarget1->Drop(data, 0, pt, &effect), S_OK);
    }
    Paths IncomingPaths()
    {
        Paths out;
        int n = static_cast<int>(SendMessageA(form->ListView2->Handle(), LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < n; ++i)
            out.push_back(form->IncomingPath(i));
        return out;
    }
    // The file name column of every row.
    Paths Names()
    {
        Paths out;
        for (const auto& row : Rows(form->ListView2, 2))
            out.push_back(row.substr(row.find('|') + 1));
        return out;
    }
    void Select(int row, bool selected)
    {
        LVITEMA item = {};
        item.stateMask = LVIS_SELECTED;
        item.state = selected ? LVIS_SELECTED : 0;
        SendMessageA(form->ListView2->Handle(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    }

    TempDir src;
};

TEST_F(IncomingList, DropAddsOnlyReplaysInPathOrderAfterTheRowsThere)
{
    // A file whose name holds a trail byte 5C (ソ) is named whole.
    const std::string kana = Source("リプレイソ.dat");
    Drop({kana});

    const std::string upper = Source("REPLAY10.dat");
    const std::string lower = Source("replay02.dat");
    const std::string text = NotAReplay("notes.txt");
    const std::string badHeader = NotAReplay("REPLAY07.dat");
    const std::string folder = src / "REPLAY05.dat";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    Drop({upper, text, folder, badHeader, lower});

    EXPECT_EQ(IncomingPaths(), (Paths{kana, lower, upper}));
    auto rows = Rows(form->ListView2, 3);
    ASSERT_EQ(rows.size(), 3u);
    const Paths names = {"リプレイソ.dat", "replay02.dat", "REPLAY10.dat"};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i]);
        // An empty "No" cell, the name, a date text.
        EXPECT_EQ(rows[i].rfind("|" + names[i] + "|", 0), 0u);
        EXPECT_GT(rows[i].size(), names[i].size() + 2 + 5);
    }
    EXPECT_TRUE(Picture(*form).AllEnabled());
    EXPECT_FALSE(Picture(*form).progressShown);
}

TEST_F(IncomingList, CaseVariantsGiveOneRowAndEachDropItsOwnRows)
{
    const std::string path = Source("REPLAY01.dat");
    std::string variant = path;
    variant.replace(variant.size() - 12, 12, "replay01.DAT");
    Drop({variant, path});
    EXPECT_EQ(IncomingPaths(), (Paths{variant}));
    Drop({path});
    EXPECT_EQ(IncomingPaths(), (Paths{variant, path}));
}

// A file in the replay folder is dropped like any other, and its date reads
// as in the list of current replays.
TEST_F(IncomingList, DateTextIsTheOneOfTheCurrentList)
{
    Replay("REPLAY03.dat");
    {
        FileHandle file(
            CreateFileA((dir / "REPLAY03.dat").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(file.Valid());
        SYSTEMTIME st = {2004, 2, 0, 29, 13, 5, 7, 0};  // odd seconds
        FILETIME local, utc;
        SystemTimeToFileTime(&st, &local);
        LocalFileTimeToFileTime(&local, &utc);
        ASSERT_TRUE(SetFileTime(file.Get(), nullptr, nullptr, &utc));
    }

    form->LoadReplayList();
    Drop({dir / "REPLAY03.dat"});

    auto current = Rows(form->ListView1, 2);
    auto incoming = Rows(form->ListView2, 3);
    ASSERT_EQ(current.size(), 1u);
    ASSERT_EQ(incoming.size(), 1u);
    EXPECT_EQ(incoming[0], "|REPLAY03.dat|" + current[0].substr(3));
    EXPECT_NE(incoming[0].find("2004"), std::string::npos) << incoming[0];
}

TEST_F(IncomingList, FileHeldOpenStopsTheDropWithTheOpenError)
{
    const std::string before = Source("REPLAY09.dat");
    Drop({before});
    const std::string one = Source("REPLAY01.dat"), two = Source("REPLAY02.dat"), three = Source("REPLAY03.dat");
    FileHandle held(CreateFileA(two.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held.Valid());

    std::string message;
    try {
        Drop({three, two, one});
    } catch (const Exception& e) {
        message = e.Message();
    }
    EXPECT_NE(message.find("REPLAY02.dat\". "), std::string::npos) << message;
    EXPECT_NE(message.find(" は開けません"), std::string::npos) << message;
    EXPECT_EQ(IncomingPaths(), (Paths{before, one}));
    EXPECT_TRUE(Picture(*form).AllEnabled());
    EXPECT_EQ(ProgressBar(*form), nullptr);

    // Through the drop target, the error reaches the general report.
    dragtest::DataObject data({{CF_HDROP, dragtest::FileListBlock(Paths{three, two})}});
    DropThroughTarget(&data);
    held.Reset();
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("REPLAY02.dat\". "), std::string::npos) << errors[0];
    EXPECT_EQ(IncomingPaths(), (Paths{before, one}));
    EXPECT_TRUE(Picture(*form).AllEnabled());
    EXPECT_EQ(ProgressBar(*form), nullptr);
}

// A replay dropped from a folder whose name the code page cannot spell (a
// user name "Zoë" or in Korean): the folder is reached through its short
// form, the file keeps its own long name. Its fitted spelling names another
// folder that holds another replay of the same name: the row, its date and
// the copy are those of the dropped file.
TEST_F(IncomingList, DropFromAFolderTheCodePageCannotSpellIsTakenAndCopiedUnderItsOwnName)
{
    for (const ForeignName& c : kForeignNames) {
        SCOPED_TRACE(c.fitted ? c.fitted : "Korean");
        const std::wstring folder = dragtest::Widen(src.Path()) + c.name;
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
        const std::string bytes = ReplayBytes("dropped", 100);
        WriteFileBytes(folder + L"\\REPLAY05.dat", bytes);
        SetWriteTime(folder + L"\\REPLAY05.dat", UtcFileTime(2004, 2, 29, 4, 5, 8));
        if (c.fitted) {
            ASSERT_TRUE(CreateDirectoryA((src / c.fitted).c_str(), nullptr));
            WriteFileBytes(src / c.fitted + "\\REPLAY05.dat", ReplayBytes("another", 200));
            SetWriteTime(src / c.fitted + "\\REPLAY05.dat", UtcFileTime(2010, 1, 1, 0, 0, 0));
        }
        DeleteFileA((dir / "REPLAY05.dat").c_str());

        dragtest::DataObject data(
            {{CF_HDROP, dragtest::FileListBlock(std::vector<std::wstring>{folder + L"\\REPLAY05.dat"})}});
        DropThroughTarget(&data);

        const std::vector<std::string> errors = TakeErrors();
        EXPECT_TRUE(errors.empty()) << errors.front();
        ASSERT_EQ(IncomingPaths().size(), 1u);
        EXPECT_EQ(ReadFileBytes(IncomingPaths()[0]), bytes) << IncomingPaths()[0];
        EXPECT_EQ(Rows(form->ListView2, 3), (Paths{"|REPLAY05.dat|2004/2/29 13:05:08"}));

        form->RadioGroup1->SetItemIndex(0);  // copy
        form->RadioGroup2->SetItemIndex(0);  // "上書きする"
        form->Button1Click();

        EXPECT_EQ(ReadFileBytes(dir / "REPLAY05.dat"), bytes);
        EXPECT_EQ(Rows(form->ListView1, 2), (Paths{"05|2004/2/29 13:05:08"}));
        EXPECT_TRUE(IncomingPaths().empty());
    }
}

// Where no name of the same file converts exactly, the drop is reported as a
// file that cannot be opened, never taken in another spelling: a file whose
// own name the code page cannot spell (its short form would become the
// replay's name), and on the older family, whose wide calls are refused, any
// path the code page cannot spell.
TEST_F(IncomingList, DropWithNoExactNameIsReportedNotTakenInAnotherSpelling)
{
    struct Case {
        const char* what;
        std::wstring folder, file;
        const char* reported;  // the path in the open error
        bool olderFamily;
    } cases[] = {
        {"own name fitted", L"", L"REPLAY\u00e95.dat", "REPLAY?5.dat", false},
        {"own name in Korean", L"", L"REPLAY\uD55C.dat", "REPLAY?.dat", false},
        {"older family", L"caf\u00e9\\", L"REPLAY05.dat", "caf?\\REPLAY05.dat", true},
    };
    WriteFileBytes(src / "REPLAYe5.dat", ReplayBytes("plain e5"));
    ASSERT_TRUE(CreateDirectoryA((src / "cafe").c_str(), nullptr));
    WriteFileBytes(src / "cafe\\REPLAY05.dat", ReplayBytes("plain 05"));
    ASSERT_TRUE(CreateDirectoryW((dragtest::Widen(src.Path()) + L"caf\u00e9").c_str(), nullptr));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring path = dragtest::Widen(src.Path()) + c.folder + c.file;
        WriteFileBytes(path, ReplayBytes("dropped"));
        std::optional<WideCallsRefused> olderFamily;
        if (c.olderFamily)
            olderFamily.emplace();

        dragtest::DataObject data({{CF_HDROP, dragtest::FileListBlock(std::vector<std::wstring>{path})}});
        DropThroughTarget(&data);

        EXPECT_TRUE(IncomingPaths().empty());
        const std::vector<std::string> errors = TakeErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].find("ファイル \"" + src / c.reported + "\". "), 0u) << errors[0];
        EXPECT_NE(errors[0].find(" は開けません"), std::string::npos) << errors[0];
        EXPECT_TRUE(Picture(*form).AllEnabled());
    }
}

// A wide list is converted in the code page the ANSI file calls read names
// in, not in the thread locale's: a player with a French locale and Japanese
// for programs that are not Unicode has code page 1252 for the one and 932
// for the other. In 1252 "é" converts exactly, to a byte the file calls read
// as the lead byte of a Japanese character; and a Japanese name does not.
TEST_F(IncomingList, WideListTakesTheCodePageOfTheFileCalls)
{
    struct Case {
        std::wstring folder;
        const char* path;  // the path taken, when the long one
    } cases[] = {
        {L"caf\u00e9", nullptr},
        {L"\u30EA\u30D7\u30EC\u30A4", "リプレイ\\REPLAY05.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path ? c.path : "cafe");
        form->Button2Click();
        const std::wstring folder = dragtest::Widen(src.Path()) + c.folder;
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
        WriteFileBytes(folder + L"\\REPLAY05.dat", ReplayBytes("dropped"));
        const LCID saved = GetThreadLocale();
        ASSERT_TRUE(SetThreadLocale(MAKELCID(MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), SORT_DEFAULT)));
        char threadCodePage[8] = {};
        GetLocaleInfoA(GetThreadLocale(), LOCALE_IDEFAULTANSICODEPAGE, threadCodePage, sizeof threadCodePage);

        dragtest::DataObject data(
            {{CF_HDROP, dragtest::FileListBlock(std::vector<std::wstring>{folder + L"\\REPLAY05.dat"})}});
        DropThroughTarget(&data);
        SetThreadLocale(saved);

        EXPECT_STREQ(threadCodePage, "1252");
        const std::vector<std::string> errors = TakeErrors();
        EXPECT_TRUE(errors.empty()) << errors.front();
        ASSERT_EQ(IncomingPaths().size(), 1u);
        EXPECT_EQ(ReadFileBytes(IncomingPaths()[0]), ReplayBytes("dropped"));
        if (c.path) {
            EXPECT_EQ(IncomingPaths()[0], src / c.path);
        }
    }
}

// A pipe whose server never writes (or a serial port) is no replay: the drop
// does not wait on a read from it. Should it wait, a watchdog writes to the
// pipe after a while, so that the test fails instead of hanging.
TEST_F(IncomingList, PipeIsPassedOverWithoutARead)
{
    const std::string name = "\\\\.\\pipe\\slotwell-test-" + std::to_string(GetCurrentProcessId());
    // Two instances: a look at the name's attributes may take one on Windows.
    FileHandle servers[2];
    for (auto& server : servers) {
        server.Reset(CreateNamedPipeA(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 2, 4096, 4096,
                                      0, nullptr));
        ASSERT_TRUE(server.Valid()) << GetLastError();
    }
    KernelHandle returned(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    bool watchdogWrote = false;
    std::thread watchdog([&] {
        if (WaitForSingleObject(returned.Get(), 10000) != WAIT_TIMEOUT)
            return;
        watchdogWrote = true;
        const std::string bytes(26, 'x');
        for (auto& server : servers) {
            DWORD written = 0;
            WriteFile(server.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        }
    });

    EXPECT_NO_THROW(Drop({name}));
    SetEvent(returned.Get());
    watchdog.join();

    EXPECT_FALSE(watchdogWrote);
    EXPECT_TRUE(IncomingPaths().empty());
    EXPECT_TRUE(Picture(*form).AllEnabled());
}

TEST_F(IncomingList, DropIsBusyAndShowsTheBarEvenWhenNothingPasses)
{
    for (bool replays : {true, false}) {
        SCOPED_TRACE(replays ? "replays" : "no replay");
        const std::string a = replays ? Source("REPLAY01.dat") : NotAReplay("a.txt");
        const std::string b = replays ? Source("REPLAY02.dat") : NotAReplay("b.txt");
        SendMessageA(form->ListView2->Handle(), LVM_DELETEALLITEMS, 0, 0);
        BusyProbe probe(*form);
        Drop({a, b});
        ASSERT_EQ(probe.seen.size(), 1u);
        const BusyPicture& p = probe.seen.front();
        EXPECT_TRUE(p.AllDisabled());
        EXPECT_TRUE(p.progressShown);
        EXPECT_TRUE(Picture(*form).AllEnabled());
        EXPECT_EQ(ProgressBar(*form), nullptr);
        EXPECT_EQ(IncomingPaths().size(), replays ? 2u : 0u);
    }
}

TEST_F(IncomingList, BarMovesByWholePercentsAndNeverReachesTheEnd)
{
    std::vector<int> everyPercentBut100(100);
    for (int i = 0; i < 100; ++i)
        everyPercentBut100[i] = i;
    struct Case {
        int paths;
        std::vector<int> positions;  // the first one is the bar's start
    } cases[] = {
        {1, {0}},
        {3, {0, 33, 66}},
        {4, {0, 25, 50, 75}},
        {7, {0, 14, 28, 42, 57, 71, 85}},
        {250, everyPercentBut100},  // one write per percent, however many paths
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paths);
        Paths files;
        for (int i = 0; i < c.paths; ++i)  // a non-replay moves the bar all the same
            files.push_back(i % 2 ? NotAReplay("n" + std::to_string(i) + ".txt")
                                  : Source("p" + std::to_string(i) + ".dat"));
        ProgressWatch watch(*form);
        ASSERT_TRUE(watch.Hooked());
        Drop(files);
        EXPECT_EQ(watch.positions, c.positions);
    }
}

TEST_F(IncomingList, RemovingTheSelectedRowsAndClearing)
{
    const Paths three = {Source("REPLAY01.dat"), Source("REPLAY02.dat"), Source("REPLAY03.dat")};
    Drop(three);

    form->N1Click();  // nothing selected
    EXPECT_EQ(IncomingPaths(), three);

    Select(0, true);
    Select(2, true);
    // As the popup command does it.
    SendMessageA(form->Handle(), WM_COMMAND, layout::cmdN1, 0);
    EXPECT_EQ(IncomingPaths(), (Paths{three[1]}));
    EXPECT_EQ(Names(), (Paths{"REPLAY02.dat"}));

    Drop(three);
    form->Button2Click();
    EXPECT_TRUE(IncomingPaths().empty());
}

// A real drag from this thread: the cursor walks onto the shown list and drops.
TEST_F(IncomingList, RealDragAddsTheRows)
{
    form->Show();
    const Paths files = {Source("REPLAY12.dat"), NotAReplay("x.txt"), Source("REPLAY11.dat")};
    std::vector<std::wstring> wide;
    for (const auto& f : files)
        wide.push_back(dragtest::Widen(f));
    dragtest::DataObject data({{CF_HDROP, dragtest::FileListBlock(wide)}});

    RECT r;
    GetWindowRect(form->ListView2->Handle(), &r);
    POINT to = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    dragtest::CursorWalkSource source(dragtest::PathOnto(form->ListView2->Handle(), to));
    DWORD effect = DROPEFFECT_NONE;
    EXPECT_EQ(DoDragDrop(&data, &source, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect), DRAGDROP_S_DROP);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(IncomingPaths(), (Paths{files[2], files[0]}));
}

}  // namespace
