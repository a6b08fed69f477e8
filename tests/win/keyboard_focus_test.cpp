// Where the keyboard goes: the shown main window has it on a control, and
// every box of the program gives it back to the control that had it.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "../tools/MainWindowFixture.h"
#include "../tools/ModalAnswerer.h"
#include "common/win/Application.h"
#include "common/win/Handles.h"
#include "ui/Layout.h"
#include "ui/main.h"

namespace {

using namespace mainwindow;

// Checks where keyboard focus sits in the shown main window: on the first tab-order control after
// showing, and back on the control that held it once any modal box closes, whether it is a Start
// notice, a scan error, an exception box or a nested box. When that control has been disabled
// meanwhile, focus goes to the first control instead. Busy work such as a scan or a drop must also
// hand focus back. ModalAnswerer closes each box and records it, and PostedCall runs code inside
// the modal loop of whatever box is open.
class KeyboardFocus : public MainWindowFixture {
protected:
    // The window is shown and its queue drained before each test, so it is active and focus is
    // placed before any GetFocus check.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        form->Show();
        Application.ProcessMessages();
    }
    // With a null start control, GetNextDlgTabItem returns the first control in the window's tab
    // order.
    HWND FirstControl() const { return GetNextDlgTabItem(form->Handle(), nullptr, FALSE); }
    // A replay in the incoming list, so Start has rows to act on.
    void OneIncomingRow()
    {
        WriteFileBytes(source / "REPLAY01.dat", ReplayBytes("REPLAY01.dat"));
        // The replay is written into its own temporary folder and dropped with no target control
        // or point.
        form->DragDropTarget1DragDropFiles(nullptr, 0, 0, {source / "REPLAY01.dat"});
    }
    TempDir source;
};

TEST_F(KeyboardFocus, ShownWindowHasItOnItsFirstControl)
{
    ASSERT_NE(FirstControl(), nullptr);
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    EXPECT_EQ(GetFocus(), FirstControl());
}

// A trace name and a call that raises exactly one box, given the fixture's replay folder.
struct Box {
    const char* name;
    std::function<void(TfrMain&, TempDir&)> show;
};

TEST_F(KeyboardFocus, ComesBackToTheSameControlAfterEveryBox)
{
    const Box boxes[] = {
        {"insert-free notice",
         [](TfrMain& f, TempDir&) {
             // Policy item 2 makes Start show a notice; item 1 is set back so later rounds start
             // from it.
             f.RadioGroup2->SetItemIndex(2);
             f.Button1Click();
             f.RadioGroup2->SetItemIndex(1);
         }},
        {"no-folder notice",
         [](TfrMain& f, TempDir& d) {
             // An empty folder makes Start show the no-folder notice; the real folder is restored
             // afterwards.
             TfrMainTestPeer::SetFolder(f, "");
             f.Button1Click();
             TfrMainTestPeer::SetFolder(f, d.Path());
         }},
        {"error of a scan",
         [](TfrMain& f, TempDir& d) {
             // Opened with no sharing, REPLAY05.dat cannot be opened by the scan, whose error then
             // shows in a box; the handle closes when the call returns.
             FileHandle held(CreateFileA((d / "REPLAY05.dat").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                                         nullptr));
             ASSERT_TRUE(held.Valid());
             SendMessageA(f.Handle(), WM_COMMAND, layout::cmdN2, 0);
         }},
    };
    Replay("REPLAY05.dat");
    OneIncomingRow();
    Application.OnException = nullptr;  // the real box
    const std::pair<const char*, HWND> controls[] = {
        {"current list", form->ListView1->Handle()},
        {"start button", form->Button1->Handle()},
        {"second policy item", form->RadioGroup2->Buttons[1]},
    };
    for (const Box& box : boxes) {
        for (const auto& [name, control] : controls) {
            SCOPED_TRACE(std::string(box.name) + ", focus on the " + name);
            SetFocus(control);
            ASSERT_EQ(GetFocus(), control);
            // Answers each box with IDOK; Seen() must count exactly one per show.
            ModalAnswerer answerer{IDOK};
            box.show(*form, dir);
            ASSERT_EQ(answerer.Seen().size(), 1u);
            // Lets the messages that restore focus be handled before it is checked.
            Application.ProcessMessages();
            EXPECT_EQ(GetActiveWindow(), form->Handle());
            EXPECT_EQ(GetFocus(), control);
        }
    }
}

TEST_F(KeyboardFocus, GoesToTheFirstControlWhenItsOwnIsDisabled)
{
    Application.OnException = nullptr;
    SetFocus(form->Button2->Handle());
    // Disabling Button2 while the box is up leaves the saved control unable to take focus.
    ModalAnswerer answerer([&](const SeenDialog&) {
        EnableWindow(form->Button2->Handle(), FALSE);
        return IDOK;
    });
    Application.ShowException(std::runtime_error("failed"));
    Application.ProcessMessages();
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    EXPECT_EQ(GetFocus(), FirstControl());
    EnableWindow(form->Button2->Handle(), TRUE);
}

// Runs a call when its posted message is dispatched: by the modal loop of
// whatever box is up by then.
class PostedCall {
public:
    // Creates a message-only window, keeps this object in its user data for Proc, and posts
    // WM_APP; the object must outlive the dispatch of that message.
    explicit PostedCall(std::function<void()> call) : call_(std::move(call))
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "PostedCall";
        RegisterClassA(&wc);
        hwnd_.Reset(
            CreateWindowExA(0, "PostedCall", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr));
        SetWindowLongPtrA(hwnd_.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        PostMessageA(hwnd_.Get(), WM_APP, 0, 0);
    }

private:
    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l)
    {
        if (m == WM_APP) {
            reinterpret_cast<PostedCall*>(GetWindowLongPtrA(h, GWLP_USERDATA))->call_();
            return 0;
        }
        return DefWindowProcA(h, m, w, l);
    }
    std::function<void()> call_;
    WindowHandle hwnd_;
};

TEST_F(KeyboardFocus, NestedBoxesGiveItBackOnceTheLastCloses)
{
    SetFocus(form->Button1->Handle());
    ModalAnswerer answerer{IDOK, IDOK};
    // The posted call runs inside the outer box's modal loop, so the inner box opens on top of it
    // and is the second one seen.
    PostedCall inner([] { Application.ShowMessageBox("inner", "inner", MB_OK); });
    Application.ShowMessageBox("outer", "outer", MB_OK);
    Application.ProcessMessages();
    ASSERT_EQ(answerer.Seen().size(), 2u);
    EXPECT_EQ(answerer.Seen()[1].caption, "inner");
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    EXPECT_EQ(GetFocus(), form->Button1->Handle());
}

TEST_F(KeyboardFocus, BusyWorkGivesItBack)
{
    Replay("REPLAY01.dat");
    SetFocus(form->ListView1->Handle());
    // The scan goes busy and back; focus must survive that.
    form->LoadReplayList();
    EXPECT_EQ(GetFocus(), form->ListView1->Handle());
    SetFocus(form->Button2->Handle());
    OneIncomingRow();
    EXPECT_EQ(GetFocus(), form->Button2->Handle());
}

}  // namespace
