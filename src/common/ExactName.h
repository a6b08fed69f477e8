#pragma once
// A name read from the system is used only when it converts to the ANSI code
// page exactly: a fitted spelling ("é" read back as "e") names another file or
// none, and so does a "?" put in for a missing character. Where a name does
// not convert, a name of the same file or folder that does (its short form)
// is taken, or the name is passed over. The conversion and the short form are
// the platform's, handed in.
#include <optional>
#include <string>
#include <string_view>

namespace exactname {

// A wide name in the ANSI code page: its bytes, and whether they spell the
// same name. Converted without best fit, so that where it is not exact a "?"
// stands for each character the code page lacks and the text names no file.
struct Ansi {
    std::string text;
    bool exact = false;
};
using ToAnsi = Ansi (*)(std::u16string_view);

// The short form of an existing path as the platform gives it; nothing when
// it gives none. Where short names are switched off the platform answers the
// long path itself.
using ShortForm = std::optional<std::u16string> (*)(std::u16string_view);

// A wide path split after its last "\" or ":": the folder part without that
// separator, the separator, and the file's own name. No separator: all name.
struct SplitPath {
    std::u16string_view folder;
    std::u16string_view separator;
    std::u16string_view name;
};
SplitPath Split(std::u16string_view path);

// A folder the ANSI calls can reach: the path when it converts exactly, else
// its short form when that does; nothing when neither does (the folder is
// then as good as missing).
std::optional<std::string> ReachableFolder(std::u16string_view path, ToAnsi toAnsi,
                                           ShortForm shortForm);

// A dropped path for the ANSI calls. The whole path when it converts exactly.
// Else, when the file's own name converts exactly, the folder reached through
// its short form followed by that long name: the name is the one the replay
// gets in the replay folder, so never a short or fitted one. Else (the name
// does not convert, or the folder has no exact short form) the conversion as
// it came: with a "?" that names no file, so that opening it reports it.
std::string DroppedPath(std::u16string_view path, ToAnsi toAnsi, ShortForm shortForm);

}  // namespace exactname
