// Names from the system taken only as they convert exactly: the short form
// of a folder where the long one does not, a dropped file's own long name
// kept, and nothing (or the name that opens nothing) where no exact form is.
#include <gtest/gtest.h>

#include <map>

#include "common/ExactName.h"

namespace {

using namespace exactname;

// Code page 932 as the platform converts without best fit: ASCII and
// Japanese exactly; for a letter it would fit or a character it lacks, "?".
Ansi FakeToAnsi(std::u16string_view wide)
{
    Ansi out{{}, true};
    for (char16_t c : wide) {
        if (c < 0x80) {
            out.text.push_back(static_cast<char>(c));
        } else if (c == u'ソ') {
            out.text += "\x83\x5C";
        } else {
            out.text += '?';  // é, or Korean
            out.exact = false;
        }
    }
    return out;
}

std::optional<std::u16string> FakeShortForm(std::u16string_view path)
{
    static const std::map<std::u16string, std::u16string> shortForms = {
        {u"C:\\Users\\Zoé", u"C:\\Users\\ZO~1"},
        {u"C:\\한글\\Desktop", u"C:\\2C1E~1\\Desktop"},
        {u"C:\\ソé", u"C:\\ソ~1"},
        {u"D:\\café", u"D:\\café"},    // a volume with short names switched off
        {u"E:\\café", u"E:\\CAFé~1"},  // a short form the code page lacks too
    };
    auto found = shortForms.find(std::u16string(path));
    if (found == shortForms.end())
        return std::nullopt;  // no such folder
    return found->second;
}

TEST(ExactName, SplitAfterTheLastSeparator)
{
    struct Case {
        std::u16string_view path, folder, separator, name;
    } cases[] = {
        {u"C:\\a\\REPLAY01.dat", u"C:\\a", u"\\", u"REPLAY01.dat"},
        {u"C:\\REPLAY01.dat", u"C:", u"\\", u"REPLAY01.dat"},
        {u"C:REPLAY01.dat", u"C", u":", u"REPLAY01.dat"},
        {u"\\\\pc\\share\\ソ.dat", u"\\\\pc\\share", u"\\", u"ソ.dat"},
        {u"C:\\a\\", u"C:\\a", u"\\", u""},
        {u"REPLAY01.dat", u"", u"", u"REPLAY01.dat"},
    };
    for (const auto& c : cases) {
        const SplitPath parts = Split(c.path);
        EXPECT_EQ(parts.folder, c.folder);
        EXPECT_EQ(parts.separator, c.separator);
        EXPECT_EQ(parts.name, c.name);
    }
}

// The application-data folder and the picked folder.
TEST(ExactName, FolderByItsExactPathElseItsExactShortFormElseNone)
{
    struct Case {
        std::u16string_view path;
        std::optional<std::string> reached;
    } cases[] = {
        {u"C:\\Users\\Taro\\AppData", "C:\\Users\\Taro\\AppData"},
        {u"C:\\ソ", "C:\\\x83\x5C"},
        {u"C:\\Users\\Zoé", "C:\\Users\\ZO~1"},
        {u"C:\\한글\\Desktop", "C:\\2C1E~1\\Desktop"},
        {u"D:\\café", std::nullopt},  // short names off: never the fitted "cafe"
        {u"E:\\café", std::nullopt},
        {u"F:\\café", std::nullopt},  // no short form at all
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReachableFolder(c.path, FakeToAnsi, FakeShortForm), c.reached);
}

TEST(ExactName, DroppedPathKeepsItsLongNameBehindAShortFolder)
{
    struct Case {
        std::u16string_view path;
        std::string taken;
    } cases[] = {
        {u"C:\\a\\REPLAY01.dat", "C:\\a\\REPLAY01.dat"},
        {u"C:\\ソ\\REPLAYソ.dat", "C:\\\x83\x5C\\REPLAY\x83\x5C.dat"},
        {u"C:\\Users\\Zoé\\REPLAY01.dat", "C:\\Users\\ZO~1\\REPLAY01.dat"},
        {u"C:\\한글\\Desktop\\REPLAY02.dat", "C:\\2C1E~1\\Desktop\\REPLAY02.dat"},
        {u"C:\\ソé\\REPLAYソ.dat", "C:\\\x83\x5C~1\\REPLAY\x83\x5C.dat"},
        // The rest keep the conversion with its "?", which opens nothing and
        // is reported.
        {u"C:\\Users\\Zoé\\REPLAYé1.dat", "C:\\Users\\Zo?\\REPLAY?1.dat"},
        {u"C:\\a\\REPLAY한.dat", "C:\\a\\REPLAY?.dat"},
        {u"D:\\café\\REPLAY01.dat", "D:\\caf?\\REPLAY01.dat"},
        {u"E:\\café\\REPLAY01.dat", "E:\\caf?\\REPLAY01.dat"},
        {u"F:\\café\\REPLAY01.dat", "F:\\caf?\\REPLAY01.dat"},
        {u"REPLAYé1.dat", "REPLAY?1.dat"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DroppedPath(c.path, FakeToAnsi, FakeShortForm), c.taken) << c.taken;
}

}  // namespace
