/*
 * Ties the exact-name rules to the platform: wide to ANSI through WideCharToMultiByte, ANSI to
 * wide through MultiByteToWideChar, and short paths through the GetShortPathNameW slot of the
 * resolved call table. The two functions at the end only hand these to exactname.
 */
#include "common/win/AnsiNames.h"

#include <climits>

#include "common/win/WideCalls.h"

namespace {

// GetShortPathNameW through the table: nothing when it is refused or the
// path does not exist. Where short names are switched off it answers the
// long path, which then fails the exact test as the long one did.
std::optional<std::u16string> ShortPathOf(std::u16string_view path)
{
    const std::u16string in(path);
    std::u16string out(MAX_PATH, u'\0');
    // There are two tries: the first with a buffer of MAX_PATH, the second with a buffer of the
    // size the first call reported; if the second is still too short, the result is nothing.
    for (int attempt = 0; attempt < 2; ++attempt) {
        DWORD n = Wide().GetShortPathNameW(reinterpret_cast<LPCWSTR>(in.c_str()), reinterpret_cast<LPWSTR>(out.data()),
                                           static_cast<DWORD>(out.size()));
        if (n == 0)
            return std::nullopt;
        if (n < out.size()) {
            out.resize(n);
            return out;
        }
        out.assign(n, u'\0');  // n counts the NUL when the buffer was short
    }
    return std::nullopt;
}

}  // namespace

exactname::Ansi ToExactAnsi(std::u16string_view wide)
{
    // An empty input is an exact empty name. An input too long for the int length argument gives
    // empty text marked not exact.
    if (wide.empty() || wide.size() > INT_MAX)
        return {{}, wide.empty()};
    const auto* in = reinterpret_cast<LPCWSTR>(wide.data());
    const int length = static_cast<int>(wide.size());
    DWORD flags = WC_NO_BEST_FIT_CHARS;
    int n = WideCharToMultiByte(CP_ACP, flags, in, length, nullptr, 0, nullptr, nullptr);
    // Only a refusal of the flag leads to a retry without it; any other failure gives empty text
    // marked not exact.
    if (n <= 0 && GetLastError() == ERROR_INVALID_FLAGS) {
        flags = 0;
        n = WideCharToMultiByte(CP_ACP, flags, in, length, nullptr, 0, nullptr, nullptr);
    }
    if (n <= 0)
        return {};
    std::string out(static_cast<size_t>(n), '\0');
    BOOL usedDefault = FALSE;
    // The "?" default and the usedDefault flag turn each character the code page lacks into a "?"
    // and mark the result not exact.
    n = WideCharToMultiByte(CP_ACP, flags, in, length, out.data(), n, "?", &usedDefault);
    if (n <= 0)
        return {};
    out.resize(static_cast<size_t>(n));
    return {std::move(out), !usedDefault};
}

std::u16string ToWide(const std::string& ansi)
{
    if (ansi.empty() || ansi.size() > INT_MAX)
        return {};
    const int length = static_cast<int>(ansi.size());
    int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, nullptr, 0);
    if (n <= 0)
        return {};
    std::u16string out(static_cast<size_t>(n), u'\0');
    n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, reinterpret_cast<LPWSTR>(out.data()), n);
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

std::optional<std::string> ReachableFolder(const wchar_t* path)
{
    return exactname::ReachableFolder(std::u16string_view(reinterpret_cast<const char16_t*>(path)),
                                      ToExactAnsi, ShortPathOf);
}

std::string DroppedAnsiPath(std::u16string_view path)
{
    return exactname::DroppedPath(path, ToExactAnsi, ShortPathOf);
}
