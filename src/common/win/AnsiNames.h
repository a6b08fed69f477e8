#pragma once
// Names read wide, handed to the ANSI calls only in a form that names the
// same file or folder (common/ExactName.h decides which).
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "common/ExactName.h"

// The name in the ANSI code page, converted without best fit. CP_ACP, the
// code page the ANSI file calls read names in. Where the flag is refused
// (the older family) the plain conversion is taken, exact unless it put in
// the default character.
exactname::Ansi ToExactAnsi(std::u16string_view wide);
inline exactname::Ansi ToExactAnsi(const wchar_t* wide)
{
    return ToExactAnsi(std::u16string_view(reinterpret_cast<const char16_t*>(wide)));
}

// An ANSI name for the wide calls: every byte string of the code page has its
// exact wide form.
std::u16string ToWide(const std::string& ansi);

// The folder for the ANSI calls: exact, or its exact short form; nothing
// when there is neither (as good as missing).
std::optional<std::string> ReachableFolder(const wchar_t* path);

// A dropped path for the ANSI calls (see exactname::DroppedPath).
std::string DroppedAnsiPath(std::u16string_view path);
