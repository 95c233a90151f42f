// sdl-meter-bench [partial|full] [SECONDS] [SCALE]: the cost of metering on a real window.
//
// 80 LED meters (18 x 164, 26 segments) in one window; at 25 frames a second, 10 % of them
// take a new level each frame. "partial" repaints and pushes only the segments that changed,
// "full" repaints and pushes the whole window every frame. SCALE (default 1) draws everything
// that many times as large, straight at that size (the reference for a program shown enlarged).
// Prints the process's CPU seconds per second of wall time and the number of segments that
// changed per second.
#include "SdlSurface.h"
#include "platform/paint/style.h"

#include <SDL2/SDL.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <thread>

namespace {

using namespace paint;

int Scale = 1;

constexpr int Meters = 80;
constexpr int Columns = 20;
constexpr int MeterWidth = 18;
constexpr int MeterHeight = 164;
constexpr int Segments = 26;
constexpr int SegmentHeight = 6;
constexpr int CellWidth = MeterWidth + 6;
constexpr int CellHeight = MeterHeight + 12;

TRect Enlarged(const TRect& r) {
    return {r.Left * Scale, r.Top * Scale, r.Right * Scale, r.Bottom * Scale};
}

TRect MeterRect(int i) {
    return Bounds(4 + (i % Columns) * CellWidth, 4 + (i / Columns) * CellHeight, MeterWidth,
                  MeterHeight);
}

// Segment s of meter i, segment 0 at the bottom.
TRect SegmentRect(int i, int s) {
    const TRect m = MeterRect(i);
    return Bounds(m.Left + 1, m.Bottom - 1 - (s + 1) * SegmentHeight, MeterWidth - 2,
                  SegmentHeight);
}

// A frame Scale pixels wide.
void Frame(TCanvas& c, const TRect& r, TColor32 colour) {
    c.FillRect({r.Left, r.Top, r.Right, r.Top + Scale}, colour);
    c.FillRect({r.Left, r.Bottom - Scale, r.Right, r.Bottom}, colour);
    c.FillRect({r.Left, r.Top, r.Left + Scale, r.Bottom}, colour);
    c.FillRect({r.Right - Scale, r.Top, r.Right, r.Bottom}, colour);
}

void PaintSegment(TCanvas& c, int i, int s, bool lit) {
    const TClassicStyle& st = TClassicStyle::Instance();
    const TRect r = Enlarged(SegmentRect(i, s));
    const TColor32 on = s >= Segments - 2   ? FromBgr(0x0000FF)
                        : s >= Segments - 6 ? FromBgr(0x0080FF)
                                            : FromBgr(0x00FF00);
    c.FillRect(r.Inflate(-Scale), lit ? on : FromBgr(0x808080));
    Frame(c, r, st.Role(TRole::WindowText));
}

void PaintMeter(TCanvas& c, int i, int level) {
    const TClassicStyle& st = TClassicStyle::Instance();
    const TRect m = Enlarged(MeterRect(i));
    c.FillRect(Scale == 1 ? st.Bevel(c, m, TBevel::Lowered) : m, st.Role(TRole::ButtonFace));
    for (int s = 0; s < Segments; ++s)
        PaintSegment(c, i, s, s < level);
}

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    const bool partial = argc < 2 || std::strcmp(argv[1], "full") != 0;
    const double seconds = argc >= 3 ? std::stod(argv[2]) : 10.0;
    Scale = argc >= 4 ? std::max(1, std::stoi(argv[3])) : 1;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        return 2;
    }
    const int width = (8 + Columns * CellWidth) * Scale;
    const int height = (8 + (Meters / Columns) * CellHeight) * Scale;
    SDL_Window* window = SDL_CreateWindow("meters", 0, 0, width, height, SDL_WINDOW_BORDERLESS);
    host::TSdlSurface surface(window);
    int level[Meters] = {};
    {
        TCanvas c = surface.Canvas();
        c.FillRect({0, 0, width, height}, TClassicStyle::Instance().Role(TRole::ButtonFace));
        for (int i = 0; i < Meters; ++i)
            PaintMeter(c, i, 0);
        surface.PresentAll();
    }
    std::mt19937 random(1);
    const auto frame = std::chrono::microseconds(40000);
    const int frames = int(seconds * 25);
    const double cpu0 = CpuSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    auto next = wall0;
    long changes = 0;
    for (int f = 0; f < frames; ++f) {
        for (SDL_Event e; SDL_PollEvent(&e);) {
        }
        TCanvas c = surface.Canvas();
        std::vector<TRect> dirty;
        for (int k = 0; k < Meters / 10; ++k) {
            const int i = int((f * (Meters / 10) + k) % Meters);
            const int old = level[i];
            level[i] = int(random() % (Segments + 1));
            // Only the segments between the old and the new level change.
            const int lo = std::min(old, level[i]);
            const int hi = std::max(old, level[i]);
            changes += hi - lo;
            if (!partial)
                continue;
            for (int s = lo; s < hi; ++s) {
                PaintSegment(c, i, s, s < level[i]);
                dirty.push_back(Enlarged(SegmentRect(i, s)));
            }
        }
        if (partial) {
            surface.Present(dirty);
        } else {
            c.FillRect({0, 0, width, height}, TClassicStyle::Instance().Role(TRole::ButtonFace));
            for (int i = 0; i < Meters; ++i)
                PaintMeter(c, i, level[i]);
            surface.PresentAll();
        }
        next += frame;
        std::this_thread::sleep_until(next);
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    std::printf("%s repaint: %d frames in %.2f s, %.4f CPU seconds per second, %.0f segment "
                "changes per second\n",
                partial ? "partial" : "full", frames, wall, (CpuSeconds() - cpu0) / wall,
                double(changes) / wall);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
