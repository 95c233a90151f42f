// The parts of a window waiting to be repainted, collected over one batch of changes.
#pragma once

#include "canvas.h"

#include <vector>

namespace paint {

class TDirtyRegion {
public:
    // Adds a rectangle. Rectangles that overlap or touch an existing one merge with it when
    // the merged box wastes little; past MaxRects everything merges into one box.
    void Add(const TRect& rect);
    bool Empty() const { return FRects.empty(); }
    const std::vector<TRect>& Rects() const { return FRects; }
    TRect Bounds() const;
    // Hands the rectangles out and starts a new batch.
    std::vector<TRect> Take();

    static constexpr std::size_t MaxRects = 32;

private:
    std::vector<TRect> FRects;
};

} // namespace paint
