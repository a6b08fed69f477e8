#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "replay/ReplayScan.h"

namespace {

TEST(ReplaySlot, CharactersSevenAndEightOfTheLongName)
{
    struct Case {
        const char* name;
        const char* slot;
    } cases[] = {
        {"REPLAY01.dat", "01"},
        {"replay7x.DAT", "7x"},                // letters and case as the search gave them
        {"REPLAY01 - copy.dat", "01"},         // matched through its short name
        {"REPLAY1.dat", "1."},                 // a final "?" that matched nothing
        {"REPLAYソ.dat", "ソ"},                 // one double-byte character
        {"REPLAY1ソ.dat", "1\x83"},             // bytes, not characters: the lead byte alone
        {"REPLAY1", "1"},                      // seven characters: the seventh alone
        {"REPLAY", ""},
        {"REP", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaySlot(c.name), c.slot) << c.name;
}

// An entry is looked at only under a name that converted exactly: a fitted
// spelling (the wide search's answer says so) or a "?" (all the older
// family's ANSI search gives for a character the code page lacks) names
// another file or none.
TEST(ScanTakesName, OnlyExactNamesWithoutQuestionMarks)
{
    struct Case {
        const char* name;
        bool exact;
        bool taken;
    } cases[] = {
        {"REPLAY01.dat", true, true},
        {"replay7x.DAT", true, true},
        {"REPLAYソ.dat", true, true},  // trail byte 5C
        {"REPLAYぷ.dat", true, true},
        {"REPLAYa3.dat", false, false},  // REPLAYà3.dat fitted
        {"REPLAY01.dat", false, false},
        {"REPLAY??.dat", true, false},  // REPLAY한글.dat as the ANSI search gives it
        {"REPLAY0?.dat", true, false},
        {"?EPLAY01.dat", true, false},
        {"REPLAY01.da?", true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScanTakesName(c.name, c.exact), c.taken) << c.name << " " << c.exact;
}

// The pattern joined to the folder, with its NUL, must fit MAX_PATH (260).
TEST(ScanPatternFits, BothSidesOfMaxPath)
{
    auto folder = [](size_t bytes) { return "C:\\" + std::string(bytes - 4, 'a') + "\\"; };
    struct Case {
        size_t bytes;  // the folder with its final backslash
        bool fits;
    } cases[] = {
        {4, true},
        {246, true},
        {247, true},  // 247 + "REPLAY??.dat" + NUL = 260
        {248, false},
        {260, false},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(folder(c.bytes).size(), c.bytes);
        EXPECT_EQ(ScanPatternFits(folder(c.bytes)), c.fits) << c.bytes;
    }
}

struct Entry {
    bool replay;
    uint64_t size;
};

std::vector<Entry> Repeat(size_t n, Entry e) { return std::vector<Entry>(n, e); }

std::vector<Entry> Join(std::vector<std::vector<Entry>> parts)
{
    std::vector<Entry> all;
    for (auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

constexpr size_t kNever = SIZE_MAX;

TEST(ScanTally, CapTotalAndWhetherTheTotalIsWritten)
{
    const uint64_t gib3 = 3ull << 30;
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        size_t stopsAfter;  // the entry after which GoesOn first says no
        int accepted;
        uint64_t total;
        bool writesTotal;
    } cases[] = {
        {"nothing found", {}, kNever, 0, 0, false},
        {"found, none accepted", {{false, 1000}, {false, 26}}, kNever, 0, 0, true},
        {"two of 300 bytes", {{true, 300}, {false, 999}, {true, 300}}, kNever, 2, 600, true},
        {"sizes beyond 32 bits", {{true, gib3}, {true, gib3}}, kNever, 2, 2 * gib3, true},
        {"exactly 101 accepted", Repeat(101, {true, 1}), 101, 101, 101, true},
        {"100 accepted: the search goes on", Join({Repeat(100, {true, 1}), {{false, 5}}}), kNever, 100, 100, true},
        {"rejected entries do not count toward the cap",
         Join({Repeat(100, {true, 1}), Repeat(5, {false, 7}), Repeat(1, {true, 1})}), 106, 101, 101, true},
    };
    for (const auto& c : cases) {
        ScanTally tally;
        EXPECT_TRUE(tally.GoesOn()) << c.what;
        size_t stopsAfter = kNever;
        for (size_t i = 0; i < c.entries.size(); ++i) {
            tally.Count(c.entries[i].replay, c.entries[i].size);
            if (!tally.GoesOn() && stopsAfter == kNever)
                stopsAfter = i + 1;
        }
        EXPECT_EQ(stopsAfter, c.stopsAfter) << c.what;
        EXPECT_EQ(tally.accepted, c.accepted) << c.what;
        EXPECT_EQ(tally.totalBytes, c.total) << c.what;
        EXPECT_EQ(tally.WritesTotal(), c.writesTotal) << c.what;
    }
}

}  // namespace
