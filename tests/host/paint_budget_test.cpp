#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/PaintBudget.h"

namespace {

constexpr uint64_t ms = 1000;

// A loop of entries that each take `entry` and paints that each take
// `paint`, run for `length` of loop time as the lists run it: the budget
// asked after every entry. The gaps between a paint's end and the next
// paint's start, in order.
std::vector<uint64_t> Gaps(uint64_t entry, uint64_t paint, uint64_t length, PaintBudget budget = {})
{
    std::vector<uint64_t> gaps;
    uint64_t now = 1'000'000, lastEnd = now;
    budget.Start(now);
    for (const uint64_t end = now + length; now < end;) {
        now += entry;
        if (budget.Due(now)) {
            gaps.push_back(now - lastEnd);
            budget.Painted(now, now + paint);
            now += paint;
            lastEnd = now;
        }
    }
    return gaps;
}

TEST(PaintBudget, GapAfterAPaintOfEveryCost)
{
    struct Case {
        uint64_t cost, gap;
    } cases[] = {
        {0, 50 * ms},           // a free paint: the floor
        {2 * ms, 50 * ms},      // Windows: 18 ms would be too often
        {5555, 50 * ms},        // 49.995 ms: still the floor
        {6 * ms, 54 * ms},      // nine times the paint from here on
        {32 * ms, 288 * ms},    // Wine under Xvfb
        {55 * ms, 495 * ms},
        {56 * ms, 500 * ms},    // the ceiling: rows still arrive twice a second
        {3000 * ms, 500 * ms},  // however slow the paint
    };
    for (const auto& c : cases) {
        PaintBudget budget;
        budget.Painted(10 * ms, 10 * ms + c.cost);
        EXPECT_EQ(budget.Gap(), c.gap) << "paint of " << c.cost << " us";
        EXPECT_FALSE(budget.Due(10 * ms + c.cost + c.gap - 1));
        EXPECT_TRUE(budget.Due(10 * ms + c.cost + c.gap));
    }
}

// A long loop under paints of every cost: painting takes at most a tenth of
// the loop where the ceiling allows, and no gap is ever longer than it.
TEST(PaintBudget, LongLoopsPaintWithinTheBudgetAndTheCeiling)
{
    for (uint64_t paint : {1 * ms, 2 * ms, 20 * ms, 32 * ms, 80 * ms, 400 * ms}) {
        const uint64_t entry = 500;  // half a millisecond a dropped file
        std::vector<uint64_t> gaps = Gaps(entry, paint, 20'000 * ms);
        ASSERT_GE(gaps.size(), 2u);
        EXPECT_EQ(gaps[0], 500 * ms) << "the first loop knows no paint yet";
        for (size_t i = 1; i < gaps.size(); ++i) {
            EXPECT_GE(gaps[i], std::clamp<uint64_t>(9 * paint, 50 * ms, 500 * ms)) << "paint " << paint << " us, gap " << i;
            EXPECT_LE(gaps[i], 500 * ms + entry) << "paint " << paint << " us, gap " << i;
        }
    }
}

TEST(PaintBudget, ANewLoopStartsFromTheLastPaint)
{
    PaintBudget budget;
    budget.Painted(0, 32 * ms);  // the last paint of an earlier loop
    std::vector<uint64_t> gaps = Gaps(500, 32 * ms, 2000 * ms, budget);
    ASSERT_FALSE(gaps.empty());
    EXPECT_GE(gaps[0], 288 * ms);
}

// Before a paint of the loop's kind has been measured nothing tells what one
// costs: the gap is the ceiling, so a shorter loop paints only at its end.
TEST(PaintBudget, UntilALoopHasPaintedTheGapIsTheCeiling)
{
    EXPECT_EQ(PaintBudget().Gap(), 500 * ms);
    EXPECT_TRUE(Gaps(500, 32 * ms, 499 * ms).empty()) << "a loop of 0.5 s painted before its end";
    std::vector<uint64_t> gaps = Gaps(500, 32 * ms, 2000 * ms);
    ASSERT_GE(gaps.size(), 2u);
    EXPECT_EQ(gaps[0], 500 * ms);
    EXPECT_EQ(gaps[1], 288 * ms) << "measured from the first paint on";
}

TEST(PaintBudget, AClockThatStandsStillOrStepsBack)
{
    PaintBudget budget;
    budget.Painted(50 * ms, 40 * ms);
    EXPECT_EQ(budget.Gap(), 50 * ms);
    budget.Painted(50 * ms, 50 * ms);
    EXPECT_EQ(budget.Gap(), 50 * ms);
}

// A reading earlier than the last paint (cores whose counters differ) is no
// time passed: not a gap of nearly 2^64 microseconds.
TEST(PaintBudget, AReadingBeforeTheLastPaintIsNoTimePassed)
{
    struct Case {
        uint64_t now;
        bool due;
    } cases[] = {
        {1'032 * ms - 1, false},  // a microsecond before the paint ended
        {1'000 * ms, false},      // when it started
        {0, false},               // the counter's very start
        {1'032 * ms, false},      // no time passed
        {1'320 * ms - 1, false},  // a microsecond short of the gap
        {1'320 * ms, true},       // the gap of 288 ms: the clock counts on from the paint
    };
    PaintBudget budget;
    budget.Painted(1'000 * ms, 1'032 * ms);
    for (const auto& c : cases)
        EXPECT_EQ(budget.Due(c.now), c.due) << "reading " << c.now << " us";

    PaintBudget started;  // a loop's start counts as the last paint
    started.Start(1'000 * ms);
    EXPECT_FALSE(started.Due(999 * ms));
    EXPECT_TRUE(started.Due(1'500 * ms));
}

}  // namespace
