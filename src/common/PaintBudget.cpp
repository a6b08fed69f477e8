#include "common/PaintBudget.h"

#include <algorithm>

namespace {

uint64_t Cost(uint64_t start, uint64_t end)
{
    return end > start ? end - start : 0;  // a clock that stood still or stepped back
}

}  // namespace

void PaintBudget::Painted(uint64_t start, uint64_t end)
{
    cost_ = Cost(start, end);
    lastEnd_ = end;
    loopPaintKnown_ = true;
}

void PaintBudget::Repainted(uint64_t start, uint64_t end)
{
    if (!loopPaintKnown_)
        cost_ = Cost(start, end);
    lastEnd_ = end;
}

uint64_t PaintBudget::Gap() const
{
    return std::clamp(cost_ * kLoopShare, kMinGap, kMaxGap);
}
