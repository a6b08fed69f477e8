#include "common/win/ListView.h"

#include <commctrl.h>

#include "common/Exception.h"

void TListView::AddColumn(const char* caption, int width)
{
    LVCOLUMNA col = {};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    col.pszText = const_cast<char*>(caption);
    col.cx = width;
    col.iSubItem = columns_;
    SendMessageA(Handle(), LVM_INSERTCOLUMNA, columns_, reinterpret_cast<LPARAM>(&col));
    ++columns_;
}

void TListView::SetExtendedStyle(DWORD mask, DWORD style)
{
    SendMessageA(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, mask, style);
}

int TListView::Count() { return static_cast<int>(SendMessageA(Handle(), LVM_GETITEMCOUNT, 0, 0)); }

int TListView::InsertRow(int index, const std::string& caption, LPARAM param)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = index;
    item.pszText = const_cast<char*>(caption.c_str());
    item.lParam = param;
    int row = static_cast<int>(SendMessageA(Handle(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    if (row < 0)
        throw Exception("リストに追加できません");
    return row;
}

void TListView::SetSubItemText(int row, int subItem, const std::string& text)
{
    LVITEMA item = {};
    item.iSubItem = subItem;
    item.pszText = const_cast<char*>(text.c_str());
    SendMessageA(Handle(), LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
}

LPARAM TListView::RowParam(int row)
{
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (!SendMessageA(Handle(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)))
        return 0;
    return item.lParam;
}

bool TListView::Selected(int row)
{
    return (SendMessageA(Handle(), LVM_GETITEMSTATE, row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

void TListView::DeleteRow(int row) { SendMessageA(Handle(), LVM_DELETEITEM, row, 0); }

void TListView::Clear() { SendMessageA(Handle(), LVM_DELETEALLITEMS, 0, 0); }

uint64_t (*TListView::Clock)() = TListView::SystemClock;

uint64_t TListView::SystemClock()
{
    // Fine enough for a paint of a millisecond or two; present on both
    // families, though a machine without the counter falls back to the tick.
    static const uint64_t frequency = [] {
        LARGE_INTEGER f;
        return QueryPerformanceFrequency(&f) && f.QuadPart > 0 ? static_cast<uint64_t>(f.QuadPart) : 0;
    }();
    LARGE_INTEGER now;
    if (frequency && QueryPerformanceCounter(&now)) {
        const uint64_t t = static_cast<uint64_t>(now.QuadPart);
        return t / frequency * 1'000'000 + t % frequency * 1'000'000 / frequency;
    }
    return static_cast<uint64_t>(GetTickCount()) * 1000;
}

void TListView::BeginUpdate()
{
    if (updateCount_++ > 0)
        return;
    SendMessageA(Handle(), WM_SETREDRAW, FALSE, 0);
    budget_.Start(Clock());
}

void TListView::EndUpdate()
{
    if (updateCount_ == 0 || --updateCount_ > 0)
        return;
    // Rows and scroll bar are left to the window's next update: the busy
    // state's repaint as soon as a loop ends, else the message loop's next
    // pass. Painting them here as well would paint the list twice, under
    // Wine some 30 ms more.
    SendMessageA(Handle(), WM_SETREDRAW, TRUE, 0);
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

void TListView::PaintIfDue()
{
    if (updateCount_ > 0 && budget_.Due(Clock()))
        PaintNow();
}

void TListView::Repaint()
{
    // The frame too: the scroll bars show whether the list is enabled.
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

void TListView::PaintNow()
{
    HWND h = Handle();
    const uint64_t start = Clock();
    // A list off the screen paints nothing, and that says nothing of the next
    // paint: it is left as it is, and the gap only starts anew.
    if (!IsWindowVisible(h)) {
        budget_.Start(start);
        return;
    }
    // Under Wine turning redraw on costs about as much as the paint itself
    // (the list lays out its scroll bar anew): the cost measured is both.
    SendMessageA(h, WM_SETREDRAW, TRUE, 0);
    // The frame too: the scroll bar is part of it.
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    SendMessageA(h, WM_SETREDRAW, FALSE, 0);
    budget_.Painted(start, Clock());
}
