// The lists paint in batches during a scan or a drop: whatever way the loop
// ends, every row added is there and on the screen afterwards, and the list
// paints itself again as before. Between, they paint within their budget:
// as often as a tenth of the loop allows, and at least twice a second.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "../tools/MainWindowFixture.h"
#include "common/win/Handles.h"
#include "common/win/ListView.h"
#include "ui/main.h"

namespace {

using namespace mainwindow;

// The pixels of a window, frame and scroll bars included, as on the screen.
std::vector<DWORD> Pixels(HWND h)
{
    RECT r;
    GetWindowRect(h, &r);
    const int w = r.right - r.left, ht = r.bottom - r.top;
    HDC screen = GetWindowDC(h);
    HDC mem = CreateCompatibleDC(screen);
    GdiObject bitmap(CreateCompatibleBitmap(screen, w, ht));
    HGDIOBJ old = SelectObject(mem, bitmap.Get());
    BitBlt(mem, 0, 0, w, ht, screen, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -ht;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<size_t>(w) * ht);
    GetDIBits(mem, static_cast<HBITMAP>(bitmap.Get()), 0, ht, pixels.data(), &info, DIB_RGB_COLORS);
    DeleteDC(mem);
    ReleaseDC(h, screen);
    return pixels;
}

// REPLAY00.dat, REPLAY01.dat, ... in `dir`; their paths in that order.
std::vector<std::string> Replays(const TempDir& dir, int count)
{
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        char name[16];
        wsprintfA(name, count > 100 ? "REPLAY%03d.dat" : "REPLAY%02d.dat", i);
        WriteFileBytes(dir / name, ReplayBytes(name));
        paths.push_back(dir / name);
    }
    return paths;
}

class ListPaint : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        form->Show();
        Application.ProcessMessages();
    }

    // The list as the loop left it on the screen equals the list painted anew
    // from its rows; and the list paints itself again (a new row invalidates it).
    void ExpectPaintedAndLive(TListView& list)
    {
        HWND h = list.Handle();
        EXPECT_FALSE(list.Updating());
        std::vector<DWORD> left = Pixels(h);
        SendMessageA(h, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
        EXPECT_TRUE(left == Pixels(h)) << "rows or scroll bar not painted after the loop";

        int row = list.InsertRow(0, "x");  // shifts every visible row
        RECT pending;
        EXPECT_TRUE(GetUpdateRect(h, &pending, FALSE)) << "the list no longer paints itself";
        list.DeleteRow(row);
        UpdateWindow(h);
    }
};

TEST_F(ListPaint, ScanLeavesEveryRowPainted)
{
    Replays(dir, 40);
    form->LoadReplayList();
    EXPECT_EQ(Rows(form->ListView1, 1).size(), 40u);
    ExpectPaintedAndLive(*form->ListView1);
}

TEST_F(ListPaint, DropLeavesEveryRowPainted)
{
    TempDir source;
    const std::vector<std::string> files = Replays(source, 40);
    form->DragDropTarget1DragDropFiles(form->ListView2, 0, 0, files);
    EXPECT_EQ(Rows(form->ListView2, 1).size(), 40u);
    ExpectPaintedAndLive(*form->ListView2);
}

TEST_F(ListPaint, DropStoppedByAnOpenErrorLeavesItsRowsPainted)
{
    TempDir source;
    const std::vector<std::string> files = Replays(source, 30);
    // Sorted by path, the drop reaches this one after 20 rows.
    FileHandle held(CreateFileA(files[20].c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);

    EXPECT_THROW(form->DragDropTarget1DragDropFiles(form->ListView2, 0, 0, files), std::exception);

    EXPECT_EQ(Rows(form->ListView2, 1).size(), 20u);
    ExpectPaintedAndLive(*form->ListView2);
}

TEST_F(ListPaint, ScanStoppedByAnOpenErrorLeavesItsRowsPainted)
{
    Replays(dir, 30);
    FileHandle held(CreateFileA((dir / "REPLAY15.dat").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);

    EXPECT_THROW(form->LoadReplayList(), std::exception);

    // The search's order is the platform's: some rows came before the held file.
    EXPECT_LT(Rows(form->ListView1, 1).size(), 30u);
    ExpectPaintedAndLive(*form->ListView1);
}

// Counts the paints a window takes while it is watched.
class PaintCount {
public:
    explicit PaintCount(HWND h) : h_(h)
    {
        SetPropA(h_, kProp, this);
        old_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(h_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }
    ~PaintCount()
    {
        SetWindowLongPtrA(h_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old_));
        RemovePropA(h_, kProp);
    }
    PaintCount(const PaintCount&) = delete;
    PaintCount& operator=(const PaintCount&) = delete;
    int paints = 0;

private:
    static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        auto* self = static_cast<PaintCount*>(GetPropA(h, kProp));
        if (msg == WM_PAINT)
            ++self->paints;
        return CallWindowProcA(self->old_, h, msg, wParam, lParam);
    }
    static constexpr char kProp[] = "PaintCount";
    HWND h_;
    WNDPROC old_ = nullptr;
};

// Every drop enters and leaves the busy state. Each change paints both lists
// and the window at once, each of them once: under Wine a second paint of a
// list is time that every drop, however short, waits for. And nothing is left
// unpainted: the window on the screen is the window painted anew, every
// control in it, the lists' scroll bars too.
TEST_F(ListPaint, BusyStateChangePaintsEachListAndTheWindowOnce)
{
    Replays(dir, 30);  // more rows than the list shows: its scroll bar too
    form->LoadReplayList();
    Application.ProcessMessages();
    const HWND window = form->Handle();
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "leaving the busy state" : "entering the busy state");
        PaintCount list1(form->ListView1->Handle()), list2(form->ListView2->Handle()), whole(window);
        form->EnableControls(enabled);
        EXPECT_EQ(list1.paints, 1);
        EXPECT_EQ(list2.paints, 1);
        EXPECT_EQ(whole.paints, 1);
        std::vector<DWORD> shown = Pixels(window);
        RedrawWindow(window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        EXPECT_TRUE(shown == Pixels(window)) << "a part of the window was not painted";
    }
}

// A clock that only the test moves, and a list whose paints take a set time
// on it: each read of the clock is a step of loop time; turning the list's
// redraw on and each WM_PAINT of it cost `cost` each, as under Wine. The
// paints a loop asks for between rows (from redraw on to the end of the
// paint) are noted as (start, end); other paints (of the busy state, say)
// only take their time.
class SlowPaintClock {
public:
    SlowPaintClock(TListView& list, uint64_t cost, uint64_t step) : list_(list)
    {
        self_ = this;
        cost_ = cost;
        step_ = step;
        TListView::Clock = [] { return self_->now_ += self_->step_; };
        old_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(list_.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SlowPaintClock::Proc)));
    }
    ~SlowPaintClock()
    {
        SetWindowLongPtrA(list_.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old_));
        TListView::Clock = TListView::SystemClock;
        self_ = nullptr;
    }
    SlowPaintClock(const SlowPaintClock&) = delete;
    SlowPaintClock& operator=(const SlowPaintClock&) = delete;

    struct Paint {
        uint64_t start, end;
    };
    std::vector<Paint> paints;
    // When redraw was first turned off and last turned on: a loop's start
    // and end.
    uint64_t RedrawOff() const { return redrawOff_; }
    uint64_t RedrawOn() const { return redrawOn_; }

private:
    static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        SlowPaintClock& c = *self_;
        if (msg == WM_SETREDRAW) {
            c.redraw_ = wParam != 0;
            if (c.redraw_) {
                c.redrawOn_ = c.now_;
                c.now_ += c.cost_;
            } else if (!c.redrawOff_) {
                c.redrawOff_ = c.now_;
            }
        }
        if (msg != WM_PAINT)
            return CallWindowProcA(c.old_, h, msg, wParam, lParam);
        LRESULT r = CallWindowProcA(c.old_, h, msg, wParam, lParam);
        c.now_ += c.cost_;
        if (c.redraw_ && c.list_.Updating())  // between two rows
            c.paints.push_back({c.redrawOn_, c.now_});
        return r;
    }

    static inline SlowPaintClock* self_ = nullptr;
    TListView& list_;
    WNDPROC old_ = nullptr;
    uint64_t now_ = 1'000'000'000, redrawOff_ = 0, redrawOn_ = 0;
    uint64_t cost_ = 0, step_ = 0;
    bool redraw_ = true;
};

// Loops long enough for several paints, on a clock where a paint costs
// Windows' millisecond or two, Wine's 30 or far more: every stretch of a loop
// without a paint is at least nine times the paint before it (and 50 ms),
// and at most half a second and one entry, up to the loop's end. A list that
// has not yet made a paint of the loop's kind waits the half second first.
constexpr uint64_t ms = 1000;
constexpr uint64_t kStep = 6 * ms;  // of loop time, at every read of the clock
constexpr uint64_t kLate = 500 * ms + 4 * kStep;

struct BudgetCase {
    uint64_t cost;  // of turning redraw on and of a paint, each
    uint64_t gap;   // once the list has painted in a loop
};

void PrintTo(const BudgetCase& c, std::ostream* os) { *os << "paint of " << c.cost / ms << " ms"; }

class PaintBudgetOfALoop : public ListPaint, public testing::WithParamInterface<BudgetCase> {
protected:
    // Runs `loop` twice on `list`: the first run knows no paint of its kind
    // (the busy state's plain repaint does not stand in for one), the second
    // one knows the first one's paints.
    template <class Loop>
    void ExpectWithinBudget(TListView& list, Loop loop)
    {
        const BudgetCase& c = GetParam();
        const struct {
            const char* name;
            uint64_t firstGap;
        } runs[] = {{"first loop", 500 * ms}, {"second loop", c.gap}};
        for (const auto& [name, firstGap] : runs) {
            SCOPED_TRACE(name);
            SlowPaintClock clock(list, c.cost, kStep);
            loop();
            ASSERT_GE(clock.paints.size(), 3u);
            const uint64_t first = clock.paints[0].start - clock.RedrawOff();
            EXPECT_GE(first, firstGap) << "the first paint came too soon";
            EXPECT_LE(first, kLate) << "the first paint came too late";
            for (size_t i = 1; i < clock.paints.size(); ++i) {
                const uint64_t gap = clock.paints[i].start - clock.paints[i - 1].end;
                EXPECT_GE(gap, c.gap) << "paint " << i << " came too soon";
                EXPECT_LE(gap, kLate) << "paint " << i << " came too late";
            }
            EXPECT_LE(clock.RedrawOn() - clock.paints.back().end, kLate) << "no paint before the end";
        }
    }
};

const BudgetCase kBudgetCases[] = {{1 * ms, 50 * ms}, {15 * ms, 270 * ms}, {45 * ms, 500 * ms}};

class PaintBudgetOfADrop : public PaintBudgetOfALoop {};

TEST_P(PaintBudgetOfADrop, KeepsToItsBudget)
{
    TempDir source;
    const std::vector<std::string> files = Replays(source, 400);
    ExpectWithinBudget(*form->ListView2, [&] {
        form->Button2Click();
        form->DragDropTarget1DragDropFiles(form->ListView2, 0, 0, files);
        ASSERT_EQ(form->ListView2->Count(), 400);
    });
}

INSTANTIATE_TEST_SUITE_P(PaintCosts, PaintBudgetOfADrop, testing::ValuesIn(kBudgetCases));

class PaintBudgetOfAScan : public PaintBudgetOfALoop {};

TEST_P(PaintBudgetOfAScan, KeepsToItsBudget)
{
    // 40 replays among 360 entries that fail the header test: the scan
    // goes through all 400.
    Replays(dir, 40);
    const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (int i = 0; i < 360; ++i) {
        const std::string name = std::string("REPLAY") + digits[10 + i / 36 % 26] + digits[i % 36] + ".dat";
        WriteFileBytes(dir / name, "not a replay");
    }
    ExpectWithinBudget(*form->ListView1, [&] {
        form->LoadReplayList();
        ASSERT_EQ(form->ListView1->Count(), 40);
    });
}

INSTANTIATE_TEST_SUITE_P(PaintCosts, PaintBudgetOfAScan, testing::ValuesIn(kBudgetCases));

}  // namespace
