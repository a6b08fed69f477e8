// The scan's progress bar on the real main window under wine64: where it
// lies on the status bar, and what it counts.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../tools/MainWindowFixture.h"
#include "../tools/ProgressWatch.h"

namespace {

using namespace mainwindow;
using ScanBar = MainWindowFixture;

// The status bar is 14 high with two panels of 205: the bar covers the second
// panel, from 2 right of its edge to 1 short of the window's, 2 from the top
// to the bottom. Left, top, right, bottom within the status bar:
const std::vector<LONG> kOverTheSecondPanel = {207, 2, 207 + 202, 2 + 12};

std::vector<LONG> Edges(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// Accepted and rejected entries mixed: the bar shows the number accepted so
// far, written once for each accepted entry, never for a rejected one.
TEST_F(ScanBar, CountsTheAcceptedEntriesOverTheSecondPanel)
{
    for (int i = 1; i <= 8; ++i) {
        const std::string name = "REPLAY0" + std::to_string(i) + ".dat";
        if (i % 2)
            Replay(name);
        else
            WriteFileBytes(dir / name, std::string(100, 'x'));  // the name of a replay, not its header
    }
    // The fixture tells a count of entries from a count of replays only when
    // the platform delivers a rejected entry before an accepted one.
    bool rejectedFirst = false, rejectedSeen = false;
    for (const std::string& name : ScanOrder(dir.Path())) {
        const bool accepted = (name[7] - '0') % 2 == 1;
        rejectedFirst = rejectedFirst || (accepted && rejectedSeen);
        rejectedSeen = rejectedSeen || !accepted;
    }
    ASSERT_TRUE(rejectedFirst) << "the folder's order puts every rejected entry last";

    ProgressWatch watch(*form);
    ASSERT_TRUE(watch.Hooked());
    form->LoadReplayList();

    EXPECT_EQ(watch.positions, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Edges(watch.placed), kOverTheSecondPanel);
    EXPECT_EQ(Rows(form->ListView1, 1).size(), 4u);
    EXPECT_EQ(ProgressBar(*form), nullptr);
    EXPECT_TRUE(TakeErrors().empty());
}

// A drop makes its bar in the same place.
TEST_F(ScanBar, TheDropsBarLiesInTheSamePlace)
{
    TempDir src;
    WriteFileBytes(src / "REPLAY01.dat", ReplayBytes("REPLAY01.dat"));
    WriteFileBytes(src / "REPLAY02.dat", ReplayBytes("REPLAY02.dat"));
    ProgressWatch watch(*form);
    ASSERT_TRUE(watch.Hooked());
    form->DragDropTarget1DragDropFiles(form->ListView2, 10, 10, {src / "REPLAY01.dat", src / "REPLAY02.dat"});
    EXPECT_EQ(watch.positions, (std::vector<int>{0, 50}));
    EXPECT_EQ(Edges(watch.placed), kOverTheSecondPanel);
}

}  // namespace
