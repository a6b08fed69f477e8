/*
 * Tests TShfOperation, which builds a SHFILEOPSTRUCTA from its settings and passes it to its
 * replaceable ShellCall. ShfOperationRecord and ShfOperationInARun swap ShellCall for a lambda
 * that copies out what the shell would see and returns a chosen result, so the record's layout,
 * flags, owner and abort report are checked without touching files. ShfOperationShell keeps the
 * real shell and works on scratch files whose content is their own name. Results are read back
 * through Execute's return value and fAbort.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../tools/MainWindowFixture.h"
#include "../tools/ModalAnswerer.h"
#include "../tools/TestSupport.h"
#include "common/Exception.h"
#include "shell/ShfOperation.h"

namespace {
using List = std::vector<std::string>;

// What the shell was handed, copied inside the call (the buffers die with it).
struct Handed {
    int calls = 0;
    // Each field starts at a value the record is not expected to hold (hwnd 1, flags 0xFFFF,
    // aborted -1, mappings 1), so an expected null, zero or FALSE can only match if the lambda
    // really copied it in.
    HWND hwnd = reinterpret_cast<HWND>(1);
    UINT wFunc = 0;
    FILEOP_FLAGS fFlags = 0xFFFF;
    std::string from, to;
    bool hasTitle = false;
    std::string title;
    BOOL aborted = -1;
    LPVOID mappings = reinterpret_cast<LPVOID>(1);
};

class ShfOperationRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        shf = new TShfOperation(&owner, "ShfOperation1");
        // The lambda copies every field while the record's buffers still live, then writes
        // reportAborted into the record and returns shellResult, so each test chooses both what
        // fAbort reads after the run and what Execute returns.
        shf->ShellCall = [this](SHFILEOPSTRUCTA& op) {
            ++handed.calls;
            handed.hwnd = op.hwnd;
            handed.wFunc = op.wFunc;
            handed.fFlags = op.fFlags;
            // The expectations below show the text keeps every separator and the final double NUL,
            // e.g. "a\0bc\0\0" for the list {"a", "bc"}.
            handed.from = NameListText(op.pFrom);
            handed.to = NameListText(op.pTo);
            handed.hasTitle = op.lpszProgressTitle != nullptr;
            // hasTitle keeps a null title pointer apart from a pointer to empty text, which
            // `title` alone could not show.
            handed.title = op.lpszProgressTitle ? op.lpszProgressTitle : "";
            handed.aborted = op.fAnyOperationsAborted;
            handed.mappings = op.hNameMappings;
            op.fAnyOperationsAborted = reportAborted;
            return shellResult;
        };
    }

    TComponent owner{nullptr};
    TShfOperation* shf = nullptr;  // owned by `owner`
    Handed handed;
    // What the fake shell reports back; a test sets these before calling Execute.
    BOOL reportAborted = FALSE;
    int shellResult = 0;
};
}  // namespace

TEST(ShfOperation, StartsAsAMoveWithNothingSet)
{
    TComponent owner(nullptr);
    auto* shf = new TShfOperation(&owner, "ShfOperation1");
    EXPECT_EQ(shf->Owner(), &owner);
    EXPECT_EQ(shf->Name(), "ShfOperation1");
    EXPECT_EQ(shf->OperationF(), TwFunc::foMOVE);
    EXPECT_TRUE(shf->FromFFList().empty());
    EXPECT_TRUE(shf->ToFiles().empty());
    EXPECT_EQ(shf->ToFolder(), "");
    EXPECT_EQ(shf->ProgressTitle(), "");
    EXPECT_FALSE(shf->fAbort());
    // With no option set, the options map to no shell flag at all.
    EXPECT_EQ(ShellFlags(shf->Options()), 0);
    EXPECT_TRUE(shf->ShellCall);
}

// The setters copy; the lists reached through the getters are the ones the
// shell is handed.
TEST(ShfOperation, ListSettersCopyIntoTheOwnedLists)
{
    TComponent owner(nullptr);
    auto* shf = new TShfOperation(&owner);
    std::string from, to;
    shf->ShellCall = [&](SHFILEOPSTRUCTA& op) {
        from = NameListText(op.pFrom);
        to = NameListText(op.pTo);
        return 0;
    };
    // Order and duplicates must both survive the copy: "b" appears twice on purpose.
    List given{"b", "a", "b"};
    shf->SetFromFFList(given);
    shf->SetToFiles(given);
    // Clearing the caller's vector after both setters shows they kept copies, not references.
    given.clear();
    EXPECT_EQ(shf->FromFFList(), (List{"b", "a", "b"}));
    EXPECT_EQ(shf->ToFiles(), (List{"b", "a", "b"}));

    shf->SetFromFFList({"c"});  // replaces what was there
    // Pushing through the getters changes what Execute hands over, so the getters return the owned
    // lists themselves.
    shf->FromFFList().push_back("d");
    shf->ToFiles().push_back("e");
    // With MUILIDESTFILES set, pTo is built from ToFiles: "b","a","b","e" gives the 9 bytes
    // "b\0a\0b\0e\0\0", while pFrom is the 5 bytes "c\0d\0\0".
    shf->Options().MUILIDESTFILES = true;
    EXPECT_EQ(shf->Execute(), 0);
    EXPECT_EQ(from, std::string("c\0d\0\0", 5));
    EXPECT_EQ(to, std::string("b\0a\0b\0e\0\0", 9));
}

// The errors, their texts and their order are the plan's (the host tests):
// here only that they stop Execute before the shell.
TEST_F(ShfOperationRecord, ErrorsReachTheCallerAndTheShellIsNotCalled)
{
    // An empty source list, and a multi-destination run with no target files.
    struct Case {
        const char* what;
        List from;
        bool multi;
    } cases[] = {{"no sources", {}, false}, {"no targets", {"a"}, true}};
    for (const Case& c : cases) {
        shf->SetFromFFList(c.from);
        shf->Options().MUILIDESTFILES = c.multi;
        EXPECT_THROW(shf->Execute(), Exception) << c.what;
    }
    // Checked after both cases: neither reached the shell.
    EXPECT_EQ(handed.calls, 0);
}

TEST_F(ShfOperationRecord, HandsTheShellAFreshRecordAndPassesItsResultBack)
{
    shf->SetOperationF(TwFunc::foCOPY);
    shf->SetFromFFList({"a", "bc"});
    // Without MUILIDESTFILES this list is not used; pTo gets ToFolder alone, the 10 bytes of
    // "C:\\Replay\\" plus two NULs, 12 in all.
    shf->SetToFiles({"ignored"});
    shf->SetToFolder("C:\\Replay\\");
    // Any value the shell returns comes back from Execute unchanged.
    shellResult = 1223;
    EXPECT_EQ(shf->Execute(), 1223);
    EXPECT_EQ(handed.calls, 1);
    // The record has no owner window, starts with the abort flag FALSE and asks for no name
    // mappings.
    EXPECT_EQ(handed.hwnd, nullptr);
    EXPECT_EQ(handed.wFunc, static_cast<UINT>(FO_COPY));
    EXPECT_EQ(handed.fFlags, 0);
    EXPECT_EQ(handed.from, std::string("a\0bc\0\0", 6));
    EXPECT_EQ(handed.to, std::string("C:\\Replay\\\0\0", 12));
    EXPECT_FALSE(handed.hasTitle);
    EXPECT_EQ(handed.aborted, FALSE);
    EXPECT_EQ(handed.mappings, nullptr);
}

TEST_F(ShfOperationRecord, RecordBuilderShowsTheWholeBuffersWithoutTheShell)
{
    shf->SetFromFFList({"a", "bc"});
    shf->Options().MUILIDESTFILES = true;
    shf->SetToFiles({"x"});
    // BuildRecord gives the record without calling the shell, so the bytes past each list can be
    // read: 5 list bytes then 10 NULs in pFrom's first 15, 2 then 10 in pTo's first 12.
    TShfRecord record = shf->BuildRecord();
    EXPECT_EQ(std::string(record.op.pFrom, 15), std::string("a\0bc\0", 5) + std::string(10, '\0'));
    EXPECT_EQ(std::string(record.op.pTo, 12), std::string("x\0", 2) + std::string(10, '\0'));
    EXPECT_EQ(record.op.fFlags, FOF_MULTIDESTFILES);
    EXPECT_EQ(record.op.wFunc, static_cast<UINT>(FO_MOVE));
    EXPECT_EQ(handed.calls, 0);
}

// Wine refuses to move several files at once; what the program asks of the
// shell is checked here instead.
TEST_F(ShfOperationRecord, MoveOfSeveralFilesIntoTheReplayFolder)
{
    shf->SetOperationF(TwFunc::foMOVE);
    // A non-ASCII folder name goes into the ANSI record byte for byte.
    shf->SetFromFFList({"C:\\in\\REPLAY01.dat", "C:\\in\\ソ\\REPLAY02.dat"});
    shf->SetToFolder("C:\\ソ\\");
    EXPECT_EQ(shf->Execute(), 0);
    EXPECT_EQ(handed.wFunc, static_cast<UINT>(FO_MOVE));
    EXPECT_EQ(handed.from, std::string("C:\\in\\REPLAY01.dat") + '\0' + "C:\\in\\ソ\\REPLAY02.dat" + '\0' + '\0');
    EXPECT_EQ(handed.to, std::string("C:\\ソ\\\0\0", 8));
}

TEST_F(ShfOperationRecord, ProgressTitleSetThenEmptied)
{
    shf->SetFromFFList({"a"});
    // A non-empty title gives a title pointer; setting it back to empty makes the pointer null
    // again rather than pointing at empty text.
    shf->SetProgressTitle("転送中");
    shf->Execute();
    EXPECT_TRUE(handed.hasTitle);
    EXPECT_EQ(handed.title, "転送中");
    shf->SetProgressTitle("");
    shf->Execute();
    EXPECT_FALSE(handed.hasTitle);
}

TEST_F(ShfOperationRecord, AbortFlagFollowsEachRunsReport)
{
    shf->SetFromFFList({"a"});
    // fAbort mirrors the report of the last run only; handed.aborted being FALSE in the second run
    // shows the record is rebuilt, not reused from the run that reported TRUE.
    reportAborted = TRUE;
    shf->Execute();
    EXPECT_TRUE(shf->fAbort());
    reportAborted = FALSE;
    shf->Execute();
    EXPECT_EQ(handed.aborted, FALSE);  // the record starts clean every run
    EXPECT_FALSE(shf->fAbort());
}

// In a run the main window is the active one; the shell's dialogs still get
// no owner window.
using ShfOperationInARun = mainwindow::MainWindowFixture;

TEST_F(ShfOperationInARun, ShellGetsNoOwnerWhileTheMainWindowIsActive)
{
    // Showing, raising and activating the window, then pumping messages, makes the main window
    // really active before the button runs.
    form->Show();
    SetForegroundWindow(form->Handle());
    SetActiveWindow(form->Handle());
    Application.ProcessMessages();
    TempDir source;
    WriteFileBytes(source / "REPLAY01.dat", ReplayBytes("REPLAY01.dat"));
    form->DragDropTarget1DragDropFiles(form->ListView2, 0, 0, {source / "REPLAY01.dat"});
    int calls = 0;
    // owner starts at 1 so a null can only come from the record.
    HWND owner = reinterpret_cast<HWND>(1), active = nullptr;
    form->ShfOperation1->ShellCall = [&](SHFILEOPSTRUCTA& op) {
        ++calls;
        owner = op.hwnd;
        // Read inside the call, so it tells which window was active while the shell was being
        // asked.
        active = GetActiveWindow();
        return 0;
    };

    form->Button1Click();

    ASSERT_EQ(calls, 1);
    // Without an active main window a null owner would prove nothing, hence this check before the
    // owner's.
    EXPECT_EQ(active, form->Handle()) << "the main window was not the active one: nothing is proven";
    EXPECT_EQ(owner, nullptr);
}

// The real shell on real files whose content is their own name.
class ShfOperationShell : public ::testing::Test {
protected:
    void SetUp() override
    {
        shf = new TShfOperation(&owner, "ShfOperation1");
        // dest ends in a backslash, so dest + name forms a file path inside it.
        CreateDirectoryA(dest.c_str(), nullptr);
    }

    // Writes a file whose bytes are its own name and returns its path, so reading a destination
    // tells which source it came from.
    std::string Source(const std::string& name)
    {
        WriteFileBytes(src / name, name);
        return src / name;
    }

    TempDir src;
    // Initialised from src, so src must stay declared before it.
    std::string dest = src / "dest\\";
    TComponent owner{nullptr};
    TShfOperation* shf = nullptr;
    ModalAnswerer noDialog;  // a test that expects one answers it itself
};

TEST_F(ShfOperationShell, CopiesSeveralFilesIntoAFolder)
{
    const List names{"REPLAY01.dat", "REPLAY02.dat", "ソREPLAY.dat"};
    for (const std::string& n : names)
        shf->FromFFList().push_back(Source(n));
    shf->SetOperationF(TwFunc::foCOPY);
    shf->SetToFolder(dest);
    EXPECT_EQ(shf->Execute(), 0);
    EXPECT_FALSE(shf->fAbort());
    for (const std::string& n : names) {
        EXPECT_EQ(ReadFileBytes(dest + n), n);
        // After a copy every source must still hold its own name.
        EXPECT_EQ(ReadFileBytes(src / n), n);
    }
}

TEST_F(ShfOperationShell, MovesOneFile)
{
    shf->SetFromFFList({Source("REPLAY03.dat")});
    shf->SetToFolder(dest);
    EXPECT_EQ(shf->Execute(), 0);
    EXPECT_FALSE(FileExists(src / "REPLAY03.dat"));
    EXPECT_EQ(ReadFileBytes(dest + "REPLAY03.dat"), "REPLAY03.dat");
}

TEST_F(ShfOperationShell, DeletesAndRenames)
{
    shf->SetFromFFList({Source("gone.dat")});
    shf->SetOperationF(TwFunc::foDELETE);
    // Without NOCONFIRMATION the shell could ask before deleting.
    shf->Options().NOCONFIRMATION = true;
    EXPECT_EQ(shf->Execute(), 0);
    EXPECT_FALSE(FileExists(src / "gone.dat"));

    shf->SetFromFFList({Source("old.dat")});
    shf->SetOperationF(TwFunc::foRENAME);
    // For a rename, ToFolder carries the new full name, not a folder.
    shf->SetToFolder(src / "new.dat");
    EXPECT_EQ(shf->Execute(), 0);
    EXPECT_FALSE(FileExists(src / "old.dat"));
    EXPECT_EQ(ReadFileBytes(src / "new.dat"), "old.dat");
}

TEST_F(ShfOperationShell, NoToOverwritingAbortsAndTheNextRunStartsClean)
{
    // A file of the same name already in dest makes the shell ask before overwriting.
    WriteFileBytes(dest + "REPLAY04.dat", "kept");
    shf->SetFromFFList({Source("REPLAY04.dat")});
    shf->SetOperationF(TwFunc::foCOPY);
    shf->SetToFolder(dest);
    ModalAnswerer answerer{IDNO};  // "いいえ" in the shell's confirmation
    shf->Execute();  // the code differs between systems; the report does not
    // Exactly one dialog, the overwrite question, must have been shown.
    EXPECT_EQ(answerer.Seen().size(), 1u);
    EXPECT_TRUE(shf->fAbort());
    EXPECT_EQ(ReadFileBytes(dest + "REPLAY04.dat"), "kept");

    // A second run with no conflict must report no abort: the previous run's abort does not stick.
    shf->SetFromFFList({Source("REPLAY05.dat")});
    EXPECT_EQ(shf->Execute(), 0);
    EXPECT_FALSE(shf->fAbort());
    EXPECT_EQ(ReadFileBytes(dest + "REPLAY05.dat"), "REPLAY05.dat");
}
