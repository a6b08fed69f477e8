#include "common/PaintBudget.h"

#include <algorithm>

void PaintBudget::Painted(uint64_t start, uint64_t end)
{
    cost_ = end > start ? end - start : 0;  // a clock that stood still or stepped back
    lastEnd_ = end;
    costKnown_ = true;
}

uint64_t PaintBudget::Gap() const
{
    if (!costKnown_)
        return kMaxGap;
    return std::clamp(cost_ * kLoopShare, kMinGap, kMaxGap);
}
