#pragma once
// The real main window in a Windows test: built without its creation handler,
// its replay folder a scratch folder, errors of the general report collected
// (an error no test took fails it), and ways to read its lists and its busy
// state.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ReplayBytes.h"
#include "TestSupport.h"
#include "common/win/Application.h"
#include "common/win/Handles.h"
#include "ui/main.h"

struct TfrMainTestPeer {
    static void SetFolder(TfrMain& f, const std::string& folder) { f.ReplayFolder = folder; }
};

namespace mainwindow {

// Every row of a list view: its first `subItems` texts joined by "|".
inline std::vector<std::string> Rows(TWinControl* list, int subItems)
{
    std::vector<std::string> rows;
    HWND h = list->Handle();
    int n = static_cast<int>(SendMessageA(h, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        std::string row;
        for (int s = 0; s < subItems; ++s) {
            char buf[512] = {};
            LVITEMA item = {};
            item.iSubItem = s;
            item.pszText = buf;
            item.cchTextMax = sizeof buf;
            SendMessageA(h, LVM_GETITEMTEXTA, i, reinterpret_cast<LPARAM>(&item));
            row += (s ? "|" : "") + std::string(buf);
        }
        rows.push_back(row);
    }
    return rows;
}

inline std::string StatusText(TfrMain& form, int part)
{
    char buf[256] = {};
    SendMessageA(form.StatusBar1->Handle(), SB_GETTEXTA, part, reinterpret_cast<LPARAM>(buf));
    return buf;
}

inline bool MenuGrayed(HMENU menu, UINT item, UINT by)
{
    return (GetMenuState(menu, item, by) & (MF_GRAYED | MF_DISABLED)) != 0;
}

// The temporary progress bar over the status bar, if there is one.
inline HWND ProgressBar(TfrMain& form)
{
    return FindWindowExA(form.StatusBar1->Handle(), nullptr, PROGRESS_CLASSA, nullptr);
}

// Everything the busy state switches, each by name, as one picture.
struct BusyPicture {
    std::vector<std::pair<std::string, bool>> available;  // control or command, and whether it is
    bool progressShown = false;

    // The names of the parts that are not `wanted`; the picture passes when none.
    ::testing::AssertionResult All(bool wanted) const
    {
        std::string wrong;
        for (const auto& [name, on] : available)
            if (on != wanted)
                wrong += " " + name;
        if (wrong.empty())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << (wanted ? "disabled:" : "enabled:") << wrong;
    }
    ::testing::AssertionResult AllEnabled() const { return All(true); }
    ::testing::AssertionResult AllDisabled() const { return All(false); }
};

inline BusyPicture Picture(TfrMain& f)
{
    BusyPicture p;
    auto window = [&](const std::string& name, HWND h) { p.available.emplace_back(name, IsWindowEnabled(h) != FALSE); };
    auto group = [&](const std::string& name, TRadioGroup* g) {
        window(name, g->Handle());
        for (size_t i = 0; i < g->Buttons.size(); ++i)
            window(name + " item " + std::to_string(i), g->Buttons[i]);
    };
    window("ListView1", f.ListView1->Handle());
    window("ListView2", f.ListView2->Handle());
    group("RadioGroup1", f.RadioGroup1);
    group("RadioGroup2", f.RadioGroup2);
    window("Button1", f.Button1->Handle());
    window("Button2", f.Button2->Handle());
    p.available.emplace_back("N3", !MenuGrayed(f.MainMenu1, 0, MF_BYPOSITION));
    p.available.emplace_back("N5", !MenuGrayed(f.MainMenu1, 1, MF_BYPOSITION));
    p.available.emplace_back("Close", !MenuGrayed(GetSystemMenu(f.Handle(), FALSE), SC_CLOSE, MF_BYCOMMAND));
    HWND bar = ProgressBar(f);
    p.progressShown = bar != nullptr && (GetWindowLongA(bar, GWL_STYLE) & WS_VISIBLE) != 0;
    return p;
}

// A window that takes a picture of the form when its message is dispatched:
// posted before some work, it is handled by the work's own message pump (or
// by a message box's modal loop).
class BusyProbe {
public:
    explicit BusyProbe(TfrMain& form) : form_(form)
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "BusyProbe";
        RegisterClassA(&wc);
        hwnd_.Reset(
            CreateWindowExA(0, "BusyProbe", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr));
        SetWindowLongPtrA(hwnd_.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        PostMessageA(hwnd_.Get(), WM_APP, 0, 0);
    }
    BusyProbe(const BusyProbe&) = delete;
    BusyProbe& operator=(const BusyProbe&) = delete;
    std::vector<BusyPicture> seen;

private:
    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l)
    {
        if (m == WM_APP) {
            auto* self = reinterpret_cast<BusyProbe*>(GetWindowLongPtrA(h, GWLP_USERDATA));
            self->seen.push_back(Picture(self->form_));
            return 0;
        }
        return DefWindowProcA(h, m, w, l);
    }
    TfrMain& form_;
    WindowHandle hwnd_;
};

// The window with a scratch replay folder `dir`. Errors that reach the
// general report are kept: a test that expects one takes them with
// TakeErrors(), and any left at the end fail the test.
class MainWindowFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Application.Initialize(GetModuleHandleA(nullptr));
        InitCommonControls();
        OleInitialize(nullptr);  // the window registers its drop target
    }
    void SetUp() override
    {
        form = std::make_unique<TfrMain>(false);
        TfrMainTestPeer::SetFolder(*form, dir.Path());
        Application.OnException = [this](const std::string& text) { errors_.push_back(text); };
    }
    void TearDown() override
    {
        form.reset();
        Application.OnException = nullptr;
        MSG msg;  // a quit posted by a test stays out of the next one
        while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        for (const std::string& e : errors_)
            ADD_FAILURE() << "an error reached the report that the test did not take: " << e;
    }
    // The errors reported so far, which the test then answers for.
    std::vector<std::string> TakeErrors() { return std::exchange(errors_, {}); }
    // A replay file in the replay folder, its bytes telling its name.
    void Replay(const std::string& name, size_t size = 64) { WriteFileBytes(dir / name, ReplayBytes(name, size)); }

    TempDir dir;
    std::unique_ptr<TfrMain> form;

private:
    std::vector<std::string> errors_;
};

}  // namespace mainwindow
