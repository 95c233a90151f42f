/*
 * Implements pop-up menus, drop-down lists and tool tips as host windows. Place sizes a menu or
 * list from its items and keeps it on the screen. ItemRect and ItemAt convert between item indices
 * and vertical positions by summing item heights. The mouse and key handlers move the highlight,
 * and Choose records the picked item's Id and marks the popup done. A tool tip only paints its
 * text in a box sized to fit it.
 */
#include "SdlPopup.h"

#include "platform/paint/font.h"
#include "platform/paint/style.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string_view>

namespace host {

namespace {

const paint::TClassicStyle& Look() {
    return paint::TClassicStyle::Instance();
}

constexpr int SeparatorHeight = 8;

// The box is the text extent plus 6 pixels across and 2 down, with its top-left at the given
// point; it is not moved onto the screen.
paint::TRect TipBounds(const std::string& text, paint::TPoint at) {
    const paint::TPoint size =
        paint::TFontCache::Instance().TextExtent(paint::TClassicStyle::MenuFont(), text);
    return paint::Bounds(at.X, at.Y, size.X + 6, size.Y + 2);
}

} // namespace

// A preselected index past the last item means nothing is highlighted.
TSdlPopupWindow::TSdlPopupWindow(TSdlHost& host, std::vector<TSdlMenuItem> items, paint::TPoint at,
                                 const TSdlPopupLook& look)
    : TSdlWindow(host, "", Place(items, at, look, host.ScreenRect()), TSdlKind::PopupMenu),
      FItems(std::move(items)), FList(look.List),
      FHighlight(look.Selected < int(FItems.size()) ? look.Selected : -1) {}

// In a menu an item with empty text is a separator. In a list every item has the same height.
int TSdlPopupWindow::ItemHeight(const TSdlMenuItem& item, bool list) {
    if (list)
        return paint::TClassicStyle::ListItemHeight();
    return item.Text.empty() ? SeparatorHeight : paint::TClassicStyle::MenuItemHeight;
}

// The width starts at MinWidth. For a menu it grows to fit 18 pixels for the check mark, the text,
// an optional shortcut after a tab with a 16-pixel gap, 20 more pixels and both borders. Example:
// text 60 and shortcut 30 wide give 60+16+30+18+20+6 = 150.
paint::TRect TSdlPopupWindow::Place(const std::vector<TSdlMenuItem>& items, paint::TPoint at,
                                    const TSdlPopupLook& look, paint::TRect screen) {
    int width = look.MinWidth;
    int height = 2 * Border(look.List);
    for (const TSdlMenuItem& item : items) {
        height += ItemHeight(item, look.List);
        if (look.List)
            continue; // a list is as wide as its combo box
        // Room for the check mark, the text, and a shortcut after a tab with a gap before it.
        const auto extent = [](std::string_view t) {
            return paint::TClassicStyle::CaptionExtent(paint::TClassicStyle::MenuFont(), t).X;
        };
        const std::size_t tab = item.Text.find('\t');
        int text = extent(std::string_view(item.Text).substr(0, tab));
        if (tab != std::string::npos)
            text += 16 + extent(std::string_view(item.Text).substr(tab + 1));
        width = std::max(width, text + 18 + 20 + 2 * Border(false));
    }
    // Kept on the screen: shifted left at the right edge, opened upwards at the bottom.
    int left = std::min(at.X, screen.Right - width);
    // A popup that would cross the bottom opens above the point instead. The final clamp favours
    // the top-left, so a popup larger than the screen sticks out at the right or bottom.
    int top = at.Y + height > screen.Bottom ? at.Y - height : at.Y;
    return paint::Bounds(std::max(left, screen.Left), std::max(top, screen.Top), width, height);
}

// Sums the heights of the items above index, so index must lie within FItems.
paint::TRect TSdlPopupWindow::ItemRect(int index) const {
    const int border = Border(FList);
    int top = border;
    for (int i = 0; i < index; ++i)
        top += ItemHeight(FItems[std::size_t(i)], FList);
    return {border, top, Bounds().Width() - border,
            top + ItemHeight(FItems[std::size_t(index)], FList)};
}

// In a menu a separator row gives -1, so it can be neither highlighted nor chosen. A y below every
// item also gives -1.
int TSdlPopupWindow::ItemAt(int y) const {
    for (int i = 0; i < int(FItems.size()); ++i) {
        const paint::TRect r = ItemRect(i);
        if (y >= r.Top && y < r.Bottom)
            return FItems[std::size_t(i)].Text.empty() && !FList ? -1 : i;
    }
    return -1;
}

void TSdlPopupWindow::Paint(paint::TCanvas& canvas, const std::vector<paint::TRect>&) {
    const paint::TRect all{0, 0, Bounds().Width(), Bounds().Height()};
    if (FList)
        Look().ListFrame(canvas, all);
    else
        Look().MenuFrame(canvas, all);
    for (int i = 0; i < int(FItems.size()); ++i) {
        const TSdlMenuItem& item = FItems[std::size_t(i)];
        if (FList)
            Look().ListItem(canvas, ItemRect(i), item.Text, i == FHighlight);
        else if (item.Text.empty())
            Look().MenuSeparator(canvas, ItemRect(i));
        else
            Look().MenuItem(canvas, ItemRect(i), item.Text, item.Checked, i == FHighlight,
                            item.Enabled);
    }
}

// Repaints only the old and new item rectangles, and nothing when the highlight is unchanged.
void TSdlPopupWindow::Highlight(int index) {
    if (index == FHighlight)
        return;
    if (FHighlight >= 0)
        Invalidate(ItemRect(FHighlight));
    FHighlight = index;
    if (index >= 0)
        Invalidate(ItemRect(index));
}

// A disabled item or -1 is ignored, and the popup stays open.
void TSdlPopupWindow::Choose(int index) {
    if (index < 0 || !FItems[std::size_t(index)].Enabled)
        return;
    FResult = FItems[std::size_t(index)].Id;
    FDone = true;
}

void TSdlPopupWindow::MouseDown(int, int y, int, int) {
    Highlight(ItemAt(y));
}

// A release outside the window's own rectangle chooses nothing.
void TSdlPopupWindow::MouseUp(int x, int y, int) {
    if (paint::TRect{0, 0, Bounds().Width(), Bounds().Height()}.Contains({x, y}))
        Choose(ItemAt(y));
}

void TSdlPopupWindow::MouseMove(int x, int y, bool) {
    const bool inside = paint::TRect{0, 0, Bounds().Width(), Bounds().Height()}.Contains({x, y});
    Highlight(inside ? ItemAt(y) : -1);
}

void TSdlPopupWindow::MouseLeave() {
    Highlight(-1);
}

void TSdlPopupWindow::KeyDown(int sdlKey, unsigned) {
    const int n = int(FItems.size());
    // step walks from the highlight in direction dir, wrapping around and skipping items without
    // text. With no highlight it starts just before the first item going down, or just after the
    // last going up. Adding 2n keeps the modulo non-negative: with n = 4, no highlight, going up
    // gives (4 - 1 + 8) % 4 = 3. If every item is empty, the highlight stays.
    const auto step = [&](int dir) {
        for (int k = 1; k <= n; ++k) {
            const int i =
                ((FHighlight < 0 ? (dir > 0 ? -1 : n) : FHighlight) + dir * k + 2 * n) % n;
            if (!FItems[std::size_t(i)].Text.empty()) {
                Highlight(i);
                return;
            }
        }
    };
    switch (sdlKey) {
    case SDLK_ESCAPE:
        // Esc ends the popup with no Result.
        FDone = true;
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        Choose(FHighlight);
        break;
    case SDLK_DOWN:
        step(1);
        break;
    case SDLK_UP:
        step(-1);
        break;
    default:
        break;
    }
}

TSdlTipWindow::TSdlTipWindow(TSdlHost& host, const std::string& text, paint::TPoint at)
    : TSdlWindow(host, "", TipBounds(text, at), TSdlKind::ToolTip), FText(text) {}

void TSdlTipWindow::Paint(paint::TCanvas& canvas, const std::vector<paint::TRect>&) {
    Look().ToolTip(canvas, {0, 0, Bounds().Width(), Bounds().Height()}, FText);
}

} // namespace host
