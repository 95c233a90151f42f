/*
 * Tests TLevelMeter: segment layout, how raw peaks light segments, decay with its peak hold,
 * repaint of switched segments, its own timer, and rebuilding on resize. Most tests use the meter
 * as the section windows' form files configure it, with 40 segments of 15 by 5. That meter sits on
 * the fixture's shown form, so Host records every invalidated rectangle. Decay is driven either by
 * WM_METER_DECAY messages passed to DecayStep or by advancing the virtual clock.
 */
#include "controls/LevelMeter.h"

#include "Fixture.h"

#include "platform/win/timers.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace controls {
namespace {

using test::TFormFixture;

// The meter every section window shows, set up as its form file does.
TLevelMeter* FormsMeter(vcl::TWinControl* parent) {
    auto* meter = new TLevelMeter(parent);
    // Sets the properties in loading state, as the form file reader does, and ends that state with
    // Loaded.
    meter->BeginLoading();
    meter->SetParent(parent);
    meter->SetBounds(10, 10, 18, 163);
    meter->SetLumiHeight(5);
    meter->SetNumLumisRed(1);
    meter->SetNumLumisOrange(12);
    meter->SetTimerInterval(40);
    meter->SetLevelMaxHold(3000);
    meter->Loaded();
    return meter;
}

// Indices of the segments whose _On is set; index 0 is the bottom segment.
std::set<int> LitSegments(const TBarGraph& bar) {
    std::set<int> lit;
    for (int i = 0; i < bar.LumiCount(); ++i)
        if (bar.Lumi(i)->_On())
            lit.insert(i);
    return lit;
}

std::set<int> Range(int from, int to) {
    std::set<int> s;
    for (int i = from; i <= to; ++i)
        s.insert(i);
    return s;
}

class LevelMeterTest : public ::testing::Test, public TFormFixture {
protected:
    // TFormFixture is a base class, so its Form already exists when this initializer runs.
    TLevelMeter* Meter = FormsMeter(Form.get());
};

// Segments are 6 high but step by 5, so neighbours share an outline row: segment 0 is at top 156
// and segment 31 at top 1. The top two segments are red and the ten below them orange.
TEST_F(LevelMeterTest, DefaultMeterHas32SegmentsTwoRedTenOrange) {
    TLevelMeter meter(nullptr);
    EXPECT_EQ(meter.Width(), 18);
    EXPECT_EQ(meter.Height(), 164);
    EXPECT_EQ(meter.BevelOuter(), vcl::TBevelCut::bvLowered);
    EXPECT_EQ(meter.GetLevelMax(), 32767);
    EXPECT_EQ(meter.TimerInterval(), 50);
    EXPECT_EQ(meter.LevelMaxHold(), 2000);
    ASSERT_EQ(meter.LumiCount(), 32);
    ASSERT_EQ(meter.ControlCount(), 32);
    for (int i = 0; i < 32; ++i) {
        const TLumi& lumi = *meter.Lumi(i);
        EXPECT_EQ(meter.Controls(i), &lumi);
        EXPECT_EQ(lumi.BoundsRect(), vcl::Bounds(1, 164 - 6 - 2 - 5 * i, 15, 6)) << i;
        EXPECT_EQ(lumi.BrushColor(), LumiGrey);
        EXPECT_EQ(lumi.PenColor(), vcl::clBlack);
        EXPECT_EQ(lumi.ColorOn(), i >= 30 ? LumiRed : i >= 20 ? LumiOrange : LumiGreen) << i;
    }
}

// Segments are 5 high and step by 4: segment 0 is at 156 and segment 39 at 0.
TEST_F(LevelMeterTest, FormsMeterHas40SegmentsOfFifteenByFive) {
    ASSERT_EQ(Meter->LumiCount(), 40);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(Meter->Lumi(i)->BoundsRect(), vcl::Bounds(1, 156 - 4 * i, 15, 5)) << i;
        EXPECT_EQ(Meter->Lumi(i)->ColorOn(), i == 39 ? LumiRed : i >= 27 ? LumiOrange : LumiGreen);
    }
}

TEST_F(LevelMeterTest, RawPeaksLightTheBarFromTheBottom) {
    struct Case {
        int Raw;
        std::set<int> Lit;
    } cases[] = {
        {32767, Range(0, 39)},
        {16422, Range(0, 31)},
        {3276, Range(0, 15)},
        {327, Range(0, 3)},
        {56, Range(0, 1)},
        {55, {}},
        {32, {}},
        {0, {}},
        {-100, {}},
        {32876, {}},
    };
    // Each case gets a fresh meter, so no lit segment or hold carries over. Level reports the raw
    // value even when nothing lights, as with negatives and 32876.
    for (const Case& c : cases) {
        TLevelMeter* meter = FormsMeter(Form.get());
        meter->SetLevel(c.Raw);
        EXPECT_EQ(LitSegments(*meter), c.Lit) << c.Raw;
        EXPECT_EQ(meter->Level(), c.Raw);
        for (int i : c.Lit)
            EXPECT_EQ(meter->Lumi(i)->BrushColor(), meter->Lumi(i)->ColorOn()) << c.Raw;
        delete meter;
    }
}

TEST_F(LevelMeterTest, OverRangeAndLowerLevelsLeaveTheBarAlone) {
    Meter->SetLevel(3276);
    const int barLevel = Meter->TBarGraph::Level();
    Host.Invalidated.clear();
    // None of these writes switches a segment. Lower values still reach the bar's level but leave
    // the lit segments for the decay to darken.
    for (int raw : {32876, 40000, 2147483647, 327, 0}) {
        Meter->SetLevel(raw);
        EXPECT_EQ(Meter->Level(), raw);
        EXPECT_EQ(LitSegments(*Meter), Range(0, 15)) << raw;
    }
    EXPECT_EQ(Meter->TBarGraph::Level(), 0); // the last accepted: 0 passes on unchanged
    EXPECT_EQ(barLevel, 196);
    EXPECT_TRUE(Host.Invalidated.empty());
}

TEST_F(LevelMeterTest, DecayHoldsThePeakSegmentForItsHoldTime) {
    Meter->SetLevel(3276); // segments 0 .. 15
    EXPECT_EQ(Meter->PeakLumi(), 15);
    EXPECT_EQ(Meter->HoldTicks(), 75);
    vcl::TMessage decay{WM_METER_DECAY, 0, 0, 0};
    // Step 1 leaves the peak lit and darkens the one below; step 2 pauses; then one a step.
    std::vector<std::set<int>> expected;
    // The peak is 15 and the hold is 75 steps. Step 1 darkens 14 and step 2 darkens nothing. Each
    // step s from 3 to 15 leaves 0 .. 15 - s, so after step 15 only segment 0 and the peak remain.
    expected.push_back(Range(0, 13));
    expected.push_back(Range(0, 13));
    for (int s = 3; s <= 15; ++s)
        expected.push_back(Range(0, 15 - s));
    for (std::size_t s = 0; s < expected.size(); ++s) {
        Meter->DecayStep(decay);
        std::set<int> lit = expected[s];
        lit.insert(15);
        ASSERT_EQ(LitSegments(*Meter), lit) << "step " << s + 1;
    }
    // Steps 16 .. 74: segment 0 goes dark at step 16, and then the held peak alone stays lit.
    for (int s = 16; s < 75; ++s)
        Meter->DecayStep(decay);
    EXPECT_EQ(LitSegments(*Meter), std::set<int>{15});
    Meter->DecayStep(decay); // step 75
    EXPECT_EQ(LitSegments(*Meter), std::set<int>{});
    EXPECT_EQ(Meter->PeakLumi(), 0);
    EXPECT_EQ(decay.Result, 1);
}

TEST_F(LevelMeterTest, WritesAtOrAboveThePeakReArmTheHold) {
    vcl::TMessage decay{WM_METER_DECAY, 0, 0, 0};
    Meter->SetLevel(3276);
    for (int s = 0; s < 10; ++s)
        Meter->DecayStep(decay);
    Meter->SetLevel(327); // below the peak: the hold keeps counting
    // 75 less the 10 steps already taken.
    EXPECT_EQ(Meter->HoldTicks(), 65);
    Meter->SetLevel(3276);
    // A write that reaches the peak segment re-arms the full 75 steps.
    EXPECT_EQ(Meter->HoldTicks(), 75);
    Meter->SetLevel(16422);
    EXPECT_EQ(Meter->PeakLumi(), 31);
    EXPECT_EQ(LitSegments(*Meter), Range(0, 31));
}

// Each switched segment repaints its own rectangle, and only switched segments repaint.
TEST_F(LevelMeterTest, OnlySwitchedSegmentsInvalidateTheirOwnRectangles) {
    Meter->SetLevel(327); // 0 .. 3
    Host.Invalidated.clear();
    Meter->SetLevel(3276); // 4 .. 15 switch on; 3 is lit already
    std::vector<vcl::TRect> expected;
    for (int i = 4; i <= 15; ++i)
        expected.push_back(Meter->Lumi(i)->FormRect());
    EXPECT_EQ(Host.Invalidated, expected);

    vcl::TMessage decay{WM_METER_DECAY, 0, 0, 0};
    Host.Invalidated.clear();
    Meter->DecayStep(decay); // 14 goes dark, the peak stays
    EXPECT_EQ(Host.Invalidated, std::vector<vcl::TRect>{Meter->Lumi(14)->FormRect()});
    Host.Invalidated.clear();
    Meter->DecayStep(decay); // the pause: nothing changes
    EXPECT_TRUE(Host.Invalidated.empty());
}

TEST_F(LevelMeterTest, DecayMessagesOfOtherTimersCountOnlyWithoutTheOwnTimer) {
    TLevelMeter loose(nullptr); // no form: the own timer cannot start
    loose.SetTimerEnable(true);
    EXPECT_EQ(loose.TimerId(), 0u);
    struct Case {
        bool Enable;
        win::WPARAM WParam;
        win::LRESULT Result;
    } cases[] = {{false, 5, 1}, {false, 0, 1}, {true, 5, 0}, {true, 0x10000, 1}};
    // The cases run in order on one meter. With the timer disabled, every message gets Result 1.
    // With it enabled but no timer id, WParam 5 is left at Result 0 and 0x10000 gets Result 1.
    for (const Case& c : cases) {
        loose.SetTimerEnable(c.Enable);
        vcl::TMessage decay{WM_METER_DECAY, c.WParam, 0, 0};
        loose.DecayStep(decay);
        EXPECT_EQ(decay.Result, c.Result) << c.Enable << " " << c.WParam;
    }
}

TEST_F(LevelMeterTest, OwnTimerDecaysTheMeterOnItsPeriod) {
    win::UseVirtualClock();
    Meter->SetLevel(32767);
    Meter->SetTimerEnable(true);
    ASSERT_NE(Meter->TimerId(), 0u);
    // Five ticks of 40 ms: 38 goes dark, then a pause, then 37, 36 and 35, leaving 34 as the top.
    win::AdvanceVirtualClock(40 * 5);
    EXPECT_EQ(Meter->TopLumi(), 34);
    Meter->SetTimerInterval(20); // restarts at the new period
    win::AdvanceVirtualClock(40);
    // Two ticks at the new 20 ms period darken 34 and 33.
    EXPECT_EQ(Meter->TopLumi(), 32);
    Meter->SetTimerEnable(false);
    EXPECT_EQ(Meter->TimerId(), 0u);
    EXPECT_EQ(win::MsUntilNextTimer(), -1);
    win::AdvanceVirtualClock(200);
    EXPECT_EQ(Meter->TopLumi(), 32);

    Meter->SetTimerEnable(true); // freeing the meter stops its timer, on a form or not
    Meter->SetParent(nullptr);
    delete Meter;
    EXPECT_EQ(win::MsUntilNextTimer(), -1);
    win::UseRealClock();
}

TEST_F(LevelMeterTest, ResizeMovesSegmentsWithinTheBandAndRebuildsOutsideIt) {
    TLumi* first = Meter->Lumi(0);
    Meter->SetHeight(165); // 40 segments still fit: they move
    EXPECT_EQ(Meter->Lumi(0), first);
    // 40 segments fit heights 162 .. 165, so each segment moves down by the 2 added pixels: 156
    // becomes 158 and 0 becomes 2.
    EXPECT_EQ(Meter->Lumi(0)->Top(), 158);
    EXPECT_EQ(Meter->Lumi(39)->Top(), 2);
    Meter->SetBounds(Meter->Left(), Meter->Top(), 22, 166); // 41 fit: rebuilt
    // The 41 new segments are 19 wide and keep one red and twelve orange: 40 is red, 28 .. 39
    // orange and 27 green.
    EXPECT_EQ(Meter->LumiCount(), 41);
    EXPECT_EQ(Meter->Lumi(0)->Width(), 19);
    EXPECT_EQ(Meter->Lumi(40)->ColorOn(), LumiRed);
    EXPECT_EQ(Meter->Lumi(28)->ColorOn(), LumiOrange);
    EXPECT_EQ(Meter->Lumi(27)->ColorOn(), LumiGreen);
}

// The program never rebuilds a lit meter; when it happens, the bar starts again dark, with
// every index inside the new segment count.
TEST_F(LevelMeterTest, RebuildingALitMeterKeepsIndicesValid) {
    Meter->SetLevel(32767);
    Meter->SetHeight(40); // 10 segments
    ASSERT_EQ(Meter->LumiCount(), 10);
    // Rebuilding to 10 segments leaves the bar dark with top and peak at 0, and a later full-scale
    // write lights all ten.
    EXPECT_EQ(Meter->TopLumi(), 0);
    EXPECT_EQ(Meter->PeakLumi(), 0);
    EXPECT_EQ(LitSegments(*Meter), std::set<int>{});
    vcl::TMessage decay{WM_METER_DECAY, 0, 0, 0};
    Meter->DecayStep(decay);
    Meter->SetLevel(32767);
    EXPECT_EQ(LitSegments(*Meter), Range(0, 9));

    Meter->Set_On(true); // a rebuild of a bar that is on lights it again
    Meter->SetHeight(60);
    EXPECT_EQ(LitSegments(*Meter), Range(0, 14));
    Meter->DestroyLumis(); // segments gone until the next CreateLumis
    EXPECT_EQ(Meter->ControlCount(), 0);
    // SetLevel, DecayStep and a segment height of 1 run here with no segment to switch.
    Meter->SetLevel(32767);
    Meter->DecayStep(decay);
    Meter->SetLumiHeight(1); // no room for any segment
    EXPECT_EQ(Meter->LumiCount(), 0);
    Meter->SetLevel(32767);
    Meter->DecayStep(decay);
}

TEST_F(LevelMeterTest, SegmentKeepsItsColourUntilItsNextSwitch) {
    TLumi* lumi = Meter->Lumi(0);
    // Changing ColorOn of a lit segment leaves its brush as it was; the new colour shows at the
    // segment's next switch on.
    lumi->Set_On(true);
    lumi->SetColorOn(vcl::clYellow);
    EXPECT_EQ(lumi->BrushColor(), LumiGreen);
    lumi->Set_On(false);
    lumi->Set_On(true);
    EXPECT_EQ(lumi->BrushColor(), vcl::clYellow);
}

} // namespace
} // namespace controls
