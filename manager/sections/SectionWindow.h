// The framework every section window shares: the per-window block of control handles, meters,
// shared buffers and timers; creation, show, close and destruction; the metering cycle (a decay
// timer and a read timer whose callbacks only post messages); the check panel with its
// system-menu items; the rule by which sections are shown and hidden; and the size limits.
//
// A window derives from TSectionWindow, gives its class values (TSectionClassInfo) and its
// frame (group panel, header, check panel, meter section), replicates its columns and adds its
// own driver traffic through the hooks below.
#pragma once

#include "Clone.h"
#include "SectionWindows.h"

#include "controls/LevelMeter.h"
#include "driverlink/SharedBuffer16.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Form.h"

#include <vector>

// Posted by the read timer's callback (wParam: the timer id).
constexpr win::UINT WM_METER_READ = win::WM_USER + 101;
// Posted by the decay timer's callback; the meters' own decay message.
using controls::WM_METER_DECAY;

// What is the same for every window of one class.
struct TSectionClassInfo {
    int DesignHeight = 0; // the window's height before the one-card rule
    int ColumnWidth = 0;  // horizontal step from one card's column to the next
    int DeviceKind = 0;   // driverlink::DeviceKindAnalog, ...Digital or ...Adat
    bool Output = false;  // waveOut control handles (and OUTMSG_ metering) instead of waveIn
    int FirstChannel = 0; // the channels opened per card
    int LastChannel = 1;
    // Widest window = max(WidestPerCard * CardCount + WidestExtra, Narrowest).
    int WidestPerCard = 0;
    int WidestExtra = 0;
    int Narrowest = 0;
};

class TSectionWindow : public vcl::TForm {
public:
    explicit TSectionWindow(vcl::TComponent* AOwner);
    ~TSectionWindow() override;
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }

    // Creation opened every control handle and allocated the shared buffers; nothing of the
    // show logic and the size limits applies while false.
    bool Ready = false;
    // One handle per channel of every card, card after card; handles 2j and 2j + 1 belong to
    // one device.
    std::vector<win::HANDLE> ControlHandles;
    // Meters[i] shows the channel of ControlHandles[i].
    std::vector<controls::TLevelMeter*> Meters;
    // The two peaks of one device, reused for every read.
    driverlink::SharedBuffer16 PeakBuffer;
    // The driver was told to meter and the timers run.
    bool Metering = false;
    unsigned DecayTimerId = 0;
    unsigned ReadTimerId = 0;
    unsigned DecayPeriod = 0;
    unsigned ReadPeriod = 0;
    // The system menu after the section items were appended.
    win::HMENU SystemMenu = nullptr;
    // The only height the window may have.
    int DesignHeight = 0;
    // The card whose column is being replicated.
    int CloneCard = 0;

    // Form events, bound by name in each window's form file.
    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void FormDestroy(vcl::TObject* Sender);

    // Idempotent. The window whose meters show other devices than its own overrides them.
    virtual void StartMetering();
    virtual void StopMetering();
    // WM_METER_READ: every device's peaks to its two meters.
    virtual void ReadPeaks(vcl::TMessage& Message);
    // WM_METER_DECAY: one decay step of every meter.
    void DecayMeters(vcl::TMessage& Message);
    // Hides or shows the check panel with the height and alignment bookkeeping.
    void ToggleCheckPanel();

    void WndProc(vcl::TMessage& Message) override;

    // The widest and narrowest width the window may have with the installed cards.
    int WidestWidth() const;

protected:
    virtual const TSectionClassInfo& SectionClass() const = 0;
    // The window's frame: the group panel (aligned top) holding the scroll box, the card header
    // in it, the check panel below, and the section whose visibility decides metering. A window
    // without card header has no one-card layout and gives no header.
    virtual vcl::TPanel* GroupPanel() const = 0;
    virtual vcl::TPanel* HeaderPanel() const = 0;
    virtual vcl::TPanel* CheckPanel() const = 0;
    virtual vcl::TControl* MeterSection() const = 0;

    // --- creation hooks, in the order FormCreate runs them --------------------------------
    // Tags and counters the column callbacks use.
    virtual void PrepareColumns() {}
    // Replicates the first column for card CloneCard (1 .. CardCount - 1).
    virtual void ReplicateColumn() = 0;
    // Work on the replicated controls.
    virtual void AfterReplication() {}
    // Fills Meters; by default the window's meters in component order.
    virtual void CollectMeters();
    // The window's own fixed buffers; false when one has no usable pointer.
    virtual bool AllocWindowBuffers() { return true; }
    virtual void FreeWindowBuffers() {}

    // --- show hooks ----------------------------------------------------------------------
    // Reads the driver state per card before the ini section is restored; false when a
    // per-card block cannot be allocated (the window is then not Ready).
    virtual bool ReadDriverState() { return true; }
    // Reads what the window shows after the ini section was restored.
    virtual void ReadWindowState() {}

    // --- helpers for the windows ---------------------------------------------------------
    // Widens `panel` by a column (when `widen`) and replicates its first-column children into
    // it for card CloneCard.
    void ReplicateSection(vcl::TWinControl* panel, const TCloneEvent& OnClone, bool widen = true);
    // Column callback: a label's caption gets the card number of CloneCard instead of its last
    // character ("Karte #1" becomes "Karte #2").
    void NumberCardCaption(vcl::TControl*& copy);
    // Hides a section: the unaligned sections after it move up by `height`, the group panel,
    // DesignHeight and the window shrink by it; without any visible section the group panel
    // goes too.
    void HideSection(vcl::TControl* section, int height);
    // Shows a section (the group panel first when it is hidden); the reverse of HideSection.
    void ShowSection(vcl::TControl* section, int height);
    // The meters' section and the line that goes with it: metering stops before they hide and
    // starts after they show.
    void ShowMeterSection(bool show, vcl::TControl* meters, vcl::TControl* line);
    // The window and DesignHeight grow (or, negative, shrink) by `delta`.
    void ResizeDesign(int delta);
    // A section check box's click starts here: its system-menu item follows its state.
    static void UpdateMenuItemOf(vcl::TObject* Sender);

    // The metering timers: each is started unless it runs, and killed (id 0) where it runs.
    void StartDecayTimer();
    void StartReadTimer();
    void KillDecayTimer();
    void KillReadTimer();
    void KillTimers();

    // The window of the owner (the mixer control window), which the window tells of its close,
    // its activation and what its switches exclude (SectionMessages.h); nullptr without one.
    win::HWND OwnerWindow() const;

    // Sends a private message on a control handle of the window's direction.
    win::MMRESULT SendToDriver(win::HANDLE handle, win::UINT msg, win::DWORD dw1) const;

private:
    // The window's ini section was restored at its show, so its close may save it.
    bool FStateLoaded = false;

    void WMSysCommand(vcl::TMessage& Message);
    void WMGetMinMaxInfo(vcl::TMessage& Message);
    void ApplyOneCardRule();
    bool AllocBuffers();
    bool AnySectionVisible() const;
    void ShowGroupPanel();
    void HideGroupPanel();
    // Moves the unaligned siblings after `section` in child order by `dy`.
    static void MoveSectionsAfter(vcl::TControl* section, int dy);
};

// How the mixer control window makes and judges a window of class T: created with CreateForm
// (after `prepare`, when given), shown when its creation made it Ready. A window unit registers
// itself with
//   const TSectionWindowRegistrar registrar{TSectionKind::AnalogInput,
//                                           SectionWindowClass<TfrmAnalogInp>()};
template <class T> TSectionWindowClass SectionWindowClass(void (*prepare)() = nullptr) {
    return {
        [prepare](vcl::TComponent* owner) -> vcl::TForm* {
            if (prepare)
                prepare();
            return vcl::CreateForm<T>(owner);
        },
        [](const vcl::TForm& window) { return static_cast<const TSectionWindow&>(window).Ready; }};
}
