/*
 * Tests how file names become the zero-closed lists the shell's file operation reads and how
 * options, operation kind, sources and targets become one ShfPlan record. MakeNameList and
 * FillNameList write each name with its NUL, then one closing NUL, inside a buffer NameListSize
 * makes ten bytes larger than the names. PlanShfOperation checks sources before targets, raising
 * an Exception whose message the tests compare. It builds fFlags with ShellFlags and picks the
 * destination from the folder or the target list according to MUILIDESTFILES.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Exception.h"
#include "shell/NameList.h"
#include "shell/ShfPlan.h"

namespace {
using List = std::vector<std::string>;

// Copies the buffer into a string so embedded NULs take part in the comparison byte for byte.
std::string Bytes(const std::vector<char>& v) { return std::string(v.begin(), v.end()); }

// The message of the error the call raises, or "" when it raises none.
template <class F>
std::string RaisedMessage(F&& f)
{
    // Only Exception is caught; any other exception leaves the lambda and fails the test.
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "";
}

// Defaults of a move, no targets, no folder and no title let each test pass only what it varies.
ShfPlan Plan(const TfFlags& options, const List& from, const List& toFiles = {}, const std::string& toFolder = "",
             TwFunc op = TwFunc::foMOVE, const std::string& title = "")
{
    return PlanShfOperation(op, options, from, toFiles, toFolder, title);
}
}  // namespace

TEST(NameList, SourcesOfOneAndTwoBytesMakeFifteenZeroClosedBytes)
{
    // "a" with its NUL is 2 bytes and "bc" with its NUL 3, so 5 bytes of names and 10 spare zeros
    // make 15.
    std::vector<char> buffer = MakeNameList({"a", "bc"});
    EXPECT_EQ(Bytes(buffer), std::string("a\0bc\0", 5) + std::string(10, '\0'));
}

TEST(NameList, SizeIsEntriesWithTheirNulsAndTenSpareBytes)
{
    EXPECT_EQ(NameListSize({}), 10u);
    EXPECT_EQ(NameListSize({""}), 11u);
    // The first path is 3 + 6 + 13 = 22 bytes, then its NUL, then "x" and its NUL, then the ten
    // spare bytes.
    EXPECT_EQ(NameListSize({"C:\\ソフト\\REPLAY01.dat", "x"}), 22u + 1 + 2 + 10);  // ソフト is six bytes
    EXPECT_EQ(Bytes(MakeNameList({})), std::string(10, '\0'));
}

TEST(NameList, KeepsOrderDuplicatesAndShiftJisBytes)
{
    // "ソ" ends in the byte 5C: copied as is, never taken for a separator.
    std::vector<char> buffer = MakeNameList({"C:\\ソ", "b", "b"});
    EXPECT_EQ(Bytes(buffer), std::string("C:\\\x83\x5C\0b\0b\0", 10) + std::string(10, '\0'));
}

TEST(NameList, FillClosesTheListEvenInADirtyBufferAndRefusesAShortOne)
{
    // A buffer of 13 bytes filled with 'x': only "ab", its NUL and one closing NUL are written, so
    // 9 bytes stay 'x'.
    std::vector<char> buffer(NameListSize({"ab"}), 'x');
    FillNameList(buffer, {"ab"});
    EXPECT_EQ(Bytes(buffer), std::string("ab\0\0", 4) + std::string(9, 'x'));

    // One byte short raises the allocation message before writing anything, so all 12 bytes are
    // still 'x'.
    std::vector<char> shortBuffer(NameListSize({"ab"}) - 1, 'x');
    EXPECT_EQ(RaisedMessage([&] { FillNameList(shortBuffer, {"ab"}); }), "ShfOperation:メモリ割当てに失敗しました.");
    EXPECT_EQ(Bytes(shortBuffer), std::string(12, 'x'));
}

// The one table of the shell record's errors: what raises which, in which order.
TEST(ShfPlan, ErrorsComeInTheirFixedOrder)
{
    TfFlags multi;
    multi.MUILIDESTFILES = true;
    struct Case {
        const char* what;
        TfFlags options;
        List from, toFiles;
        const char* message;
    } cases[] = {
        {"no sources", {}, {}, {}, "ShfOperation:ﾌｧｲﾙが指定されていません."},
        {"no sources beats no targets", multi, {}, {}, "ShfOperation:ﾌｧｲﾙが指定されていません."},
        {"no targets", multi, {"a"}, {}, "ShfOperation:ﾀｰｹﾞｯﾄが指定されていません."},
        {"targets not needed", {}, {"a"}, {}, ""},
        {"targets given", multi, {"a"}, {"b"}, ""},
    };
    // An empty expected message means no error; the first two cases show the missing-source error
    // wins over the missing-target one.
    for (const Case& c : cases)
        EXPECT_EQ(RaisedMessage([&] { Plan(c.options, c.from, c.toFiles); }), c.message) << c.what;
}

TEST(ShfPlan, EachSwitchAddsItsOwnBitAndNothingElse)
{
    struct Case {
        // A pointer to a member lets one loop switch each option on by itself and also gather all
        // of them.
        bool TfFlags::*option;
        uint16_t bit;
    } cases[] = {
        {&TfFlags::ALLOWUNDO, 0x0040},       {&TfFlags::FILESONLY, 0x0080},
        {&TfFlags::MUILIDESTFILES, 0x0001},  {&TfFlags::NOCONFIRMATION, 0x0010},
        {&TfFlags::NOCONFIRMMKDIR, 0x0200},  {&TfFlags::RENAMEONCOLLISION, 0x0008},
        {&TfFlags::SILENT, 0x0004},          {&TfFlags::SIMPLEPROGRESS, 0x0100},
    };
    TfFlags all;
    for (const Case& c : cases) {
        TfFlags one;
        one.*c.option = true;
        EXPECT_EQ(ShellFlags(one), c.bit);
        all.*c.option = true;
    }
    EXPECT_EQ(ShellFlags(TfFlags{}), 0);
    // The eight bits ORed together: 0x001D + 0x00C0 + 0x0300 = 0x03DD.
    EXPECT_EQ(ShellFlags(all), 0x03DD);
    EXPECT_EQ(Plan(all, {"a"}, {"b"}).fFlags, 0x03DD);
    EXPECT_EQ(Plan(TfFlags{}, {"a"}).fFlags, 0);
}

TEST(ShfPlan, OperationKindsMapOntoTheShellsCodes)
{
    struct Case {
        TwFunc op;
        unsigned wFunc;
    } cases[] = {{TwFunc::foMOVE, 1}, {TwFunc::foCOPY, 2}, {TwFunc::foDELETE, 3}, {TwFunc::foRENAME, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(Plan({}, {"a"}, {}, "", c.op).wFunc, c.wFunc) << static_cast<int>(c.op);
}

TEST(ShfPlan, DestinationIsToFolderUnlessMultipleDestinationsAreOn)
{
    // ToFiles is ignored while the switch is off, however full it is.
    ShfPlan folder = Plan({}, {"a", "b"}, {"x", "y"}, "C:\\Replay\\");
    EXPECT_EQ(Bytes(folder.from), std::string("a\0b\0", 4) + std::string(10, '\0'));
    // The folder's 10 bytes get two NULs, not the ten spare bytes of a name list, so the
    // destination is 12 bytes.
    EXPECT_EQ(Bytes(folder.to), std::string("C:\\Replay\\\0\0", 12));

    // With no folder the destination is just the two closing NULs.
    EXPECT_EQ(Bytes(Plan({}, {"a"}).to), std::string("\0\0", 2));

    TfFlags multi;
    multi.MUILIDESTFILES = true;
    ShfPlan files = Plan(multi, {"a", "b"}, {"x", "yz"}, "C:\\Replay\\");
    // With the switch on, ToFiles becomes a name list with its spare bytes and ToFolder is not
    // used.
    EXPECT_EQ(Bytes(files.to), std::string("x\0yz\0", 5) + std::string(10, '\0'));
}

TEST(ShfPlan, ProgressTitleIsPassedOn)
{
    EXPECT_EQ(Plan({}, {"a"}, {}, "", TwFunc::foCOPY, "コピー中").progressTitle, "コピー中");
    EXPECT_EQ(Plan({}, {"a"}).progressTitle, "");
}
