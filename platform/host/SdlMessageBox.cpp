/*
 * Draws and runs a message box as a host window. The type's style bits pick the icon, the buttons
 * and the default button. Arrange sizes the window around the text lines and centres it on the
 * screen, and Paint draws the frame, icon, text and buttons from that stored layout. The mouse and
 * key handlers track a pressed or focused button until FAnswer is set. Done is true once FAnswer
 * is non-zero, so 0 means no answer yet.
 */
#include "SdlMessageBox.h"

#include "SdlHost.h"

#include "platform/paint/font.h"
#include "platform/vcl/Types.h"
#include "platform/win/user.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace host {

namespace {

const paint::TClassicStyle& Look() {
    return paint::TClassicStyle::Instance();
}

constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 23;
constexpr int ButtonGap = 6;
constexpr int Margin = 12;

// Breaks the text at CR, LF or CRLF. Text that ends in a newline gives an empty last line, and
// empty text gives one empty line, so the result is never empty.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The CR of a CRLF pair is skipped, so the pair ends one line and not two.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (text[i] == '\n' || text[i] == '\r') {
            lines.push_back(line);
            line.clear();
        } else {
            line += text[i];
        }
    }
    lines.push_back(line);
    return lines;
}

// Only the icon bits are read. Any other value gives no icon, and Arrange and Paint then leave no
// room for one.
paint::TMessageIcon IconOf(win::UINT type) {
    switch (type & win::MB_ICONMASK) {
    case win::MB_ICONERROR:
        return paint::TMessageIcon::Error;
    case win::MB_ICONWARNING:
        return paint::TMessageIcon::Warning;
    case win::MB_ICONINFORMATION:
        return paint::TMessageIcon::Information;
    case win::MB_ICONQUESTION:
        return paint::TMessageIcon::Question;
    default:
        return paint::TMessageIcon::None;
    }
}

const char* ButtonText(int answer) {
    switch (answer) {
    case win::IDOK:
        return "OK";
    case win::IDCANCEL:
        return "Cancel";
    case win::IDYES:
        return "&Yes";
    case win::IDNO:
        return "&No";
    default:
        return "?";
    }
}

// The default-button bits start at bit 8, so a value of 0x100 in those bits gives index 1, the
// second button. An index past the last button falls back to the first.
int DefaultIndex(win::UINT type, std::size_t count) {
    const int index = int((type & win::MB_DEFMASK) >> 8);
    return index < int(count) ? index : 0;
}

} // namespace

// Any type other than the three listed, plain OK included, gets a single OK button. The order of
// the answers is the left-to-right order of the buttons.
std::vector<int> TSdlMessageBox::Buttons(win::UINT type) {
    switch (type & win::MB_TYPEMASK) {
    case win::MB_OKCANCEL:
        return {win::IDOK, win::IDCANCEL};
    case win::MB_YESNOCANCEL:
        return {win::IDYES, win::IDNO, win::IDCANCEL};
    case win::MB_YESNO:
        return {win::IDYES, win::IDNO};
    default:
        return {win::IDOK};
    }
}

int TSdlMessageBox::CancelAnswer(win::UINT type) {
    const std::vector<int> b = Buttons(type);
    if (std::find(b.begin(), b.end(), win::IDCANCEL) != b.end())
        return win::IDCANCEL;
    return 0;
}

// The client area is as wide as the widest text line plus the icon and margins, or as the button
// row plus margins, whichever is more. Its height stacks margin, body, margin, button row and
// margin. The frame adds 3 pixels on each side, and the caption bar plus one pixel on top. For
// example, two buttons need 2*75+6 = 156 pixels, plus 24 for the margins, giving 180.
TSdlMessageBox::TLayout TSdlMessageBox::Arrange(const std::vector<std::string>& lines, bool icon,
                                                std::size_t buttons, paint::TRect screen) {
    auto& fonts = paint::TFontCache::Instance();
    const paint::TFontSpec font = paint::TClassicStyle::MenuFont();
    int textWidth = 0;
    for (const std::string& line : lines)
        textWidth = std::max(textWidth, fonts.TextExtent(font, line).X);
    const int textHeight = int(lines.size()) * fonts.LineHeight(font);
    const int iconWidth = icon ? 32 + Margin : 0;
    // The callers pass the size of Buttons(type), which is at least 1, so buttons - 1 does not
    // wrap here.
    const int buttonsWidth = int(buttons) * ButtonWidth + int(buttons - 1) * ButtonGap;
    const int clientWidth =
        std::max(Margin + iconWidth + textWidth + Margin, buttonsWidth + 2 * Margin);
    // The icon is 32 pixels square. Text shorter than the icon is centred vertically against it by
    // the offset on the Text point.
    const int bodyHeight = std::max(icon ? 32 : 0, textHeight);
    const int clientHeight = Margin + bodyHeight + Margin + ButtonHeight + Margin;
    constexpr int frame = 3;
    const int width = clientWidth + 2 * frame;
    const int height = clientHeight + 2 * frame + paint::TClassicStyle::CaptionHeight + 1;

    TLayout l;
    // The window is centred on the screen. A box larger than the screen gets a negative offset.
    l.Window = paint::Bounds(screen.Left + (screen.Width() - width) / 2,
                             screen.Top + (screen.Height() - height) / 2, width, height);
    const int clientLeft = frame;
    const int clientTop = frame + paint::TClassicStyle::CaptionHeight + 1;
    l.Icon = {clientLeft + Margin, clientTop + Margin};
    l.Text = {clientLeft + Margin + iconWidth, clientTop + Margin + (bodyHeight - textHeight) / 2};
    // The button row is centred under the body, one gap between buttons.
    int x = clientLeft + (clientWidth - buttonsWidth) / 2;
    const int y = clientTop + Margin + bodyHeight + Margin;
    for (std::size_t i = 0; i < buttons; ++i, x += ButtonWidth + ButtonGap)
        l.Buttons.push_back(paint::Bounds(x, y, ButtonWidth, ButtonHeight));
    return l;
}

// The base class needs the window rectangle before the members exist, so Arrange runs once for the
// base and once more for FLayout. Both calls use the same inputs, so the rectangles agree. Members
// are initialised in declaration order, so FLayout can read FLines, FIcon and FAnswers.
TSdlMessageBox::TSdlMessageBox(TSdlHost& host, const std::string& text, const std::string& caption,
                               win::UINT type)
    : TSdlWindow(host, caption,
                 Arrange(SplitLines(text), IconOf(type) != paint::TMessageIcon::None,
                         Buttons(type).size(), host.ScreenRect())
                     .Window,
                 TSdlKind::Normal),
      FCaption(caption), FLines(SplitLines(text)), FIcon(IconOf(type)), FAnswers(Buttons(type)),
      FCancel(CancelAnswer(type)), FLayout(Arrange(FLines, FIcon != paint::TMessageIcon::None,
                                                   FAnswers.size(), host.ScreenRect())),
      FFocus(DefaultIndex(type, FAnswers.size())) {}

// The close caption button is drawn pressed only while a press that began on it (FPressed -1) is
// still over it.
paint::TFrameInfo TSdlMessageBox::Frame() const {
    paint::TFrameInfo info;
    info.Style = paint::TFrameStyle::Dialog;
    info.Caption = FCaption;
    info.HasMinimize = false;
    if (FPressed < 0 && FPressedOver)
        info.Pressed = paint::TCaptionButton::Close;
    return info;
}

void TSdlMessageBox::Paint(paint::TCanvas& canvas, const std::vector<paint::TRect>&) {
    const paint::TRect client =
        Look().WindowFrame(canvas, {0, 0, Bounds().Width(), Bounds().Height()}, Frame());
    canvas.FillRect(client, Look().Role(paint::TRole::ButtonFace));
    Look().MessageIcon(canvas, FLayout.Icon, FIcon);
    auto& fonts = paint::TFontCache::Instance();
    const paint::TFontSpec font = paint::TClassicStyle::MenuFont();
    int y = FLayout.Text.Y;
    for (const std::string& line : FLines) {
        fonts.TextOut(canvas, FLayout.Text.X, y, font, line, Look().Role(paint::TRole::WindowText));
        y += fonts.LineHeight(font);
    }
    for (std::size_t i = 0; i < FAnswers.size(); ++i) {
        const bool down = int(i) == FPressed && FPressedOver;
        const bool focused = int(i) == FFocus;
        const paint::TRect r = FLayout.Buttons[i];
        Look().Button(canvas, r, down, focused, focused);
        // The caption of a pressed button shifts one pixel right and down.
        Look().CaptionText(canvas, down ? r.Offset(1, 1) : r, ButtonText(FAnswers[i]), font,
                           Look().Role(paint::TRole::ButtonText), paint::TAlign::Center, true,
                           true);
    }
}

// Returns -1 when the window-relative point misses every button.
int TSdlMessageBox::ButtonAt(int x, int y) const {
    for (std::size_t i = 0; i < FLayout.Buttons.size(); ++i)
        if (FLayout.Buttons[i].Contains({x, y}))
            return int(i);
    return -1;
}

// The host's BeginClick is asked first. If it refuses, or the button is not the left one, the
// press is ignored. A press on a button marks it pressed and focused. A press on the close button
// is recorded as FPressed -1 only when the box has a Cancel answer, so a box without one ignores
// its close button.
void TSdlMessageBox::MouseDown(int x, int y, int button, int) {
    if (!Host().BeginClick(*this) || button != SDL_BUTTON_LEFT)
        return;
    const int index = ButtonAt(x, y);
    const bool onClose =
        paint::TClassicStyle::LayoutFrame(Frame(), {0, 0, Bounds().Width(), Bounds().Height()})
            .Close.Contains({x, y});
    if (index >= 0) {
        FPressed = index;
        FFocus = index;
        FPressedOver = true;
        InvalidateAll();
    } else if (onClose && FCancel != 0) {
        FPressed = -1;
        FPressedOver = true;
        InvalidateAll();
    }
}

// While a press is held, this tracks whether the pointer is still over what was pressed, so the
// button pops up when dragged off and goes down again on return. It repaints only when that
// changes.
void TSdlMessageBox::MouseMove(int x, int y, bool buttonHeld) {
    if (!buttonHeld || (FPressed < 0 && !FPressedOver))
        return;
    const bool over = FPressed >= 0 ? ButtonAt(x, y) == FPressed
                                    : paint::TClassicStyle::LayoutFrame(
                                          Frame(), {0, 0, Bounds().Width(), Bounds().Height()})
                                          .Close.Contains({x, y});
    if (over != FPressedOver) {
        FPressedOver = over;
        InvalidateAll();
    }
}

// The pointer state is first updated for the release point. An answer is given only if the release
// is over what was pressed; releasing elsewhere drops the press. The close button answers FCancel.
void TSdlMessageBox::MouseUp(int x, int y, int) {
    MouseMove(x, y, true);
    if (FPressedOver)
        FAnswer = FPressed >= 0 ? FAnswers[std::size_t(FPressed)] : FCancel;
    FPressed = -1;
    FPressedOver = false;
    InvalidateAll();
}

void TSdlMessageBox::KeyDown(int sdlKey, unsigned shift) {
    const int n = int(FAnswers.size());
    switch (sdlKey) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
        // Enter or Space answers the focused button. Esc gives FCancel, which is 0 on a box
        // without Cancel, so Done stays false and the box stays open.
        FAnswer = FAnswers[std::size_t(FFocus)];
        break;
    case SDLK_ESCAPE:
        FAnswer = FCancel;
        break;
    case SDLK_TAB:
        // Shift+Tab adds n-1 instead of subtracting 1 so the modulo never sees a negative number.
        // With three buttons and focus 0: (0+2)%3 = 2, the last button.
        FFocus = (FFocus + ((shift & vcl::ssShift) ? n - 1 : 1)) % n;
        break;
    case SDLK_RIGHT:
    case SDLK_DOWN:
        FFocus = (FFocus + 1) % n;
        break;
    case SDLK_LEFT:
    case SDLK_UP:
        FFocus = (FFocus + n - 1) % n;
        break;
    default:
        // Other keys leave without a repaint.
        return;
    }
    InvalidateAll();
}

} // namespace host
