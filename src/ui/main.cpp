/*
 * Runs the program's main window: it builds the form, its menus, its controls from the layout
 * table, a folder dialog, a drop target on ListView2 and a file-operation component, then locates
 * the replay folder and lists its replay files in ListView1. Dropped files become rows of
 * ListView2, each row's lParam a key into incomingPaths_, which holds the full path. Button1
 * copies or moves those paths into ReplayFolder through ShfOperation1, then clears ListView2 and
 * rescans. Every long step runs between EnableControls(false) and EnableControls(true), which sets
 * busy_, greys menus, controls and Close, and makes WM_CLOSE do nothing. Messages reach the object
 * through WndProc, which finds it in GWLP_USERDATA, and HandleMessage.
 */
#include "ui/main.h"

#include <commctrl.h>

#include <initializer_list>

#include "common/Exception.h"
#include "common/ScopeGuard.h"
#include "common/sjis.h"
#include "common/win/Application.h"
#include "common/win/WindowCreate.h"
#include "replay/DateText.h"
#include "replay/FileSearch.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayScan.h"
#include "replay/SizeText.h"
#include "replay/UserLocale.h"
#include "shell/FolderDialog.h"
#include "shell/drag_drop.h"
#include "shell/ShfOperation.h"
#include "transfer/IncomingList.h"
#include "transfer/Transfer.h"
#include "ui/Layout.h"
#include "ui/StartupUi.h"
#include "ui/StatusProgress.h"
#include "ui/Texts.h"

// Set by the constructor and cleared by DestroyHandle only while it still points at that form;
// EnableControls reads it to choose how to repaint.
TfrMain* frMain = nullptr;

// ScanPatternFits measures against kMaxPath, so it must be the same limit the ANSI search calls
// use.
static_assert(kMaxPath == MAX_PATH);

namespace {

const char kFormClass[] = "TfrMain";

// The user locale's comparison that ignores letter case.
int CompareIgnoreCase(std::string_view a, std::string_view b)
{
    // CompareStringA answers CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER_THAN (1, 2, 3);
    // subtracting CSTR_EQUAL gives a strcmp-style -1, 0 or 1. "a.DAT" against "A.dat" gives 2 - 2
    // = 0.
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()), b.data(),
                          static_cast<int>(b.size())) - CSTR_EQUAL;
}

// UpdateWindow paints at once rather than leaving WM_PAINT in the queue, which a busy loop would
// not reach in time.
void RepaintNow(HWND h)
{
    InvalidateRect(h, nullptr, TRUE);
    UpdateWindow(h);
}

// Repaints the window and its other controls at once, but not the lists just
// painted: without WS_CLIPCHILDREN a plain repaint of the window takes in its
// children, and each list would paint a second time at every change of the
// busy state (under Wine some milliseconds a list, and every drop, however
// short, changes it twice).
void RepaintAround(HWND form, std::initializer_list<HWND> painted)
{
    // Starts from the whole client area; each already-painted list is cut out of it.
    // MapWindowPoints with a count of two converts both corners of the screen rectangle to client
    // coordinates.
    RECT client;
    GetClientRect(form, &client);
    GdiObject rest(CreateRectRgnIndirect(&client));
    // Without a region nothing can be cut out, so everything is repainted, lists included.
    if (!rest) {
        RepaintNow(form);
        return;
    }
    for (HWND h : painted) {
        RECT r;
        GetWindowRect(h, &r);
        MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
        GdiObject cut(CreateRectRgnIndirect(&r));
        // A cut that cannot be made leaves that list inside the region, so it paints once more.
        if (cut)
            CombineRgn(static_cast<HRGN>(rest.Get()), static_cast<HRGN>(rest.Get()), static_cast<HRGN>(cut.Get()),
                       RGN_DIFF);
    }
    RedrawWindow(form, nullptr, static_cast<HRGN>(rest.Get()),
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Wraps a window created here so the control adopts that handle instead of making its own.
TWinControl::Factory Made(HWND h)
{
    return [h] { return h; };
}

}  // namespace

// --- TfrMain -----------------------------------------------------------------

TfrMain::TfrMain(bool runCreateHandler) : TWinControl(nullptr, "frMain", {})
{
    // Set before Build, so DestroyHandle in the failure path below finds it equal to this and
    // clears it.
    frMain = this;
    try {
        Build();
    } catch (...) {
        // No destructor runs for a window made half-way: nothing may point
        // at it once the error goes on to the start-up report.
        DestroyHandle();
        throw;
    }

    // When false, the window is built without FormCreate: no folder is located and no list is
    // loaded, so ReplayFolder stays empty.
    if (runCreateHandler) {
        // An error of the creation handler is reported and start-up goes on.
        try {
            FormCreate();
        } catch (const std::exception& e) {
            Application.ShowException(e);
        }
    }
}

// The handle goes first: DestroyHandle revokes the drop registration while DragDropTarget1 and its
// window still exist, then the components are freed.
TfrMain::~TfrMain()
{
    DestroyHandle();
    DestroyComponents();
}

// The order is needed: the menu bar exists before the window that takes it, the window before the
// controls that are its children, and ListView2 before the drop target registers it.
void TfrMain::Build()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = &TfrMain::WndProc;
    wc.hInstance = Application.Instance();
    wc.hIcon = LoadIconA(wc.hInstance, MAKEINTRESOURCEA(1));
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    // A system colour index plus one is the form in which a window class takes a system colour as
    // its background brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kFormClass;
    RegisterClassOnce(wc);
    font_.Reset(CreateFontA(layout::kFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                            texts::kFontFace));
    CreateMenus();

    // No WS_CLIPCHILDREN: a group box leaves its inside to the parent to paint.
    const DWORD style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    const DWORD exStyle = WS_EX_TOOLWINDOW;
    RECT r = {0, 0, layout::kClientWidth, layout::kClientHeight};
    // Converts the wanted client size into the outer size, with caption, border and one line of
    // menu bar.
    AdjustWindowRectEx(&r, style, TRUE, exStyle);
    // The position is provisional; Show centres the window on the screen.
    hwnd_ = CreateWindowExA(exStyle, kFormClass, texts::kCaption, style, 192, 107, r.right - r.left, r.bottom - r.top,
                            Application.Handle(), MainMenu1, Application.Instance(), this);
    if (!hwnd_)
        throw Exception("ウィンドウを作成できません");
    // Only once the window exists: if creation fails, mainMenuOwner_ still owns the menu bar and
    // frees it.
    mainMenuOwner_.Release();  // the window destroys its menu
    SetHandle(hwnd_);
    Application.MainWindow = hwnd_;
    // The menu bar may take another height than the estimate: make the client
    // area exact.
    RECT client;
    GetClientRect(hwnd_, &client);
    // For example, with kClientHeight 300 and a menu bar that took two lines so client.bottom is
    // 281, the outer height grows by 300 - 281 = 19.
    if (client.right != layout::kClientWidth || client.bottom != layout::kClientHeight) {
        RECT outer;
        GetWindowRect(hwnd_, &outer);
        SetWindowPos(hwnd_, nullptr, 0, 0, (outer.right - outer.left) + layout::kClientWidth - client.right,
                     (outer.bottom - outer.top) + layout::kClientHeight - client.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CreateControls();
    FolderDialog1 = new TFolderDialog(this, "FolderDialog1");
    DragDropTarget1 = new TDragDropTarget(this, "DragDropTarget1");
    // A failure throws out of Build; the constructor's catch then destroys the half-made window.
    DragDropTarget1->SetTarget(ListView2);  // registers ListView2's window; raises on failure
    DragDropTarget1->OnDragDropFiles = [this](TWinControl* sender, int32_t x, int32_t y,
                                              const std::vector<std::string>& files) {
        DragDropTarget1DragDropFiles(sender, x, y, files);
    };
    ShfOperation1 = new TShfOperation(this, "ShfOperation1");
}

// Also called from the constructor's catch, so each step copes with a form built only part way: no
// drop target yet, or no window.
void TfrMain::DestroyHandle()
{
    // OLE must see the revocation while the window exists: once it is gone
    // the registration, and OLE's reference to the target, would outlive the
    // component.
    if (DragDropTarget1)
        DragDropTarget1->SetTarget(nullptr);
    if (hwnd_ && Application.MainWindow == hwnd_)
        Application.MainWindow = nullptr;
    if (hwnd_) {
        // Cleared before DestroyWindow, so the messages sent during destruction find no object in
        // WndProc and go to DefWindowProcA.
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
        if (IsWindow(hwnd_))
            DestroyWindow(hwnd_);
        hwnd_ = nullptr;
        SetHandle(nullptr);
    }
    if (frMain == this)
        frMain = nullptr;
}

// The File popup is position 0 of the menu bar and Options position 1; EnableControls greys them
// by these positions.
void TfrMain::CreateMenus()
{
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, layout::cmdN4, texts::kMenuExit);
    HMENU options = CreatePopupMenu();
    AppendMenuA(options, MF_STRING | MF_UNCHECKED, layout::cmdN6, texts::kMenuStayOnTop);
    MainMenu1 = CreateMenu();
    mainMenuOwner_.Reset(MainMenu1);
    AppendMenuA(MainMenu1, MF_POPUP, reinterpret_cast<UINT_PTR>(file), texts::kMenuFile);
    AppendMenuA(MainMenu1, MF_POPUP, reinterpret_cast<UINT_PTR>(options), texts::kMenuOptions);

    // The popups are attached to no window, so the two owner handles are what free them.
    PopupMenu1 = CreatePopupMenu();
    AppendMenuA(PopupMenu1, MF_STRING, layout::cmdN1, texts::kMenuRemoveSelected);
    popup1Owner_.Reset(PopupMenu1);
    PopupMenu2 = CreatePopupMenu();
    AppendMenuA(PopupMenu2, MF_STRING, layout::cmdN2, texts::kMenuReload);
    popup2Owner_.Reset(PopupMenu2);
}

void TfrMain::CreateControls()
{
    const HFONT font = static_cast<HFONT>(font_.Get());
    auto placed = [&](const layout::ControlRow& row, const char* cls, DWORD style) {
        return CreateChildWindow({.parent = hwnd_, .className = cls, .text = row.text, .style = style, .id = row.id,
                                  .left = row.left, .top = row.top, .width = row.width, .height = row.height,
                                  .font = font});
    };

    // Each table row names the member to fill through a pointer to member, so the created control
    // lands in its field.
    for (int i = 0; i < layout::kControlCount; ++i) {
        const layout::ControlRow& row = layout::kControls[i];
        switch (row.kind) {
        case layout::Kind::Label:
            // SS_NOPREFIX shows an "&" in the label as it stands instead of underlining the next
            // character.
            this->*row.control = new TWinControl(this, row.name, Made(placed(row, "STATIC", SS_LEFT | SS_NOPREFIX)));
            break;
        case layout::Kind::Button:
            this->*row.control = new TWinControl(
                this, row.name, Made(placed(row, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP)));
            break;
        case layout::Kind::ListView: {
            DWORD style = WS_TABSTOP | WS_GROUP | WS_BORDER | LVS_REPORT | LVS_NOSORTHEADER |
                          (row.readOnly ? 0 : LVS_EDITLABELS);
            auto* list = new TListView(this, row.name, Made(placed(row, WC_LISTVIEWA, style)));
            list->SetExtendedStyle(LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
            for (int c = 0; c < row.columnCount; ++c)
                list->AddColumn(row.columns[c].caption, row.columns[c].width);
            this->*row.list = list;
            break;
        }
        case layout::Kind::RadioGroup: {
            // The items before their box: above it in the z-order (so its frame
            // never paints over them), and the box's WS_GROUP closes their group.
            int count = 0;
            // The item captions end at a null entry; count is the number of radio buttons.
            while (row.items[count])
                ++count;
            std::vector<HWND> buttons;
            for (int k = 0; k < count; ++k) {
                layout::Rect rc = layout::RadioItemRect(row, k, count);
                buttons.push_back(CreateChildWindow(
                    {.parent = hwnd_, .className = "BUTTON", .text = row.items[k],
                     .style = static_cast<DWORD>(BS_AUTORADIOBUTTON | BS_FLAT | (k == 0 ? WS_GROUP | WS_TABSTOP : 0)),
                     .id = row.firstItemId + k, .left = rc.left, .top = rc.top, .width = rc.width,
                     .height = rc.height, .font = font}));
            }
            HWND box = placed(row, "BUTTON", BS_GROUPBOX | BS_FLAT | WS_GROUP);
            auto* group = new TRadioGroup(this, row.name, box, std::move(buttons));
            group->SetItemIndex(row.itemIndex);
            this->*row.group = group;
            break;
        }
        }
    }

    // The status bar keeps the system's status-bar font.
    HWND status = CreateChildWindow({.parent = hwnd_, .className = STATUSCLASSNAMEA,
                                     .style = CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER,
                                     .id = layout::idStatusBar1, .top = layout::kStatusTop,
                                     .width = layout::kClientWidth, .height = layout::kStatusHeight});
    // CCS_NOPARENTALIGN and CCS_NORESIZE keep the bar at the given top and size instead of docking
    // it to the bottom edge.
    StatusBar1 = new TStatusBar(this, "StatusBar1", Made(status));
    StatusBar1->SetPanels(2, layout::kStatusPanelWidth);
}

void TfrMain::Show()
{
    RECT r;
    GetWindowRect(hwnd_, &r);
    int w = r.right - r.left, h = r.bottom - r.top;
    // Centres on the primary screen by the window's outer size.
    SetWindowPos(hwnd_, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, 0,
                 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
}

LRESULT CALLBACK TfrMain::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // CreateWindowExA passed this as lpCreateParams; messages before WM_NCCREATE find no object
    // and go to DefWindowProcA.
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<TfrMain*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    // The object was already read, so WM_NCDESTROY itself is still handled; later messages are
    // not.
    if (msg == WM_NCDESTROY)
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    if (!self || msg == WM_NCCREATE)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    // Taken from the first message, before CreateWindowExA returns, so handlers run during
    // creation already have the handle.
    if (!self->hwnd_)
        self->hwnd_ = hwnd;
    LRESULT result = 0;
    bool handled = false;
    // If the handler does not finish, handled stays false and the message answers 0 instead of
    // reaching DefWindowProcA.
    Guarded([&] {
        result = self->HandleMessage(msg, wParam, lParam);
        handled = true;
    });
    return handled ? result : 0;
}

LRESULT TfrMain::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND:
        // Code 0 comes from menu items and from button clicks; any other code, such as an
        // accelerator's 1, falls through to DefWindowProcA.
        if (HIWORD(wParam) == 0 || HIWORD(wParam) == BN_CLICKED) {
            OnCommand(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_NOTIFY:
        return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_CONTEXTMENU:
        OnContextMenu(reinterpret_cast<HWND>(wParam), lParam);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            RememberFocus();
        } else if (!HIWORD(wParam)) {  // not while minimised
            // Returning 0 keeps DefWindowProcA from putting the focus on the form itself.
            RestoreFocus();
            return 0;
        }
        break;
    case WM_SETFOCUS:
        RestoreFocus();
        return 0;
    case WM_CLOSE:
        // Alt+F4, the taskbar's Close and a WM_CLOSE from outside end the
        // program only when the greyed Close command would.
        if (!busy_)
            N4Click();
        return 0;
    }
    return DefWindowProcA(hwnd_, msg, wParam, lParam);
}

void TfrMain::OnCommand(int id)
{
    switch (id) {
    case layout::cmdN1: N1Click(); break;
    case layout::cmdN2: N2Click(); break;
    case layout::cmdN4: N4Click(); break;
    case layout::cmdN6: N6Click(); break;
    case layout::idButton1: Button1Click(); break;
    case layout::idButton2: Button2Click(); break;
    }
}

LRESULT TfrMain::OnNotify(const NMHDR& header)
{
    if (header.code == LVN_DELETEITEM && static_cast<int>(header.idFrom) == layout::idListView2) {
        // Every way a row leaves ListView2 (N1Click, Clear) sends this, so incomingPaths_ keeps
        // exactly the rows' keys.
        incomingPaths_.erase(reinterpret_cast<const NMLISTVIEW&>(header).lParam);
        return 0;
    }
    if (header.code == LVN_BEGINLABELEDITA || header.code == LVN_BEGINLABELEDITW) {
        bool allowEdit = true;
        if (static_cast<int>(header.idFrom) == layout::idListView1)
            ListView1Editing(allowEdit);
        else if (static_cast<int>(header.idFrom) == layout::idListView2)
            ListView2Editing(allowEdit);
        return allowEdit ? FALSE : TRUE;  // TRUE refuses the edit
    }
    return 0;
}

void TfrMain::OnContextMenu(HWND from, LPARAM screenPoint)
{
    // The replay list gets the reload menu, the incoming list the remove menu; any other window
    // gets none.
    HMENU menu = from == ListView1->Handle() ? PopupMenu2 : from == ListView2->Handle() ? PopupMenu1 : nullptr;
    if (!menu)
        return;
    // Coordinates are signed: on a screen left of or above the primary one they are negative. An
    // lParam of -1 means the menu key.
    POINT pt = {static_cast<short>(LOWORD(screenPoint)), static_cast<short>(HIWORD(screenPoint))};
    if (screenPoint == -1) {  // from the keyboard: at the list's corner
        RECT r;
        GetWindowRect(from, &r);
        pt = {r.left + 4, r.top + 4};
    }
    // The chosen item comes back as WM_COMMAND to the form and reaches OnCommand.
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, 0, hwnd_, nullptr);
}

// --- Handlers ----------------------------------------------------------------

void TfrMain::FormCreate()
{
    std::optional<std::string> folder = LocateReplayFolderAtStartup(*FolderDialog1);
    // PostQuitMessage only queues the end; the window stays until the message loop stops.
    if (!folder) {  // the user chose to end the program
        PostQuitMessage(0);
        return;
    }
    ReplayFolder = *folder;
    LoadReplayList();
}

void TfrMain::N2Click() { LoadReplayList(); }

void TfrMain::Button2Click() { ListView2->Clear(); }

void TfrMain::DragDropTarget1DragDropFiles(TWinControl*, int, int, const std::vector<std::string>& Files)
{
    EnableControls(false);
    // Leaves the busy state on every exit, an exception included.
    ScopeExit leaveBusy([this] { EnableControls(true); });

    // Names that differ only in letter case give one row: "C:\a.dat" and "C:\A.DAT" are one path.
    const std::vector<std::string> sorted = SortedUniquePaths(Files, CompareIgnoreCase);
    StatusProgress progress(*StatusBar1);
    const LocaleSnapshot locale = ReadUserLocale();
    ListViewUpdate batch(*ListView2);
    const size_t n = sorted.size();
    for (size_t i = 0; i < n; ++i) {
        const std::string& path = sorted[i];
        if (IsReplayFile(path)) {
            // Every text first: a failure leaves no half-filled row behind.
            AddIncomingRow(path, std::string(sjis::ExtractFileName(path)), FileDateText(path, locale));
        }
        // The bar only moves forward, whatever DropProgress answers for this step.
        int p = DropProgress(i, n);
        if (p > progress.Position())
            progress.SetPosition(p);
        ListView2->PaintIfDue();
        // Keeps the window painting while the loop runs; busy_ and the disabled controls keep
        // other actions out meanwhile.
        Application.ProcessMessages();
    }
}

void TfrMain::AddIncomingRow(const std::string& path, const std::string& name, const std::string& date)
{
    // Keys come from a counter and are not reused, so a new row never takes the key of a deleted
    // one.
    const LPARAM key = nextIncomingKey_++;
    incomingPaths_.emplace(key, path);
    int row;
    try {
        row = ListView2->InsertRow(ListView2->Count(), std::string(), key);
    } catch (...) {
        // Without the row nothing would ever send LVN_DELETEITEM for this key.
        incomingPaths_.erase(key);
        throw;
    }
    ListView2->SetSubItemText(row, 1, name);
    ListView2->SetSubItemText(row, 2, date);
}

void TfrMain::Button1Click()
{
    // Item 0 copies and item 1 moves; any other index only sets the source list. The policy is
    // cast from its item index, so the enum follows the item order.
    const int kind = RadioGroup1->ItemIndex();
    const auto policy = static_cast<SameNamePolicy>(RadioGroup2->ItemIndex());
    const int rows = ListView2->Count();
    switch (DecideStart(policy, static_cast<size_t>(rows), ReplayFolder)) {
    case StartAction::InsertFreeNotice:
        Application.ShowMessageBox(texts::kInsertFreeNotAvailable, texts::kNotImplementedCaption,
                                   MB_OK | MB_ICONEXCLAMATION);
        return;
    case StartAction::Nothing:
        return;
    case StartAction::NoFolderNotice:  // start-up stopped before the folder was known
        Application.ShowMessageBox(texts::kNoReplayFolder, texts::kErrorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    case StartAction::Run:
        break;
    }

    EnableControls(false);
    // Topmost is dropped for the operation; restore puts back what the menu check says, even after
    // an exception.
    SetStayOnTop(false);
    ScopeExit restore([this] {
        EnableControls(true);
        SetStayOnTop(N6Checked());
    });

    std::vector<std::string> paths;
    for (int i = 0; i < rows; ++i)
        paths.push_back(IncomingPath(i));
    // Emptied and filled anew in row order; the last run's paths stay until then.
    ShfOperation1->SetFromFFList(SelectTransferPaths(paths, policy, ReplayFolder, FileExistsAsFile));
    if (kind == 0)
        CopyReplays();
    else if (kind == 1)
        MoveReplays();
}

void TfrMain::CopyReplays() { RunTransfer(TwFunc::foCOPY); }

void TfrMain::MoveReplays() { RunTransfer(TwFunc::foMOVE); }

void TfrMain::RunTransfer(TwFunc operation)
{
    ShfOperation1->SetOperationF(operation);
    ShfOperation1->SetToFolder(ReplayFolder);
    // The list is cleared and the folder rescanned even when nothing was sent.
    if (!ShfOperation1->FromFFList().empty())
        ShfOperation1->Execute();
    ListView2->Clear();
    LoadReplayList();
}

void TfrMain::ListView1Editing(bool& AllowEdit) { AllowEdit = false; }

void TfrMain::ListView2Editing(bool& AllowEdit) { AllowEdit = false; }

void TfrMain::N6Click()
{
    // The menu check is the only record of stay-on-top; N6Checked reads it back.
    bool checked = !N6Checked();
    CheckMenuItem(MainMenu1, layout::cmdN6, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
    SetStayOnTop(checked);
}

std::string TfrMain::IncomingPath(int row) const
{
    // The row's lParam is its key in incomingPaths_; an unknown key gives an empty path.
    auto found = incomingPaths_.find(ListView2->RowParam(row));
    return found == incomingPaths_.end() ? std::string() : found->second;
}

bool TfrMain::N6Checked() const
{
    return (GetMenuState(MainMenu1, layout::cmdN6, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void TfrMain::N1Click()
{
    // From the end, so the rows not yet visited keep their indexes.
    for (int i = ListView2->Count() - 1; i >= 0; --i)
        if (ListView2->Selected(i))
            ListView2->DeleteRow(i);
}

void TfrMain::N4Click() { PostQuitMessage(0); }

// --- Methods -----------------------------------------------------------------

void TfrMain::LoadReplayList()
{
    EnableControls(false);
    ScopeExit leaveBusy([this] { EnableControls(true); });

    // Cleared first, so a missing folder still leaves an empty list.
    ListView1->Clear();
    // No folder (start-up stopped on an error): never scan the current directory.
    if (ReplayFolder.empty())
        return;

    ScanTally tally;
    const LocaleSnapshot locale = ReadUserLocale();
    {
        // This scope ends the progress display, the batch update and the search before the total
        // is written below.
        StatusProgress progress(*StatusBar1);
        ListViewUpdate batch(*ListView1);
        // ReplayFolder ends in a backslash, so the pattern joins straight to it.
        FileSearch search(ReplayFolder + kReplayPattern,
                          FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
        while (auto entry = search.Next()) {
            // A skipped name is never counted, so a folder holding only such names leaves foundAny
            // false.
            if (!ScanTakesName(entry->name, entry->nameExact))
                continue;
            const bool replay = IsReplayFile(ReplayFolder + entry->name);
            if (replay) {
                // Rows are appended in the order found; "REPLAY07.dat" shows as "07".
                int row = ListView1->InsertRow(tally.accepted, ReplaySlot(entry->name));
                ListView1->SetSubItemText(row, 1, DateTimeText(entry->time, locale));
            }
            tally.Count(replay, entry->size);
            if (replay)
                progress.SetPosition(tally.accepted);
            ListView1->PaintIfDue();
            Application.ProcessMessages();
            // Checked after counting: with accepted at 100 the scan goes on, at 101 it stops, so
            // ListView1 holds at most 101 rows.
            if (!tally.GoesOn())
                break;
        }
    }
    // A search that delivered nothing leaves panel 0 as it was.
    if (tally.WritesTotal())
        StatusBar1->SetPanelText(0, TotalKByteText(tally.totalBytes, locale));
}

void TfrMain::RememberFocus()
{
    HWND focus = GetFocus();
    // Only a child of the form is remembered; focus in another window leaves focus_ as it was.
    if (focus && IsChild(hwnd_, focus))
        focus_ = focus;
}

void TfrMain::RestoreFocus()
{
    auto usable = [this](HWND h) {
        return h && IsChild(hwnd_, h) && (GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE) && IsWindowEnabled(h);
    };
    // A remembered control that has since gone, been hidden or been disabled gives way to the
    // first tab stop.
    HWND to = usable(focus_) ? focus_ : GetNextDlgTabItem(hwnd_, nullptr, FALSE);
    if (usable(to))
        SetFocus(to);
}

void TfrMain::EnableControls(bool Enabled)
{
    if (!Enabled)
        RememberFocus();  // disabling the focused control takes the keyboard away
    busy_ = !Enabled;
    UINT state = MF_BYPOSITION | (Enabled ? MF_ENABLED : MF_GRAYED);
    // Positions 0 and 1 are the File and Options popups added in CreateMenus.
    EnableMenuItem(MainMenu1, 0, state);  // N3
    EnableMenuItem(MainMenu1, 1, state);  // N5
    EnableWindow(ListView1->Handle(), Enabled);
    EnableWindow(ListView2->Handle(), Enabled);
    RadioGroup1->SetEnabled(Enabled);
    RadioGroup2->SetEnabled(Enabled);
    EnableWindow(Button1->Handle(), Enabled);
    EnableWindow(Button2->Handle(), Enabled);
    // Greys Close in the system menu; HandleMessage also ignores WM_CLOSE while busy_ is set.
    EnableCloseCommand(Enabled);
    ListView1->Repaint();
    ListView2->Repaint();
    // The lists were just repainted above, so this form repaints everything else; when frMain is
    // another form, that form is repainted whole.
    if (frMain == this)
        RepaintAround(hwnd_, {ListView1->Handle(), ListView2->Handle()});
    else if (frMain)
        RepaintNow(frMain->Handle());
    // After re-enabling, a focus lost to the form or to nothing goes back to a usable control.
    if (Enabled && GetActiveWindow() == hwnd_) {
        HWND focus = GetFocus();
        if (!focus || focus == hwnd_)
            RestoreFocus();
    }
}

void TfrMain::EnableCloseCommand(bool Enabled)
{
    HMENU system = GetSystemMenu(hwnd_, FALSE);
    EnableMenuItem(system, SC_CLOSE, MF_BYCOMMAND | (Enabled ? MF_ENABLED : MF_GRAYED));
    // Redraws the non-client area so the system menu's change shows at once.
    DrawMenuBar(hwnd_);
}

void TfrMain::SetStayOnTop(bool OnTop)
{
    // Applied to the application window, which CreateWindowExA took as the form's owner.
    SetWindowPosCall(Application.Handle(), OnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE);
}
