#pragma once
// The temporary progress bar of a scan or a drop, watched while the work runs:
// the bar's position after each write to it, read back from the bar itself,
// and where it lay on the status bar. (Reading it at the messages the work's
// pump takes was tried: without a message of our own after every entry, a
// repaint can come too late to show.)
#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "MainWindowFixture.h"

namespace mainwindow {

class ProgressWatch {
public:
    // Watches the bar of `form` until destroyed; one watch at a time.
    explicit ProgressWatch(TfrMain& form) : form_(form)
    {
        current_ = this;
        hook_.Reset(SetWindowsHookExA(WH_CALLWNDPROCRET, Hook, nullptr, GetCurrentThreadId()));
    }
    ~ProgressWatch() { current_ = nullptr; }
    ProgressWatch(const ProgressWatch&) = delete;
    ProgressWatch& operator=(const ProgressWatch&) = delete;
    bool Hooked() const { return hook_.Valid(); }

    std::vector<int> positions;  // after each PBM_SETPOS
    RECT placed = {};            // the bar within the status bar, at its last write

private:
    static LRESULT CALLBACK Hook(int code, WPARAM w, LPARAM l)
    {
        const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(l);
        if (code == HC_ACTION && current_ && call->message == PBM_SETPOS &&
            call->hwnd == ProgressBar(current_->form_)) {
            current_->positions.push_back(static_cast<int>(SendMessageA(call->hwnd, PBM_GETPOS, 0, 0)));
            RECT& r = current_->placed;
            GetWindowRect(call->hwnd, &r);
            MapWindowPoints(nullptr, current_->form_.StatusBar1->Handle(), reinterpret_cast<POINT*>(&r), 2);
        }
        return CallNextHookEx(nullptr, code, w, l);
    }

    static inline ProgressWatch* current_ = nullptr;
    TfrMain& form_;
    HookHandle hook_;
};

}  // namespace mainwindow
