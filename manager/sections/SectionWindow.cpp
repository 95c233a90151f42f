/*
 * Base form of the section windows. At creation it opens one control handle per channel of every
 * card, fits the designed first column, copies it once for each further card and allocates the
 * shared buffers. Each show reads the driver state and restores the saved form state. Metering
 * runs on two multimedia timers whose callbacks post WM_METER_DECAY and WM_METER_READ, so meters
 * decay and peaks are read on the window's thread. Sections hide and show by moving the panels
 * below them and changing DesignHeight, which WM_GETMINMAXINFO uses to fix the window's height.
 */
#include "SectionWindow.h"

#include "FormState.h"
#include "Globals.h"
#include "SectionMessages.h"
#include "WindowMenu.h"
#include "about.h"

#include "driverlink/AbortException.h"
#include "driverlink/CardDiscovery.h"
#include "driverlink/ControlHandles.h"
#include "driverlink/DriverMessages.h"
#include "language/FormTexts.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/messages.h"
#include "platform/win/timers.h"

#include <algorithm>

namespace {

using namespace driverlink;

// The metering messages of a window's direction.
struct TMeterMessages {
    win::UINT Start;
    win::UINT Stop;
    win::UINT GetPeaks;
};

// Output windows talk to the driver with the OUTMSG messages and input windows with the INMSG
// messages.
TMeterMessages MeterMessages(bool output) {
    if (output)
        return {OUTMSG_METER_START, OUTMSG_METER_STOP, OUTMSG_GET_PEAKS};
    return {INMSG_METER_START, INMSG_METER_STOP, INMSG_GET_PEAKS};
}

// The timer callbacks run on the timer's thread: they only post to the window.
void DecayTimerCallback(win::UINT id, win::UINT, win::DWORD_PTR user, win::DWORD_PTR,
                        win::DWORD_PTR) {
    win::PostMessageA(reinterpret_cast<win::HWND>(user), WM_METER_DECAY, id, 0);
}

void ReadTimerCallback(win::UINT id, win::UINT, win::DWORD_PTR user, win::DWORD_PTR,
                       win::DWORD_PTR) {
    win::PostMessageA(reinterpret_cast<win::HWND>(user), WM_METER_READ, id, 0);
}

int CardCount() {
    return Cards().CardCount;
}

} // namespace

const vcl::TMetaClass& TSectionWindow::Meta() {
    static const vcl::TMetaClass meta = vcl::TMetaClass("TSectionWindow", &vcl::TForm::Meta())
                                            .Handler("FormCreate", &TSectionWindow::FormCreate)
                                            .Handler("FormShow", &TSectionWindow::FormShow)
                                            .Handler("FormClose", &TSectionWindow::FormClose)
                                            .Handler("FormDestroy", &TSectionWindow::FormDestroy);
    return meta;
}

TSectionWindow::TSectionWindow(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {}

// The timers never outlive the window, however it goes (FormDestroy kills them as well).
TSectionWindow::~TSectionWindow() {
    KillTimers();
}

// --- creation ---------------------------------------------------------------------------------

void TSectionWindow::FormCreate(vcl::TObject* /*Sender*/) {
    // Before the first column is copied: the copies take over what it shows.
    language::LocalizeForm(*this);
    SetIcon(MixerIcon);
    // Without a card there is nothing to open or show; the window stays not Ready.
    if (CardCount() == 0)
        vcl::Abort();
    const TSectionClassInfo& info = SectionClass();
    // Handles are counted per channel. A two-channel window with two cards holds four, and card
    // c's pair sits at 2c and 2c+1. Metering and the settings address the cards that way.
    const int channels = info.LastChannel - info.FirstChannel + 1;
    ControlHandles.assign(static_cast<std::size_t>(channels * CardCount()), nullptr);
    // A failed open raises the silent abort: creation ends here and the window stays not Ready.
    try {
        OpenControlHandles(Handle(), info.DeviceKind, info.Output, ControlHandles, 0,
                           CardCount() - 1, info.FirstChannel, info.LastChannel);
    } catch (const driverlink::EAbort&) {
        vcl::Abort();
    }
    PrepareColumns();
    DesignHeight = info.DesignHeight;
    // A window designed shorter (the analog input window) takes its design height; the ADAT
    // input window, designed one pixel taller than its limits, keeps its own.
    if (Height() < DesignHeight)
        SetHeight(DesignHeight);
    // The header is hidden before any column is copied, so the copies are made from the already
    // moved sections.
    if (CardCount() == 1 && HeaderPanel())
        ApplyOneCardRule();
    // CloneCard tells ReplicateColumn and the clone handlers which card the copy belongs to. Card
    // 0 is the designed column.
    for (CloneCard = 1; CloneCard < CardCount(); ++CloneCard)
        ReplicateColumn();
    AfterReplication();
    CollectMeters();
    // Once metering starts, meters decay every 40 ms and peaks are read every 100 ms.
    DecayPeriod = 40;
    ReadPeriod = 100;
    // A failed allocation leaves the window not Ready. FormShow then reads nothing, and
    // WM_GETMINMAXINFO sets no limits.
    Ready = AllocBuffers();
    if (OwnerWindow()) {
        const auto activeChanged = [this](vcl::TObject* /*Sender*/) {
            win::SendMessageA(OwnerWindow(), WM_SECTION_ACTIVE_CHANGED, 0,
                              reinterpret_cast<win::LPARAM>(static_cast<vcl::TForm*>(this)));
        };
        // Activation and deactivation send the same message, with the window itself in lParam.
        OnActivate = activeChanged;
        OnDeactivate = activeChanged;
    }
}

win::HWND TSectionWindow::OwnerWindow() const {
    auto* owner = dynamic_cast<vcl::TForm*>(Owner());
    return owner ? owner->Handle() : nullptr;
}

// With one card the header is not shown; the window is shorter by it.
void TSectionWindow::ApplyOneCardRule() {
    vcl::TPanel* header = HeaderPanel();
    // The height is taken before the header hides. Every freely placed section moves up by it,
    // while aligned ones follow their alignment.
    const int height = header->Height();
    header->SetVisible(false);
    vcl::TWinControl* sections = header->Parent();
    for (int i = 0; i < sections->ControlCount(); ++i) {
        vcl::TControl* section = sections->Controls(i);
        if (section->Align() == vcl::TAlign::alNone)
            section->SetTop(section->Top() - height);
    }
    GroupPanel()->SetHeight(GroupPanel()->Height() - height);
    ResizeDesign(-height);
}

void TSectionWindow::CollectMeters() {
    Meters.clear();
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* meter = dynamic_cast<controls::TLevelMeter*>(Components(i)))
            Meters.push_back(meter);
}

bool TSectionWindow::AllocBuffers() {
    // Both allocations run even when the first fails, so FormDestroy frees whichever of them
    // succeeded.
    PeakBuffer = AllocShared16(PeakPairSize, true);
    const bool windowBuffers = AllocWindowBuffers();
    return PeakBuffer.Address16 != 0 && windowBuffers;
}

void TSectionWindow::ReplicateSection(vcl::TWinControl* panel, const TCloneEvent& OnClone,
                                      bool widen) {
    const int column = SectionClass().ColumnWidth;
    if (widen)
        panel->SetWidth(panel->Width() + column);
    // Copies land CloneCard column widths to the right of the originals, at the same height. With
    // a 134-pixel column, CloneCard 1 puts them 134 pixels right.
    CloneComponents(panel, panel, CloneCard * column, 0, OnClone);
}

void TSectionWindow::NumberCardCaption(vcl::TControl*& copy) {
    if (!dynamic_cast<vcl::TLabel*>(copy))
        return;
    // The caption loses its last character and takes the card's number. With CloneCard 1, a
    // caption "X1" becomes "X2".
    std::string caption = copy->Caption();
    if (!caption.empty())
        caption.pop_back();
    copy->SetCaption(caption + std::to_string(CloneCard + 1));
}

// --- show, close, destruction -----------------------------------------------------------------

void TSectionWindow::FormShow(vcl::TObject* /*Sender*/) {
    if (!Ready)
        return;
    // A failed read clears Ready, so later shows skip the window too.
    if (!ReadDriverState()) {
        Ready = false;
        return;
    }
    LoadFormState(this, FormStateFile, "", true, -1);
    FStateLoaded = true;
    ReadWindowState();
    // Metering starts only when the saved state left the meter section visible.
    if (MeterSection()->Visible())
        StartMetering();
    // A check panel hidden by the saved state is made visible again, so the toggle runs its hiding
    // branch. That branch shrinks DesignHeight by the panel and lets the group panel fill the
    // client area.
    if (!CheckPanel()->Visible()) {
        CheckPanel()->SetVisible(true);
        ToggleCheckPanel();
    }
    SystemMenu = AppendWindowMenuItems(CheckPanel(), AboutBox);
}

// Only a window whose section was restored saves it: one that was never shown would write its
// design values over the user's place and sections. A refused write does not keep it open.
void TSectionWindow::FormClose(vcl::TObject* /*Sender*/, vcl::TCloseAction& /*Action*/) {
    if (FStateLoaded)
        SaveFormStateOnClose(this, FormStateFile, "", true, -1);
    // Metering and its timers stop at every close. The owner hears of the close through a posted
    // message.
    StopMetering();
    if (win::HWND owner = OwnerWindow())
        win::PostMessageA(owner, WM_SECTION_CLOSED, 0,
                          reinterpret_cast<win::LPARAM>(static_cast<vcl::TForm*>(this)));
}

void TSectionWindow::FormDestroy(vcl::TObject* /*Sender*/) {
    // Timers are killed before the handles close and the buffers are freed, so no new callback
    // posts for them.
    KillTimers();
    CloseControlHandles(SectionClass().Output, ControlHandles);
    FreeShared16(PeakBuffer);
    FreeWindowBuffers();
}

// --- metering ---------------------------------------------------------------------------------

win::MMRESULT TSectionWindow::SendToDriver(win::HANDLE handle, win::UINT msg,
                                           win::DWORD dw1) const {
    return SectionClass().Output ? SendOutMessage(handle, msg, dw1)
                                 : SendInMessage(handle, msg, dw1);
}

// A refused start leaves metering off; the pairs already started are not stopped.
void TSectionWindow::StartMetering() {
    if (Metering)
        return;
    const win::UINT start = MeterMessages(SectionClass().Output).Start;
    // One start message per pair of handles, sent on the first handle of each pair.
    for (std::size_t i = 0; i < ControlHandles.size(); i += 2)
        if (SendToDriver(ControlHandles[i], start, 0) != 0)
            return;
    Metering = true;
    StartDecayTimer();
    StartReadTimer();
}

void TSectionWindow::StopMetering() {
    if (!Metering)
        return;
    const win::UINT stop = MeterMessages(SectionClass().Output).Stop;
    for (std::size_t i = 0; i < ControlHandles.size(); i += 2)
        SendToDriver(ControlHandles[i], stop, 0);
    KillTimers();
    Metering = false;
}

void TSectionWindow::StartDecayTimer() {
    // A running timer is kept, and a repeated start creates no second one. A failed timeSetEvent
    // returns 0, so the next start tries again.
    if (DecayTimerId == 0)
        DecayTimerId =
            win::timeSetEvent(DecayPeriod, DecayPeriod, &DecayTimerCallback,
                              reinterpret_cast<win::DWORD_PTR>(Handle()), win::TIME_PERIODIC);
}

void TSectionWindow::StartReadTimer() {
    if (ReadTimerId == 0)
        ReadTimerId =
            win::timeSetEvent(ReadPeriod, ReadPeriod, &ReadTimerCallback,
                              reinterpret_cast<win::DWORD_PTR>(Handle()), win::TIME_PERIODIC);
}

void TSectionWindow::KillDecayTimer() {
    if (DecayTimerId != 0)
        win::timeKillEvent(DecayTimerId);
    // The id is cleared either way, so a later start always makes a new timer.
    DecayTimerId = 0;
}

void TSectionWindow::KillReadTimer() {
    if (ReadTimerId != 0)
        win::timeKillEvent(ReadTimerId);
    ReadTimerId = 0;
}

void TSectionWindow::KillTimers() {
    KillDecayTimer();
    KillReadTimer();
}

// A read already queued when metering stopped is still handled: it reads the driver once more.
void TSectionWindow::ReadPeaks(vcl::TMessage& Message) {
    const win::UINT getPeaks = MeterMessages(SectionClass().Output).GetPeaks;
    // Each handle pair feeds the meters of the same indexes, so handles 2 and 3 fill meters 2 and
    // 3. The loop ends when either list runs out, and one peak message on the pair's first handle
    // fills both meters.
    for (std::size_t i = 0; i + 1 < ControlHandles.size() && i + 1 < Meters.size(); i += 2) {
        SendToDriver(ControlHandles[i], getPeaks, PeakBuffer.Address16);
        const PeakPair peaks = PeakPair::Read(PeakBuffer.Bytes());
        Meters[i]->SetLevel(peaks.First);
        Meters[i + 1]->SetLevel(peaks.Second);
    }
    Message.Result = 1;
}

// The meters' own timers never run, so every message counts.
void TSectionWindow::DecayMeters(vcl::TMessage& Message) {
    for (controls::TLevelMeter* meter : Meters)
        meter->DecayStep(Message);
    Message.Result = 1;
}

// --- check panel, sections and size -----------------------------------------------------------

void TSectionWindow::ResizeDesign(int delta) {
    // DesignHeight first: the new height must lie within the limits it sets.
    DesignHeight += delta;
    SetHeight(Height() + delta);
}

void TSectionWindow::ToggleCheckPanel() {
    vcl::TPanel* checks = CheckPanel();
    vcl::TPanel* group = GroupPanel();
    // Hiding shrinks the design by the check panel's height and lets a visible group panel fill
    // the client area. Showing top-aligns the group first, grows the design, then lets the checks
    // fill the rest.
    if (checks->Visible()) {
        checks->SetVisible(false);
        ResizeDesign(-checks->Height());
        checks->SetAlign(vcl::TAlign::alNone);
        if (group->Visible())
            group->SetAlign(vcl::TAlign::alClient);
    } else {
        group->SetAlign(vcl::TAlign::alTop);
        ResizeDesign(checks->Height());
        checks->SetAlign(vcl::TAlign::alClient);
        checks->SetVisible(true);
    }
    // The window menu item of the check panel follows its new visibility.
    UpdateWindowMenuItem(checks);
}

void TSectionWindow::UpdateMenuItemOf(vcl::TObject* Sender) {
    UpdateWindowMenuItem(dynamic_cast<vcl::TControl*>(Sender));
}

void TSectionWindow::MoveSectionsAfter(vcl::TControl* section, int dy) {
    vcl::TWinControl* parent = section->Parent();
    // Only controls after the section in the parent's order move, and aligned controls are left to
    // their alignment.
    for (int i = parent->IndexOfControl(section) + 1; i < parent->ControlCount(); ++i) {
        vcl::TControl* below = parent->Controls(i);
        if (below->Align() == vcl::TAlign::alNone)
            below->SetTop(below->Top() + dy);
    }
}

bool TSectionWindow::AnySectionVisible() const {
    const vcl::TWinControl* sections = HeaderPanel()->Parent();
    for (int i = 0; i < sections->ControlCount(); ++i) {
        const vcl::TControl* section = sections->Controls(i);
        // The header does not count as a section.
        if (section != HeaderPanel() && section->Visible())
            return true;
    }
    return false;
}

void TSectionWindow::HideSection(vcl::TControl* section, int height) {
    if (!section->Visible())
        return;
    section->SetVisible(false);
    MoveSectionsAfter(section, -height);
    GroupPanel()->SetHeight(GroupPanel()->Height() - height);
    ResizeDesign(-height);
    // When the last section goes, the group panel hides too and the window shrinks by the group's
    // height.
    if (!AnySectionVisible())
        HideGroupPanel();
}

void TSectionWindow::ShowSection(vcl::TControl* section, int height) {
    if (section->Visible())
        return;
    // The group panel comes back first when every section had been hidden.
    if (!GroupPanel()->Visible())
        ShowGroupPanel();
    section->SetVisible(true);
    MoveSectionsAfter(section, height);
    GroupPanel()->SetHeight(GroupPanel()->Height() + height);
    ResizeDesign(height);
}

void TSectionWindow::ShowMeterSection(bool show, vcl::TControl* meters, vcl::TControl* line) {
    if (show) {
        ShowSection(meters, meters->Height());
        line->SetVisible(true);
        StartMetering();
    } else {
        StopMetering();
        HideSection(meters, meters->Height());
        line->SetVisible(false);
    }
}

void TSectionWindow::HideGroupPanel() {
    vcl::TPanel* group = GroupPanel();
    group->SetVisible(false);
    // The panel stays top-aligned while hidden. ShowGroupPanel client-aligns it again only when
    // the check panel is hidden.
    group->SetAlign(vcl::TAlign::alTop);
    ResizeDesign(-group->Height());
}

void TSectionWindow::ShowGroupPanel() {
    vcl::TPanel* group = GroupPanel();
    group->SetVisible(true);
    ResizeDesign(group->Height());
    // With the check panel hidden, the group panel takes the whole client area.
    if (!CheckPanel()->Visible())
        group->SetAlign(vcl::TAlign::alClient);
}

// --- messages ---------------------------------------------------------------------------------

void TSectionWindow::WndProc(vcl::TMessage& Message) {
    // The two metering messages come from the timer callbacks, while the system and size messages
    // get their own handling.
    switch (Message.Msg) {
    case WM_METER_DECAY:
        DecayMeters(Message);
        break;
    case WM_METER_READ:
        ReadPeaks(Message);
        break;
    case win::WM_SYSCOMMAND:
        WMSysCommand(Message);
        break;
    case win::WM_GETMINMAXINFO:
        WMGetMinMaxInfo(Message);
        break;
    default:
        vcl::TForm::WndProc(Message);
    }
}

// After the platform's own handling: a section box's item toggles the box (whose click handler
// renews the item), the check panel's item toggles the panel, the about item shows the about box.
void TSectionWindow::WMSysCommand(vcl::TMessage& Message) {
    vcl::TForm::WndProc(Message);
    vcl::TComponent* target = WindowMenuObject(static_cast<win::UINT>(Message.WParam));
    if (!target)
        return;
    if (target == CheckPanel()) {
        ToggleCheckPanel();
    } else if (AboutBox && target == AboutBox) {
        AboutBox->ShowModal();
    } else if (auto* box = dynamic_cast<vcl::TCheckBox*>(target);
               box && box->Parent() == CheckPanel()) {
        box->SetChecked(!box->Checked());
    }
}

int TSectionWindow::WidestWidth() const {
    const TSectionClassInfo& info = SectionClass();
    // For example, the digital input window with two cards gives max(134 × 2 + 20, 155) = 288.
    // With one card it gives max(154, 155) = 155.
    return std::max(info.WidestPerCard * CardCount() + info.WidestExtra, info.Narrowest);
}

// Only the width can change, between one column and all columns.
void TSectionWindow::WMGetMinMaxInfo(vcl::TMessage& Message) {
    // Until the window is Ready, the platform's own limits stand.
    if (Ready) {
        auto* info = reinterpret_cast<vcl::TMinMaxInfo*>(Message.LParam);
        const int widest = WidestWidth();
        // When maximized, the window is as wide as all columns, sits at the top-left corner and
        // keeps its design height.
        info->ptMaxSize = {widest, DesignHeight};
        info->ptMaxPosition = {0, 0};
        // The minimum and maximum track heights are both DesignHeight, so dragging can change only
        // the width.
        info->ptMinTrackSize = {SectionClass().Narrowest, DesignHeight};
        info->ptMaxTrackSize = {widest, DesignHeight};
    }
    Message.Result = 0;
}
