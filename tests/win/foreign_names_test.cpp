// The real main window over names the code page cannot spell: entries of the
// replay folder whose ANSI name is fitted ("à" read back as "a") or holds a
// "?", and an application-data folder under such a user name. A name is
// taken only as it converts exactly; else the same folder's short form, or
// the entry is passed over.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../tools/DragSupport.h"
#include "../tools/MainWindowFixture.h"
#include "ui/Layout.h"

namespace {

using namespace mainwindow;
using ForeignNames = MainWindowFixture;

std::vector<std::string> Sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// The popup command "再読み込み" over folders of each kind. A replay's size
// tells in the total whether it was counted, and counted once.
TEST_F(ForeignNames, ScanTakesOnlyNamesThatConvertExactly)
{
    struct Case {
        const char* what;
        bool olderFamily;
        std::vector<std::pair<std::wstring, size_t>> files;
        std::vector<std::string> slots;
        const char* total;  // the first panel; null: left as it was
    } cases[] = {
        // 1.0.1 raised the open error for REPLAYa3.dat, which is not there.
        {"fitted entry alone", false, {{L"REPLAY\u00e03.dat", 5000}}, {}, nullptr},
        // The ANSI search names REPLAYa3.dat twice: two rows, 2 KByte.
        {"fitted entry beside its plain spelling", false, {{L"REPLAY\u00e03.dat", 5000}, {L"REPLAYa3.dat", 1024}},
         {"a3"}, "\t\tTotal 1 KByte"},
        {"entry with characters the code page lacks", false,
         {{L"REPLAY01.dat", 300}, {L"REPLAY\uD55C\uAE00.dat", 5000}, {L"REPLAY02.dat", 300}}, {"01", "02"},
         "\t\tTotal 1 KByte"},
        {"Japanese name", false, {{L"REPLAY\u3077\u3088.dat", 1024}}, {"ぷ"}, "\t\tTotal 1 KByte"},
        // Wide search refused: the ANSI search and its "?" rule.
        {"older family", true,
         {{L"REPLAY01.dat", 300}, {L"REPLAY\uD55C\uAE00.dat", 5000}, {L"REPLAY02.dat", 300}}, {"01", "02"},
         "\t\tTotal 1 KByte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        for (const auto& [name, size] : c.files)
            WriteFileBytes(dragtest::Widen(folder.Path()) + name, ReplayBytes("bytes", size));
        TfrMainTestPeer::SetFolder(*form, folder.Path());
        form->StatusBar1->SetPanelText(0, "before");
        const std::string before = StatusText(*form, 0);
        std::optional<WideCallsRefused> olderFamily;
        if (c.olderFamily)
            olderFamily.emplace();

        SendMessageA(form->Handle(), WM_COMMAND, layout::cmdN2, 0);

        EXPECT_EQ(Sorted(Rows(form->ListView1, 1)), c.slots);
        const std::vector<std::string> errors = TakeErrors();
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_EQ(StatusText(*form, 0), c.total ? std::string(c.total) : before);
        EXPECT_TRUE(Picture(*form).AllEnabled());
    }
}

}  // namespace
