/*
 * Finds a byte string in the ANSI code page that names the same file as a wide path. The
 * conversion and the short-form lookup come in as function pointers, so each step here only
 * decides which of their answers to keep.
 */
#include "common/ExactName.h"

namespace exactname {

SplitPath Split(std::u16string_view path)
{
    const size_t at = path.find_last_of(u"\\:");
    if (at == std::u16string_view::npos)
        return {{}, {}, path};
    // For u"C:\a\b.txt" the last backslash is at 4, giving folder "C:\a", separator "\" and name
    // "b.txt".
    return {path.substr(0, at), path.substr(at, 1), path.substr(at + 1)};
}

std::optional<std::string> ReachableFolder(std::u16string_view path, ToAnsi toAnsi,
                                           ShortForm shortForm)
{
    Ansi whole = toAnsi(path);
    if (whole.exact)
        return std::move(whole.text);
    const std::optional<std::u16string> shortPath = shortForm(path);
    if (!shortPath)
        return std::nullopt;
    Ansi shortened = toAnsi(*shortPath);
    if (!shortened.exact)
        return std::nullopt;
    return std::move(shortened.text);
}

std::string DroppedPath(std::u16string_view path, ToAnsi toAnsi, ShortForm shortForm)
{
    Ansi whole = toAnsi(path);
    if (whole.exact)
        return std::move(whole.text);
    const SplitPath parts = Split(path);
    const Ansi name = toAnsi(parts.name);
    // A bare name has no folder to shorten, so its inexact conversion stands.
    if (!name.exact || parts.folder.empty())
        return std::move(whole.text);
    const std::optional<std::string> folder = ReachableFolder(parts.folder, toAnsi, shortForm);
    if (!folder)
        return std::move(whole.text);
    return *folder + toAnsi(parts.separator).text + name.text;
}

}  // namespace exactname
