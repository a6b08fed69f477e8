#pragma once
// TListView: a report-style list view, reached only through these calls.
#include <windows.h>

#include <cstdint>
#include <string>

#include "common/PaintBudget.h"
#include "common/win/WinControl.h"

class TListView : public TWinControl {
public:
    using TWinControl::TWinControl;

    void AddColumn(const char* caption, int width);
    void SetExtendedStyle(DWORD mask, DWORD style);

    int Count();
    // Inserts a row at `index` (Count() appends); gives its index and raises
    // when the list refuses it.
    int InsertRow(int index, const std::string& caption, LPARAM param = 0);
    void SetSubItemText(int row, int subItem, const std::string& text);
    LPARAM RowParam(int row);
    bool Selected(int row);
    void DeleteRow(int row);
    void Clear();

    // A long fill: the list stops painting itself on every row (under Wine
    // each row otherwise costs a full repaint of list and scroll bar) and is
    // painted by PaintIfDue(); EndUpdate() turns painting on again and leaves
    // rows and scroll bar to the window's next update. Calls nest.
    void BeginUpdate();
    void EndUpdate();
    // While an update is open: paints rows and scroll bar when the paint
    // budget says so.
    void PaintIfDue();
    // Invalidates the list, scroll bars included, and paints it before
    // returning.
    void Repaint();
    bool Updating() const { return updateCount_ > 0; }

    // The clock of the paint budget, in microseconds; tests put their own.
    static uint64_t (*Clock)();
    static uint64_t SystemClock();

private:
    // Between rows: redraw on, rows and scroll bar painted at once, redraw
    // off again; nothing for a list off the screen.
    void PaintNow();

    int columns_ = 0;
    int updateCount_ = 0;
    PaintBudget budget_;
};

// Keeps a list's update open for one scope, on every way out.
class ListViewUpdate {
public:
    explicit ListViewUpdate(TListView& list) : list_(list) { list_.BeginUpdate(); }
    ~ListViewUpdate() { list_.EndUpdate(); }
    ListViewUpdate(const ListViewUpdate&) = delete;
    ListViewUpdate& operator=(const ListViewUpdate&) = delete;

private:
    TListView& list_;
};
