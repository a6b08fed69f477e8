#include "common/win/AnsiNames.h"

#include <climits>

#include "common/win/WideCalls.h"

namespace {

// GetShortPathNameW through the table: nothing when it is refused or the
// path does not exist. Where short names are switched off it answers the
// long path, which then fails the exact test as the long one did.
std::optional<std::u16string> ShortPathOf(std::u16string_view path)
{
    const std::wstring in(reinterpret_cast<const wchar_t*>(path.data()), path.size());
    std::wstring out(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        DWORD n = Wide().GetShortPathNameW(in.c_str(), out.data(), static_cast<DWORD>(out.size()));
        if (n == 0)
            return std::nullopt;
        if (n < out.size())
            return std::u16string(reinterpret_cast<const char16_t*>(out.data()), n);
        out.assign(n, L'\0');  // n counts the NUL when the buffer was short
    }
    return std::nullopt;
}

}  // namespace

exactname::Ansi ToExactAnsi(std::u16string_view wide)
{
    if (wide.empty() || wide.size() > INT_MAX)
        return {{}, wide.empty()};
    const auto* in = reinterpret_cast<LPCWSTR>(wide.data());
    const int length = static_cast<int>(wide.size());
    DWORD flags = WC_NO_BEST_FIT_CHARS;
    int n = WideCharToMultiByte(CP_ACP, flags, in, length, nullptr, 0, nullptr, nullptr);
    if (n <= 0 && GetLastError() == ERROR_INVALID_FLAGS) {
        flags = 0;
        n = WideCharToMultiByte(CP_ACP, flags, in, length, nullptr, 0, nullptr, nullptr);
    }
    if (n <= 0)
        return {};
    std::string out(static_cast<size_t>(n), '\0');
    BOOL usedDefault = FALSE;
    n = WideCharToMultiByte(CP_ACP, flags, in, length, out.data(), n, "?", &usedDefault);
    if (n <= 0)
        return {};
    out.resize(static_cast<size_t>(n));
    return {std::move(out), !usedDefault};
}

std::wstring ToWide(const std::string& ansi)
{
    if (ansi.empty() || ansi.size() > INT_MAX)
        return {};
    const int length = static_cast<int>(ansi.size());
    int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, nullptr, 0);
    if (n <= 0)
        return {};
    std::wstring out(static_cast<size_t>(n), L'\0');
    n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, out.data(), n);
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

std::optional<std::string> ReachableFolder(const wchar_t* path)
{
    return exactname::ReachableFolder(std::u16string_view(reinterpret_cast<const char16_t*>(path)),
                                      [](std::u16string_view w) { return ToExactAnsi(w); }, ShortPathOf);
}

std::string DroppedAnsiPath(std::u16string_view path)
{
    return exactname::DroppedPath(path, [](std::u16string_view w) { return ToExactAnsi(w); }, ShortPathOf);
}
