#pragma once
// When a list that a long loop fills is painted next. A fixed interval is
// wrong on one platform or the other: a list's repaint costs a millisecond or
// two on Windows and some 30 ms under Wine. So the gap after a paint grows
// with what that paint cost, keeping painting to about a tenth of the loop,
// within bounds that still show the rows arriving.
#include <cstdint>

class PaintBudget {
public:
    // Times in microseconds of one steady clock.
    static constexpr uint64_t kMinGap = 50'000;   // never more often
    static constexpr uint64_t kMaxGap = 500'000;  // never less often: twice a second
    static constexpr uint64_t kLoopShare = 9;     // loop time per unit of painting

    // The gap starts anew at `now`: a loop starts filling the list.
    void Start(uint64_t now) { lastEnd_ = now; }
    // Whether the list is to be painted at `now`. A reading earlier than the
    // last paint counts as no time passed: the performance counter of some
    // multi-core machines differs between cores.
    bool Due(uint64_t now) const { return now >= lastEnd_ && now - lastEnd_ >= Gap(); }
    // A paint of the kind a loop makes ran from `start` to `end`; its cost
    // sets the next gap. The cost of the last one is kept across loops, so a
    // new loop starts with it.
    void Painted(uint64_t start, uint64_t end);
    // The loop time to wait after the last paint. Until a paint of the loop's
    // kind has been measured it is the ceiling: nothing cheaper tells what
    // that paint costs (under Wine a plain repaint costs a quarter of it), and
    // a loop shorter than the ceiling is then painted only at its end.
    uint64_t Gap() const;

private:
    uint64_t cost_ = 0;
    uint64_t lastEnd_ = 0;
    bool costKnown_ = false;
};
