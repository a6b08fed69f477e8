// The popup menus of both lists on the real main window under wine64: a right
// click and the keyboard's menu key each open the list's own menu where the
// user looks for it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "../tools/MainWindowFixture.h"

namespace {

using namespace mainwindow;

// The menu a menu loop shows: the one handed to the window as it opens, and
// the place of the menu window once the loop idles, when it is closed again.
class MenuWatch {
public:
    MenuWatch()
    {
        current_ = this;
        hook_.Reset(SetWindowsHookExA(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId()));
        // Should the loop never idle, the test fails instead of hanging.
        timer_ = SetTimer(nullptr, 0, 10000, GiveUp);
    }
    ~MenuWatch()
    {
        KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    MenuWatch(const MenuWatch&) = delete;
    MenuWatch& operator=(const MenuWatch&) = delete;
    bool Hooked() const { return hook_.Valid(); }

    int opened = 0;
    std::string firstItem;  // of the menu opened
    POINT at = {-1, -1};    // the menu window's top-left corner, on the screen
    bool timedOut = false;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM w, LPARAM l)
    {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(l);
        if (code == HC_ACTION && current_) {
            if (call->message == WM_INITMENUPOPUP) {
                ++current_->opened;
                char text[128] = {};
                GetMenuStringA(reinterpret_cast<HMENU>(call->wParam), 0, text, sizeof text, MF_BYPOSITION);
                current_->firstItem = text;
            } else if (call->message == WM_ENTERIDLE && call->wParam == MSGF_MENU) {
                HWND popup = FindWindowA("#32768", nullptr);
                RECT r;
                if (popup && IsWindowVisible(popup) && GetWindowRect(popup, &r))
                    current_->at = {r.left, r.top};
                EndMenu();
            }
        }
        return CallNextHookEx(nullptr, code, w, l);
    }
    static void CALLBACK GiveUp(HWND, UINT, UINT_PTR, DWORD)
    {
        if (current_)
            current_->timedOut = true;
        EndMenu();
    }

    static inline MenuWatch* current_ = nullptr;
    HookHandle hook_;
    UINT_PTR timer_ = 0;
};

using ContextMenu = MainWindowFixture;

TEST_F(ContextMenu, EachListOpensItsOwnMenuAtThePoint)
{
    form->Show();
    const LPARAM kKeyboard = -1;
    struct Case {
        const char* what;
        TWinControl* from;
        bool keyboard;
        const char* item;  // the first item of the menu expected, or none
    } cases[] = {
        {"right click on the current replays", form->ListView1, false, "再読み込み"},
        {"menu key on the current replays", form->ListView1, true, "再読み込み"},
        {"right click on the incoming list", form->ListView2, false, "選択データの追加をやめる"},
        {"menu key on the incoming list", form->ListView2, true, "選択データの追加をやめる"},
        {"right click on a button", form->Button1, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HWND h = c.from->Handle();
        RECT r;
        GetWindowRect(h, &r);
        // A click inside the control; the keyboard's menu opens at the
        // control's top-left corner, just inside it.
        const POINT click = {r.left + 30, r.top + 40};
        const POINT expected = c.keyboard ? POINT{r.left + 4, r.top + 4} : click;

        MenuWatch watch;
        ASSERT_TRUE(watch.Hooked());
        // As the control's own default handling passes a click or the key on
        // to the window.
        SendMessageA(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h),
                     c.keyboard ? kKeyboard : MAKELPARAM(click.x, click.y));

        EXPECT_FALSE(watch.timedOut);
        if (!c.item) {
            EXPECT_EQ(watch.opened, 0);
            continue;
        }
        EXPECT_EQ(watch.opened, 1);
        EXPECT_EQ(watch.firstItem, c.item);
        EXPECT_EQ(watch.at.x, expected.x);
        EXPECT_EQ(watch.at.y, expected.y);
    }
    EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
