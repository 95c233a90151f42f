#include "DirtyRegion.h"

#include <cstdint>
#include <utility>

namespace paint {

namespace {

std::int64_t Area(const TRect& r) {
    return r.Empty() ? 0 : std::int64_t(r.Width()) * r.Height();
}

// Worth merging: they overlap or touch, and the box around both is at most a quarter larger
// than the two together (so two segments of one meter merge, two distant meters do not).
bool ShouldMerge(const TRect& a, const TRect& b) {
    if (!a.Inflate(1).Intersects(b))
        return false;
    const TRect u = a.Union(b);
    return Area(u) * 4 <= (Area(a) + Area(b) - Area(a.Intersect(b))) * 5;
}

} // namespace

void TDirtyRegion::Add(const TRect& rect) {
    if (rect.Empty())
        return;
    TRect r = rect;
    // Merging can make the box meet others it did not meet before: repeat until it settles.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < FRects.size(); ++i) {
            if (FRects[i].Intersect(r) == r)
                return; // already covered
            if (ShouldMerge(FRects[i], r)) {
                r = r.Union(FRects[i]);
                FRects.erase(FRects.begin() + std::ptrdiff_t(i));
                merged = true;
                break;
            }
        }
    }
    if (FRects.empty())
        FRects.reserve(MaxRects + 1);
    FRects.push_back(r);
    if (FRects.size() > MaxRects) {
        const TRect all = Bounds();
        FRects.assign(1, all);
    }
}

TRect TDirtyRegion::Bounds() const {
    TRect all;
    for (const TRect& r : FRects)
        all = all.Union(r);
    return all;
}

std::vector<TRect> TDirtyRegion::Take() {
    return std::exchange(FRects, {});
}

} // namespace paint
