// Points and rectangles: one type for the painter, the class library and the hosts.
#pragma once

#include <algorithm>

namespace paint {

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Half-open: Right and Bottom are outside, as with Windows rectangles.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool Empty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(TPoint p) const {
        return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
    }
    TRect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    TRect Inflate(int d) const { return {Left - d, Top - d, Right + d, Bottom + d}; }
    TRect Intersect(const TRect& o) const {
        const TRect r{std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right),
                      std::min(Bottom, o.Bottom)};
        return r.Empty() ? TRect{} : r;
    }
    // The bounding box; an empty side is ignored.
    TRect Union(const TRect& o) const {
        if (Empty())
            return o;
        if (o.Empty())
            return *this;
        return {std::min(Left, o.Left), std::min(Top, o.Top), std::max(Right, o.Right),
                std::max(Bottom, o.Bottom)};
    }
    bool Intersects(const TRect& o) const {
        return std::max(Left, o.Left) < std::min(Right, o.Right) &&
               std::max(Top, o.Top) < std::min(Bottom, o.Bottom);
    }
    // Whether every point of a non-empty rectangle lies inside this one.
    bool ContainsRect(const TRect& o) const {
        return o.Left >= Left && o.Top >= Top && o.Right <= Right && o.Bottom <= Bottom;
    }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Bounds(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

} // namespace paint
