#include "replay/ReplayScan.h"

std::string ReplaySlot(std::string_view longName)
{
    // "REPLAY" is six characters; a name the search matched through its short
    // form may end earlier.
    if (longName.size() <= 6)
        return {};
    return std::string(longName.substr(6, 2));
}

bool ScanPatternFits(std::string_view folder) { return folder.size() + sizeof kReplayPattern <= kMaxPath; }

// "?" (3F) is never the second byte of a double-byte character.
bool ScanTakesName(std::string_view name, bool exact) { return exact && name.find('?') == std::string_view::npos; }

void ScanTally::Count(bool isReplay, uint64_t size)
{
    foundAny = true;
    if (!isReplay)
        return;
    ++accepted;
    totalBytes += size;
}

bool ScanTally::GoesOn() const { return accepted <= kGoOnLimit; }

bool ScanTally::WritesTotal() const { return foundAny; }
