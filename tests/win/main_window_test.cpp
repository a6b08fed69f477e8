// The main window for real under wine64: its layout, the replay scan over real
// files, the busy state, the error report and stay-on-top.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <set>

#include "../tools/MainWindowFixture.h"
#include "common/Exception.h"
#include "common/win/Application.h"
#include "common/win/Handles.h"
#include "ui/Layout.h"
#include "ui/main.h"

namespace {

using namespace mainwindow;
using MainWindow = MainWindowFixture;

// The stored layout as the user is promised it, written out here once and not
// taken from the table the window is built from: a pixel or a text that moves
// there must fail.
struct StoredColumn {
    const char* caption;
    // Column width in pixels, compared with the cx that LVM_GETCOLUMNA reports.
    int width;
};

struct StoredControl {
    const char* name;
    // Reaches the control's window on a live form; each row fills it with HandleOf for its own
    // member.
    HWND (*handle)(TfrMain&);
    // Expected position relative to the form's client area and outer size, in pixels, as
    // ClientRectOf measures them.
    int left, top, width, height;
    // nullptr skips the text check, while an empty string demands an empty window text.
    const char* text;  // label, button or group caption
    // Captions of a radio group's buttons in order; empty for controls that are not groups, which
    // skips the item checks.
    std::vector<const char*> items;
    // Index of the one item expected checked at start, or -1 when there are no items.
    int itemIndex;
    std::vector<StoredColumn> columns;
    // Position in the expected z-order and tab order; -1 leaves the control out of both, as for
    // the status bar.
    int tabOrder;
    // Whether Tab must stop on the control; false keeps it in the z-order check but out of the tab
    // walk.
    bool takesKeyboard;
};

// Turns a pointer to a TfrMain control member into a plain function pointer, so the table can hold
// one handle getter per row.
template <auto Member>
HWND HandleOf(TfrMain& f)
{
    return (f.*Member)->Handle();
}

// One row per control; IsLaidOutAsStored checks each row's geometry, text, items and columns, and
// TabOrderIsTheStoredOne sorts the rows by tabOrder, 0 to 7.
const StoredControl kStoredLayout[] = {
    {"StaticText1", HandleOf<&TfrMain::StaticText1>, 8, 0, 116, 16, "現在のREPLAYデータ", {}, -1, {}, 2, false},
    {"StaticText2", HandleOf<&TfrMain::StaticText2>, 200, 0, 126, 16, "追加するREPLAYデータ", {}, -1, {}, 3, false},
    {"ListView1", HandleOf<&TfrMain::ListView1>, 8, 16, 177, 129, "", {}, -1, {{"No", 50}, {"DATE", 120}}, 0, true},
    {"ListView2", HandleOf<&TfrMain::ListView2>, 192, 16, 209, 225, "", {}, -1,
     {{"No", 50}, {"Name", 70}, {"DATE", 120}}, 1, true},
    {"RadioGroup1", HandleOf<&TfrMain::RadioGroup1>, 8, 152, 177, 49, "オプション",
     {"データをコピーする", "データを移動する"}, 0, {}, 4, true},
    {"RadioGroup2", HandleOf<&TfrMain::RadioGroup2>, 8, 208, 177, 65, "同名ファイル",
     {"上書きする", "上書きしない", "空いている部分に挿入"}, 1, {}, 7, true},
    {"Button1", HandleOf<&TfrMain::Button1>, 248, 248, 75, 25, "開始", {}, -1, {}, 5, true},
    {"Button2", HandleOf<&TfrMain::Button2>, 328, 248, 75, 25, "クリア", {}, -1, {}, 6, true},
    {"StatusBar1", HandleOf<&TfrMain::StatusBar1>, 0, 275, 410, 14, nullptr, {}, -1, {}, -1, false},
};
// The status bar's row, top 275 and height 14, ends exactly at the client height 289, and its
// width spans the full 410.
constexpr int kStoredClientWidth = 410, kStoredClientHeight = 289;
// SB_GETPARTS reports each part's right edge, so these are the x positions where the parts end.
const std::vector<int> kStoredPanelEdges = {205, 410};  // two panels, 205 wide each

// Reads a window's text into a 256-byte buffer, so a longer text comes back cut short and a failed
// read gives an empty string.
std::string TextOf(HWND h)
{
    char text[256] = {};
    GetWindowTextA(h, text, sizeof text);
    return text;
}

// The RECT is passed to MapWindowPoints as two POINTs, top-left and bottom-right, turning screen
// coordinates into the parent's client coordinates.
RECT ClientRectOf(HWND h, HWND parent)
{
    RECT r;
    GetWindowRect(h, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Checks the form itself (caption, client size, tool-window frame without resizing or maximize
// box, owned by the application's window), then every row of kStoredLayout against the live
// controls.
TEST_F(MainWindow, IsLaidOutAsStored)
{
    HWND h = form->Handle();
    EXPECT_EQ(TextOf(h), "ru^2 zazod Slotwell");
    RECT client;
    GetClientRect(h, &client);
    EXPECT_EQ(client.right, kStoredClientWidth);
    EXPECT_EQ(client.bottom, kStoredClientHeight);
    EXPECT_TRUE(GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    LONG style = GetWindowLongA(h, GWL_STYLE);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_EQ(GetWindow(h, GW_OWNER), Application.Handle());

    for (const StoredControl& c : kStoredLayout) {
        SCOPED_TRACE(c.name);
        HWND control = c.handle(*form);
        // A missing window ends the whole test here, since every later check on the row needs the
        // handle.
        ASSERT_TRUE(control);
        RECT r = ClientRectOf(control, h);
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.top, c.top);
        EXPECT_EQ(r.right - r.left, c.width);
        EXPECT_EQ(r.bottom - r.top, c.height);
        if (c.text) {
            EXPECT_EQ(TextOf(control), c.text);
        }

        if (!c.items.empty()) {
            // Only the two radio groups carry items, so a control with items that is not
            // RadioGroup1 must be RadioGroup2.
            TRadioGroup* group = form->RadioGroup1->Handle() == control ? form->RadioGroup1 : form->RadioGroup2;
            ASSERT_EQ(group->Buttons.size(), c.items.size());
            for (size_t i = 0; i < c.items.size(); ++i) {
                HWND item = group->Buttons[i];
                EXPECT_EQ(TextOf(item), c.items[i]);
                // Exactly the item at itemIndex must be checked; the rows with items give 0 for
                // RadioGroup1 and 1 for RadioGroup2.
                EXPECT_EQ(SendMessageA(item, BM_GETCHECK, 0, 0) == BST_CHECKED, static_cast<int>(i) == c.itemIndex)
                    << c.items[i];
                RECT ir = ClientRectOf(item, h);
                // The inequalities are strict: an item touching its group's border counts as
                // outside.
                EXPECT_TRUE(ir.left > r.left && ir.right < r.right && ir.top > r.top && ir.bottom < r.bottom)
                    << c.items[i] << " lies outside its group";
            }
        }

        if (!c.columns.empty()) {
            LONG listStyle = GetWindowLongA(control, GWL_STYLE);
            // The mask isolates the view bits from the other style flags; report view is the mode
            // that shows columns.
            EXPECT_EQ(listStyle & LVS_TYPEMASK, LVS_REPORT);
            EXPECT_TRUE(listStyle & LVS_NOSORTHEADER) << "column headers are clickable";
            // LVS_SINGLESEL must be absent, so several rows can be selected at once.
            EXPECT_FALSE(listStyle & LVS_SINGLESEL) << "one row selectable only";
            EXPECT_TRUE(SendMessageA(control, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FULLROWSELECT);
            HWND header = reinterpret_cast<HWND>(SendMessageA(control, LVM_GETHEADER, 0, 0));
            // The header holds one item per column, so its count must match before columns are
            // read by index.
            ASSERT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), static_cast<LRESULT>(c.columns.size()));
            for (size_t i = 0; i < c.columns.size(); ++i) {
                char caption[64] = {};
                LVCOLUMNA column = {};
                column.mask = LVCF_TEXT | LVCF_WIDTH;
                column.pszText = caption;
                column.cchTextMax = sizeof caption;
                // LVCF_TEXT copies the caption into the 64-byte buffer and LVCF_WIDTH fills cx.
                ASSERT_TRUE(SendMessageA(control, LVM_GETCOLUMNA, i, reinterpret_cast<LPARAM>(&column)));
                EXPECT_STREQ(caption, c.columns[i].caption);
                EXPECT_EQ(column.cx, c.columns[i].width) << caption;
            }
        }
    }

    // Four slots leave room for more parts than expected; SB_GETPARTS returns the real count,
    // checked first, and the vector is then cut to that length for the comparison.
    std::vector<int> edges(4, 0);
    LRESULT panels =
        SendMessageA(form->StatusBar1->Handle(), SB_GETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    ASSERT_EQ(panels, static_cast<LRESULT>(kStoredPanelEdges.size()));
    edges.resize(kStoredPanelEdges.size());
    EXPECT_EQ(edges, kStoredPanelEdges);

    // The face name is read by selecting the button's font into a window DC; the old object goes
    // back before the DC is released.
    HDC dc = GetDC(h);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(form->Button1->Handle(), WM_GETFONT, 0, 0)));
    char face[64] = {};
    GetTextFaceA(dc, sizeof face, face);
    SelectObject(dc, old);
    ReleaseDC(h, dc);
    EXPECT_STREQ(face, "ＭＳ Ｐゴシック");
}

// The tab order: the controls' windows stand in that order (a radio group's
// items with their group), and Tab walks the ones that take the keyboard.
TEST_F(MainWindow, TabOrderIsTheStoredOne)
{
    // Rows with tabOrder -1 are dropped, and the rest are sorted into their stored order.
    std::vector<const StoredControl*> ordered;
    for (const StoredControl& c : kStoredLayout)
        if (c.tabOrder >= 0)
            ordered.push_back(&c);
    std::sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->tabOrder < b->tabOrder; });

    // Which stored control a child window belongs to, or "" for none of them.
    auto owner = [&](HWND child) -> std::string {
        // A child matches a row either as the row's own window or as one of the buttons of the
        // radio group whose window that row names.
        for (const StoredControl* c : ordered) {
            if (c->handle(*form) == child)
                return c->name;
            for (TRadioGroup* g : {form->RadioGroup1, form->RadioGroup2})
                if (g->Handle() == c->handle(*form) &&
                    std::find(g->Buttons.begin(), g->Buttons.end(), child) != g->Buttons.end())
                    return c->name;
        }
        return "";
    };

    std::vector<std::string> expected, expectedTab, zOrder, tabWalk;
    for (const StoredControl* c : ordered) {
        expected.push_back(c->name);
        if (c->takesKeyboard)
            expectedTab.push_back(c->name);
    }
    // Walks the form's direct children from the top of the z-order down; consecutive children of
    // the same row, such as a group and its buttons, collapse into one entry, and children of no
    // row are skipped.
    for (HWND child = GetWindow(form->Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        std::string name = owner(child);
        if (!name.empty() && (zOrder.empty() || zOrder.back() != name))
            zOrder.push_back(name);
    }
    EXPECT_EQ(zOrder, expected);

    // GetNextDlgTabItem from a null start gives the first tab stop and each later call the next
    // one, for as many steps as tab stops are expected.
    HWND at = nullptr;
    for (size_t i = 0; i < expectedTab.size(); ++i) {
        at = GetNextDlgTabItem(form->Handle(), at, FALSE);
        tabWalk.push_back(owner(at));
    }
    EXPECT_EQ(tabWalk, expectedTab);
}

// From the defaults, item 0 in RadioGroup1 and item 1 in RadioGroup2, the clicks move group 1 to
// item 1 and group 2 through item 2 to item 0, so group 2 must end away from both its default and
// its previous click.
TEST_F(MainWindow, EachRadioGroupKeepsOneItemChosen)
{
    // A click as the user makes it: the other items of its group let go, the
    // other group stays as it was.
    SendMessageA(form->RadioGroup1->Buttons[1], BM_CLICK, 0, 0);
    SendMessageA(form->RadioGroup2->Buttons[2], BM_CLICK, 0, 0);
    SendMessageA(form->RadioGroup2->Buttons[0], BM_CLICK, 0, 0);
    auto checked = [](HWND b) { return SendMessageA(b, BM_GETCHECK, 0, 0) == BST_CHECKED; };
    EXPECT_FALSE(checked(form->RadioGroup1->Buttons[0]));
    EXPECT_TRUE(checked(form->RadioGroup1->Buttons[1]));
    EXPECT_TRUE(checked(form->RadioGroup2->Buttons[0]));
    EXPECT_FALSE(checked(form->RadioGroup2->Buttons[1]));
    EXPECT_FALSE(checked(form->RadioGroup2->Buttons[2]));
    // ItemIndex must follow the clicks, not only the buttons' check states.
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(form->RadioGroup2->ItemIndex(), 0);
}

TEST_F(MainWindow, MenusCarryTheirTexts)
{
    // Reads a menu item's text by position or by command id; an item that is not found leaves the
    // buffer empty.
    auto text = [](HMENU m, UINT item, UINT by) {
        char buf[128] = {};
        GetMenuStringA(m, item, buf, sizeof buf, by);
        return std::string(buf);
    };
    // Top-level items are addressed by position, the items under them by their command ids from
    // layout.
    EXPECT_EQ(text(form->MainMenu1, 0, MF_BYPOSITION), "ファイル(&F)");
    EXPECT_EQ(text(form->MainMenu1, 1, MF_BYPOSITION), "オプション(&O)");
    EXPECT_EQ(text(form->MainMenu1, layout::cmdN4, MF_BYCOMMAND), "終了(&E)");
    EXPECT_EQ(text(form->MainMenu1, layout::cmdN6, MF_BYCOMMAND), "常に手前に表示(&T)");
    EXPECT_EQ(text(form->PopupMenu1, layout::cmdN1, MF_BYCOMMAND), "選択データの追加をやめる");
    EXPECT_EQ(text(form->PopupMenu2, layout::cmdN2, MF_BYCOMMAND), "再読み込み");
    // The stay-on-top item starts unchecked.
    EXPECT_FALSE(form->N6Checked());
}

TEST_F(MainWindow, ScanListsOnlyReplaysThatPassTheHeaderTest)
{
    // Three 300-byte replays must be listed: the capital extension still matches, and the hidden
    // one is still found.
    Replay("REPLAY01.dat", 300);
    Replay("REPLAY02.DAT", 300);  // capitals match
    Replay("REPLAY03.dat", 300);
    SetFileAttributesA((dir / "REPLAY03.dat").c_str(), FILE_ATTRIBUTE_HIDDEN);
    // REPLAY04 is kept out only by its system attribute, and REPLAY77.dat only by being a folder.
    Replay("REPLAY04.dat", 3000);
    SetFileAttributesA((dir / "REPLAY04.dat").c_str(), FILE_ATTRIBUTE_SYSTEM);
    CreateDirectoryA((dir / "REPLAY77.dat").c_str(), nullptr);
    // Each of these would change the total if it were counted.
    WriteFileBytes(dir / "REPLAY05.dat", std::string(5000, 'x'));  // header fails
    Replay("OTHER01.dat", 5000);                                    // name does not match

    form->LoadReplayList();

    // Each row comes back as its column texts joined by '|', so the text before the first '|' is
    // the No column.
    auto rows = Rows(form->ListView1, 2);
    std::set<std::string> slots;
    for (const auto& r : rows)
        slots.insert(r.substr(0, r.find('|')));
    EXPECT_EQ(slots, (std::set<std::string>{"01", "02", "03"}));
    EXPECT_EQ(rows.size(), 3u);
    // A row longer than the slot number and separator shows the DATE column was filled.
    for (const auto& r : rows)
        EXPECT_GT(r.size(), 3u) << "date text missing: " << r;
    // Only the three listed files add up, 3 x 300 = 900 bytes; counting any excluded entry would
    // add at least 3000 bytes more.
    EXPECT_EQ(StatusText(*form, 0), "\t\tTotal 1 KByte");  // 900 bytes
    EXPECT_TRUE(Picture(*form).AllEnabled());
    // After the scan the controls are enabled again and the progress bar is hidden.
    EXPECT_FALSE(Picture(*form).progressShown);
}

TEST_F(MainWindow, ScanStopsAfterTheHundredAndFirstReplay)
{
    // 150 files named REPLAYAA to REPLAYFT, with i / 26 and i % 26 picking the two letters; 26
    // bytes each passes the header test.
    for (int i = 0; i < 150; ++i) {
        char name[32];
        wsprintfA(name, "REPLAY%c%c.dat", 'A' + i / 26, 'A' + i % 26);
        Replay(name, 26);
    }
    form->LoadReplayList();
    // The list stops at 101 rows however many files match.
    EXPECT_EQ(Rows(form->ListView1, 1).size(), 101u);
}

TEST_F(MainWindow, EmptyFolderLeavesTheStatusTextAndNoBar)
{
    // The status text is set first so the test can see whether the scan writes it.
    SendMessageA(form->StatusBar1->Handle(), SB_SETTEXTA, 0, reinterpret_cast<LPARAM>("before"));
    Replay("REPLAY01.dat");
    form->LoadReplayList();
    ASSERT_EQ(Rows(form->ListView1, 1).size(), 1u);
    // With the one listed file removed the folder is empty, and the rescan must also clear the old
    // row.
    DeleteFileA((dir / "REPLAY01.dat").c_str());
    SendMessageA(form->StatusBar1->Handle(), SB_SETTEXTA, 0, reinterpret_cast<LPARAM>("before"));

    form->LoadReplayList();

    EXPECT_TRUE(Rows(form->ListView1, 1).empty());
    // With no matching entry at all, no total is written and the earlier text stays.
    EXPECT_EQ(StatusText(*form, 0), "before");
    EXPECT_FALSE(Picture(*form).progressShown);
    EXPECT_TRUE(Picture(*form).AllEnabled());
}

TEST_F(MainWindow, OnlyHeaderFailuresGiveATotalOfNothing)
{
    WriteFileBytes(dir / "REPLAY01.dat", std::string(5000, 'x'));  // "Total 5 KByte" if it counted
    form->LoadReplayList();
    // An entry that matched the name but failed the header makes the scan write the total with an
    // empty number, unlike the empty folder.
    EXPECT_EQ(StatusText(*form, 0), "\t\tTotal  KByte");
}

TEST_F(MainWindow, ScanIsBusyWhileItRunsAndShowsTheBar)
{
    Replay("REPLAY01.dat");
    Replay("REPLAY02.dat");
    // BusyProbe records the controls' state whenever the form handles a message during the scan;
    // the first record must show the busy state.
    BusyProbe probe(*form);
    form->LoadReplayList();
    ASSERT_FALSE(probe.seen.empty());
    const BusyPicture& p = probe.seen.front();
    EXPECT_TRUE(p.AllDisabled());
    EXPECT_TRUE(p.progressShown);
    EXPECT_TRUE(Picture(*form).AllEnabled());
}

TEST_F(MainWindow, FileHeldOpenStopsTheScanWithTheOpenError)
{
    Replay("REPLAY01.dat");
    // Share mode 0 makes every other open of the file fail for as long as held keeps it.
    FileHandle held(CreateFileA((dir / "REPLAY01.dat").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held.Valid());
    SendMessageA(form->StatusBar1->Handle(), SB_SETTEXTA, 0, reinterpret_cast<LPARAM>("before"));

    // Through the popup command, as the user would: the error reaches the report.
    SendMessageA(form->Handle(), WM_COMMAND, layout::cmdN2, 0);
    // The hold is released only after the command has returned.
    held.Reset();

    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    // The message starts with the quoted path followed by ". " and ends with the fixed suffix, the
    // system's reason between them.
    EXPECT_EQ(errors[0].rfind("ファイル \"", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("REPLAY01.dat\". "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(" は開けません."), std::string::npos) << errors[0];
    // A scan stopped by the error writes no total and still leaves the controls enabled and the
    // bar hidden.
    EXPECT_EQ(StatusText(*form, 0), "before");
    EXPECT_FALSE(Picture(*form).progressShown);
    EXPECT_TRUE(Picture(*form).AllEnabled());
}

// The rows before the held file stay, in the order the folder gives them, and
// nothing after it is listed; no total is written.
TEST_F(MainWindow, ScanStoppedByAHeldFileKeepsExactlyTheRowsBeforeIt)
{
    for (const char* name : {"REPLAY01.dat", "REPLAY02.dat", "REPLAY03.dat", "REPLAY04.dat", "REPLAY05.dat",
                             "REPLAY06.dat", "REPLAY07.dat"})
        Replay(name);
    const std::string heldName = "REPLAY04.dat";
    std::vector<std::string> expected;  // the folder's own order, up to the held file
    {
        // The expected rows come from the platform's own enumeration of the same pattern, since
        // that order, not name order, is the one the scan lists in.
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((dir / "REPLAY??.dat").c_str(), &found);
        ASSERT_NE(search, INVALID_HANDLE_VALUE);
        do {
            // File names compare without regard to case; collecting stops at the held file.
            if (lstrcmpiA(found.cFileName, heldName.c_str()) == 0)
                break;
            // Characters 6 and 7 of REPLAYnn.dat are the slot number shown in the No column.
            expected.push_back(std::string(found.cFileName).substr(6, 2));
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    // Had the held file never turned up, all seven names would have been collected.
    ASSERT_LT(expected.size(), 7u) << "the held file was never met";
    FileHandle held(
        CreateFileA((dir / heldName).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held.Valid());
    SendMessageA(form->StatusBar1->Handle(), SB_SETTEXTA, 0, reinterpret_cast<LPARAM>("before"));

    SendMessageA(form->Handle(), WM_COMMAND, layout::cmdN2, 0);

    EXPECT_EQ(Rows(form->ListView1, 1), expected);
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(heldName), std::string::npos) << errors[0];
    EXPECT_EQ(StatusText(*form, 0), "before");
    EXPECT_TRUE(Picture(*form).AllEnabled());
}

// An entry that fails the header test still lets the window handle its
// messages: a folder of nothing but such entries must not freeze the window.
TEST_F(MainWindow, MessagesAreProcessedAfterEntriesThatFailTheHeaderTest)
{
    // Each 200-byte file of 'x' fails the header test, so nothing is listed.
    for (const char* name : {"REPLAY01.dat", "REPLAY02.dat", "REPLAY03.dat"})
        WriteFileBytes(dir / name, std::string(200, 'x'));
    BusyProbe probe(*form);

    form->LoadReplayList();

    // Exactly one handled message is expected over the whole scan.
    ASSERT_EQ(probe.seen.size(), 1u) << "no message was handled during the scan";
    EXPECT_TRUE(probe.seen[0].AllDisabled());
    EXPECT_TRUE(Rows(form->ListView1, 1).empty());
}

TEST_F(MainWindow, NoFolderScansNothing)
{
    // An empty folder setting makes the scan list nothing and leave the controls enabled.
    TfrMainTestPeer::SetFolder(*form, "");
    form->LoadReplayList();
    EXPECT_TRUE(Rows(form->ListView1, 1).empty());
    EXPECT_TRUE(Picture(*form).AllEnabled());
}

TEST_F(MainWindow, EnableControlsKeepsNoCount)
{
    // Two disables followed by one enable leave everything enabled, so the calls do not nest.
    form->EnableControls(false);
    form->EnableControls(false);
    EXPECT_TRUE(Picture(*form).AllDisabled());
    form->EnableControls(true);
    EXPECT_TRUE(Picture(*form).AllEnabled());
}

TEST_F(MainWindow, StayOnTopFollowsTheMenuCheck)
{
    struct Call {
        HWND hwnd, after;
        UINT flags;
    };
    std::vector<Call> calls;
    // The hook is wrapped: each call is recorded with its window, insert-after handle and flags,
    // then passed to the saved original so the window really changes band.
    auto real = form->SetWindowPosCall;
    form->SetWindowPosCall = [&](HWND h, HWND after, int x, int y, int cx, int cy, UINT flags) {
        calls.push_back({h, after, flags});
        return real(h, after, x, y, cx, cy, flags);
    };
    SendMessageA(form->Handle(), WM_COMMAND, layout::cmdN6, 0);
    EXPECT_TRUE(form->N6Checked());
    // Wine can put an owned window into the topmost band but not take it out.
    EXPECT_TRUE(GetWindowLongA(form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    // The second toggle must uncheck the item; the window's style is not asked here because of the
    // limit noted above.
    SendMessageA(form->Handle(), WM_COMMAND, layout::cmdN6, 0);
    EXPECT_FALSE(form->N6Checked());
    ASSERT_EQ(calls.size(), 2u);
    // The z-order call targets the application's window, not the form.
    EXPECT_EQ(calls[0].hwnd, Application.Handle());
    EXPECT_EQ(calls[0].after, HWND_TOPMOST);
    EXPECT_EQ(calls[1].after, HWND_NOTOPMOST);
    // The z-order change must neither move nor resize the window.
    EXPECT_EQ(calls[0].flags, static_cast<UINT>(SWP_NOSIZE | SWP_NOMOVE));
}

// Neither list lets a row's caption be renamed: the request that a slow
// second click makes opens no edit box, in either list.
TEST_F(MainWindow, RowCaptionsCannotBeEdited)
{
    // One row in each list: a replay in the folder for ListView1, and a file from another folder
    // dropped on ListView2 at point (10, 10).
    Replay("REPLAY01.dat");
    form->LoadReplayList();
    TempDir src;
    WriteFileBytes(src / "REPLAY02.dat", ReplayBytes("REPLAY02.dat"));
    form->DragDropTarget1DragDropFiles(form->ListView2, 10, 10, {src / "REPLAY02.dat"});
    struct Case {
        const char* what;
        TWinControl* list;
        int columns;
    } cases[] = {
        {"current replays", form->ListView1, 2},
        {"incoming", form->ListView2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HWND h = c.list->Handle();
        const auto rows = Rows(c.list, c.columns);
        ASSERT_EQ(rows.size(), 1u);
        SetFocus(h);
        // LVM_EDITLABELA returns the edit box's handle, so 0 means no edit was started, and
        // LVM_GETEDITCONTROL confirms none is open.
        EXPECT_EQ(SendMessageA(h, LVM_EDITLABELA, 0, 0), 0);
        EXPECT_EQ(SendMessageA(h, LVM_GETEDITCONTROL, 0, 0), 0);
        // The rows must read the same afterwards.
        EXPECT_EQ(Rows(c.list, c.columns), rows);
    }
}

TEST_F(MainWindow, ExitAndCloseEndTheProgram)
{
    // Each way must post WM_QUIT with exit code 0; PeekMessage removes it, so the second round has
    // to find a new one.
    for (UINT how : {static_cast<UINT>(WM_COMMAND), static_cast<UINT>(WM_CLOSE)}) {
        SendMessageA(form->Handle(), how, how == WM_COMMAND ? layout::cmdN4 : 0, 0);
        MSG msg;
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        EXPECT_EQ(msg.wParam, 0u);
    }
}

TEST(ErrorReport, ShowsTheMessageInAStopBoxOwnedByTheApplication)
{
    // No form is needed: the application alone reports the exceptions.
    Application.Initialize(GetModuleHandleA(nullptr));
    // ModalAnswerer answers the two boxes with IDOK and records what each one showed.
    ModalAnswerer answerer{IDOK, IDOK};
    Application.ShowException(Exception("データ型が不正です"));
    Application.ShowException(Exception("done."));
    const auto& seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 2u);
    // The exe's name without its extension, the first character as it is.
    EXPECT_EQ(seen[0].caption, "win_main_window_test");
    // A message without a final period gets one appended, while "done." keeps its single period.
    EXPECT_EQ(seen[0].text, "データ型が不正です.");
    EXPECT_EQ(seen[1].text, "done.");
    EXPECT_EQ(seen[0].owner, Application.Handle());
    // IDI_HAND is the stop icon, and OK must be the only button.
    EXPECT_EQ(seen[0].icon, LoadIconA(nullptr, IDI_HAND));
    EXPECT_EQ(seen[0].buttons, std::vector<int>{IDOK});
}

}  // namespace
