// paint-gallery FILE.png: one of everything the classic style draws, to look at.
#include "platform/paint/font.h"
#include "platform/paint/png.h"
#include "platform/paint/style.h"

#include <cstdio>

using namespace paint;

int main(int argc, char** argv) {
    // The program takes exactly one argument, the output file; otherwise it exits with code 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: paint-gallery FILE.png\n");
        return 2;
    }
    const TClassicStyle& s = TClassicStyle::Instance();
    TPixmap pm(420, 320, s.Role(TRole::Desktop));
    TCanvas c(pm);
    TFrameInfo info;
    info.Caption = "Vexlor";
    // A default TFrameInfo gives an active sizeable frame with minimize and close buttons and no
    // icon. The returned client area is left unpainted, hence the face fill that follows.
    const TRect client = s.WindowFrame(c, {0, 0, 420, 320}, info);
    c.FillRect(client, s.Role(TRole::ButtonFace));
    // From here on, all coordinates are relative to the client's top-left corner.
    c.SetOrigin({client.Left, client.Top});
    const TFontSpec arial{"Arial", 11, 0};
    const TFontSpec sans{"MS Sans Serif", 11, 0};
    const TColor32 ink = s.Role(TRole::WindowText);

    const TRect panel = s.Bevel(c, {0, 0, 180, 117}, TBevel::Lowered);
    // The lowered outer bevel returns its inside, which then takes the raised inner bevel.
    s.Bevel(c, panel, TBevel::Raised);
    const char* boxes[] = {" Analog Inputs", " Digital Inputs", " ADAT Inputs"};
    for (int i = 0; i < 3; ++i) {
        s.CheckGlyph(c, {8, 6 + 17 * i}, i == 1, false, true);
        s.CaptionText(c, {24, 5 + 17 * i, 170, 22 + 17 * i}, boxes[i], arial, ink, TAlign::Left,
                      true);
    }
    s.RadioGlyph(c, {8, 60}, true, true);
    s.CaptionText(c, {24, 59, 170, 76}, "&Optisch", sans, ink, TAlign::Left, true);
    s.RadioGlyph(c, {8, 77}, false, true);
    // A disabled caption and, below it, a checked but disabled box show the embossed and greyed
    // states.
    s.CaptionText(c, {24, 76, 170, 93}, "Koaxial", sans, ink, TAlign::Left, false);
    s.CheckGlyph(c, {8, 94}, true, false, false);

    s.Button(c, {200, 4, 275, 29}, false, true, true);
    s.CaptionText(c, {200, 4, 275, 29}, "OK", sans, ink, TAlign::Center, true, true);
    s.Button(c, {285, 4, 360, 29}, true, false, false);
    // The pressed button's caption is offset one pixel right and down.
    s.CaptionText(c, {286, 5, 361, 30}, "Abbrechen", sans, ink, TAlign::Center, true, true);
    s.FlatButton(c, {200, 36, 225, 61}, false);
    s.FlatButton(c, {228, 36, 253, 61}, true);
    s.ComboBox(c, {260, 36, 400, 57}, s.Role(TRole::Window), true);
    s.CaptionText(c, {264, 40, 380, 55}, "44100 Hz", sans, ink, TAlign::Left, true);
    s.Field(c, {200, 66, 300, 87}, s.Role(TRole::Window));
    s.ProgressBar(c, {200, 94, 400, 110}, 0, 100, 60);
    s.HScrollBar(c, {0, 125, 250, 141}, 30, 100, 40);
    s.TrackChannel(c, {268, 128, 392, 132});
    // Eleven ticks, 11 pixels apart, run from x = 273 to 383 beneath the channel.
    for (int v = 0; v <= 10; ++v)
        s.TrackTick(c, {273 + v * 11, 146}, false);
    s.TrackThumb(c, Bounds(300, 120, 11, 21), false, true);

    s.GroupFrame(c, {0, 150, 180, 220}, 6);
    // A face fill as wide as the caption covers the group frame's top line, so the text sits in a
    // gap in the frame.
    c.FillRect({8, 150, 8 + TClassicStyle::CaptionExtent(sans, " Takt ").X, 163},
               s.Role(TRole::ButtonFace));
    s.CaptionText(c, {8, 150, 180, 163}, " Takt ", sans, ink, TAlign::Left, true);
    s.TabFrame(c, {190, 178, 400, 250});
    // The selected tab reaches y = 180, past the body's top at 178, so it is drawn over the body's
    // top line there. The unselected tab is lower and shorter.
    s.Tab(c, {190, 160, 250, 180}, true);
    s.CaptionText(c, {190, 163, 250, 180}, "Fenster", sans, ink, TAlign::Center, true);
    s.Tab(c, {250, 162, 300, 179}, false);
    s.CaptionText(c, {250, 164, 300, 179}, "Takt", sans, ink, TAlign::Center, true);
    s.EtchedHLine(c, 0, 180, 230);
    s.CaptionText(c, {0, 236, 180, 260}, "Vexlor", {"Arial", 24, 3}, FromBgr(0x800000),
                  TAlign::Center, true);
    // k from 1 to 4 runs through every TMessageIcon except None, placed 36 pixels apart for
    // 32-pixel glyphs.
    for (int k = 1; k <= 4; ++k)
        s.MessageIcon(c, {190 + 36 * (k - 1), 252}, TMessageIcon(k));
    s.MenuFrame(c, {340, 210, 410, 270});
    // Items are MenuItemHeight (18) pixels high, with an 8-pixel separator between them.
    s.MenuItem(c, {343, 213, 407, 231}, "&Analog", true, false, true);
    s.MenuSeparator(c, {343, 231, 407, 239});
    s.MenuItem(c, {343, 239, 407, 257}, " Info...", false, true, true);
    // The program exits with code 1 if the PNG cannot be written.
    return WritePng(argv[1], pm) ? 0 : 1;
}
