// The scan of the real main window over a replay folder that holds a name in
// another script: the ANSI search gives it back with a "?" for every
// character the code page lacks, a name nothing can open.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../tools/DragSupport.h"
#include "../tools/MainWindowFixture.h"
#include "ui/Layout.h"

namespace {

using namespace mainwindow;
using ForeignNames = MainWindowFixture;

TEST_F(ForeignNames, EntryTheCodePageCannotNameIsPassedOverAndTheRestListed)
{
    Replay("REPLAY01.dat", 300);
    // As an archiver or a program of another locale writes it; a replay by
    // its bytes, whose size would change the total if it were counted.
    WriteFileBytes(dragtest::Widen(dir.Path()) + L"REPLAY\uD55C\uAE00.dat", ReplayBytes("foreign", 5000));
    Replay("REPLAY02.dat", 300);

    // The search does deliver it, as "?" where its characters were.
    const std::vector<std::string> delivered = ScanOrder(dir.Path());
    ASSERT_EQ(delivered.size(), 3u);
    ASSERT_EQ(std::count_if(delivered.begin(), delivered.end(),
                            [](const std::string& n) { return n.find('?') != std::string::npos; }),
              1);

    // "再読み込み" as the popup menu gives it: an error would reach the report.
    SendMessageA(form->Handle(), WM_COMMAND, layout::cmdN2, 0);

    std::set<std::string> slots;
    for (const auto& r : Rows(form->ListView1, 1))
        slots.insert(r);
    EXPECT_EQ(slots, (std::set<std::string>{"01", "02"}));
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(StatusText(*form, 0), "\t\tTotal 1 KByte");  // 600 bytes
    EXPECT_TRUE(Picture(*form).AllEnabled());
}

}  // namespace
