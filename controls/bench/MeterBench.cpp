// The metering load of the section windows: 80 meters, each getting a raw peak every 100 ms
// and a decay step every 40 ms. One iteration is one second of metering; its time is the cost
// per second. "switched" counts the segments that changed state in that second (each repaints
// its own rectangle); the repaint variant also draws those rectangles as a host would.
#include "controls/LevelMeter.h"

#include "platform/paint/DirtyRegion.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/FormHost.h"
#include "platform/vcl/FormPainter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using controls::TLevelMeter;

constexpr int MeterCount = 80;

class TCountingHost : public vcl::TFormHost {
public:
    void Invalidate(vcl::TForm&, const vcl::TRect& rect) override {
        ++Switched;
        if (Keep)
            Dirty.Add(rect.Offset(Origin.X, Origin.Y));
    }
    std::int64_t Switched = 0;
    // Collects the window's dirty rectangles as a host does, for the repaint variant.
    bool Keep = false;
    paint::TPoint Origin;
    paint::TDirtyRegion Dirty;
};

// A window of 80 meters as the forms have them, 20 to a row.
class TMeterBoard {
public:
    explicit TMeterBoard(TCountingHost& host) : FForm(std::make_unique<vcl::TForm>(nullptr)) {
        vcl::SetFormHost(&host);
        FForm->SetBounds(0, 0, 20 * 22 + 8, 4 * 170 + 27);
        for (int i = 0; i < MeterCount; ++i)
            FMeters.push_back(MakeMeter(i));
        FForm->Show();
    }
    ~TMeterBoard() {
        FForm.reset();
        vcl::SetFormHost(nullptr);
    }

    vcl::TForm& Form() { return *FForm; }

    // One second: decay steps at 0, 40, ... 960 ms, peaks at 0, 100, ... 900 ms.
    void RunOneSecond(const std::function<void()>& frame) {
        vcl::TMessage decay{controls::WM_METER_DECAY, 0, 0, 0};
        for (int t = 0; t < 1000; t += 20) {
            if (t % 100 == 0)
                for (TLevelMeter* meter : FMeters)
                    meter->SetLevel(NextPeak());
            if (t % 40 == 0)
                for (TLevelMeter* meter : FMeters)
                    meter->DecayStep(decay);
            if (frame)
                frame();
        }
    }

private:
    TLevelMeter* MakeMeter(int i) {
        auto* meter = new TLevelMeter(FForm.get());
        meter->BeginLoading();
        meter->SetParent(FForm.get());
        meter->SetBounds(4 + (i % 20) * 22, 4 + (i / 20) * 170, 18, 163);
        meter->SetLumiHeight(5);
        meter->SetNumLumisRed(1);
        meter->SetNumLumisOrange(12);
        meter->SetTimerInterval(40);
        meter->SetLevelMaxHold(3000);
        meter->Loaded();
        return meter;
    }

    // Programme material: peaks spread over the top 40 dB of the scale.
    int NextPeak() {
        FSeed = FSeed * 1664525u + 1013904223u;
        double dB = -40.0 * double(FSeed >> 8) / double(1u << 24);
        return int(32767.0 * std::pow(10.0, dB / 20.0));
    }

    std::unique_ptr<vcl::TForm> FForm;
    std::vector<TLevelMeter*> FMeters;
    std::uint32_t FSeed = 12345;
};

void Report(benchmark::State& state, const TCountingHost& host) {
    state.counters["switched/s"] =
        benchmark::Counter(double(host.Switched) / double(state.iterations()));
}

void BM_MeteringOneSecond(benchmark::State& state) {
    TCountingHost host;
    TMeterBoard board(host);
    board.RunOneSecond(nullptr); // settle into the steady state
    host.Switched = 0;
    for (auto _ : state)
        board.RunOneSecond(nullptr);
    Report(state, host);
}
BENCHMARK(BM_MeteringOneSecond)->Unit(benchmark::kMicrosecond);

// The same, with the switched segments drawn into the window's image every 20 ms frame, their
// rectangles coalesced per frame.
void BM_MeteringOneSecondWithRepaint(benchmark::State& state) {
    TCountingHost host;
    host.Keep = true;
    TMeterBoard board(host);
    paint::TPixmap image = vcl::TFormPainter::Render(board.Form(), {});
    paint::TCanvas canvas(image);
    host.Origin = vcl::TFormPainter::ClientOrigin(board.Form());
    auto frame = [&] { vcl::TFormPainter::Paint(board.Form(), canvas, host.Dirty.Take(), {}); };
    board.RunOneSecond(frame);
    host.Switched = 0;
    for (auto _ : state)
        board.RunOneSecond(frame);
    Report(state, host);
}
BENCHMARK(BM_MeteringOneSecondWithRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
