// Page control with tab sheets, track bar and progress bar.
#pragma once

#include "WinControl.h"

#include <algorithm>
#include <vector>

namespace vcl {

class TPageControl;

// One page of a page control; its children show while it is the active page.
class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* AOwner);
    ~TTabSheet() override;
    static const TMetaClass& Meta();
    const TMetaClass& ClassType() const override { return Meta(); }

    TPageControl* PageControl() const { return FPageControl; }
    // Puts the sheet into a page control (its pages and its children).
    void SetPageControl(TPageControl* value);
    int PageIndex() const;
    bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool value);
    void SetParent(TWinControl* value) override;
    void SetCaption(const std::string& value) override;
    void Paint(paint::TCanvas& Canvas) override;

private:
    friend class TPageControl;
    TPageControl* FPageControl = nullptr;
    bool FTabVisible = true;
};

class TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent* AOwner);
    ~TPageControl() override;
    static const TMetaClass& Meta();
    const TMetaClass& ClassType() const override { return Meta(); }
    bool FocusOnClick() const override { return true; }

    int PageCount() const { return static_cast<int>(FPages.size()); }
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const { return FActivePage; }
    // From code: shows the page, runs no OnChange.
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    // -1 shows no page; another index outside the pages is an EListError.
    void SetActivePageIndex(int index);
    // The user picks a page by its tab: OnChanging may refuse, then OnChange runs.
    bool SelectPage(int index);
    // Height of the tab row above the pages.
    static constexpr int TabHeight = 20;
    // A fixed width of every tab; 0 sizes each tab to its caption.
    int TabWidth() const { return FTabWidth; }
    void SetTabWidth(int value) { SetLook(FTabWidth, std::max(0, value)); }
    // Hot tracking: the caption of the tab under the mouse is drawn in the hot-track colour.
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool value) { SetLook(FHotTrack, value); }
    // The tab under the mouse (-1: none), tracked while HotTrack is on.
    int HotTab() const { return FHotTab; }

    // The tab (in client coordinates) of a page, for hit tests and drawing.
    TRect TabRect(int index) const;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseLeave() override;
    void Paint(paint::TCanvas& Canvas) override;

    TNotifyEvent OnChange;
    std::function<void(TObject* Sender, bool& AllowChange)> OnChanging;

protected:
    void Loaded() override;
    TRect AlignArea() const override;

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    void ActivePageNamed(const std::string& name);

    std::vector<TTabSheet*> FPages;
    TTabSheet* FActivePage = nullptr;
    std::string FActivePageName; // from a form file, resolved in Loaded
    int FActivePageIndex = -1;
    int FTabWidth = 0;
    bool FHotTrack = false;
    int FHotTab = -1;
};

enum class TTrackBarOrientation { trHorizontal, trVertical };
enum class TTickMark { tmBottomRight, tmTopLeft, tmBoth };
enum class TTickStyle { tsNone, tsAuto, tsManual };

// A slider with a range. Position always lies within Min..Max (values outside are clamped);
// a change of Position, from code or the user, runs OnChange.
class TTrackBar : public TWinControl {
public:
    explicit TTrackBar(TComponent* AOwner);
    static const TMetaClass& Meta();
    const TMetaClass& ClassType() const override { return Meta(); }
    bool FocusOnClick() const override { return true; }

    int Min() const { return FMin; }
    void SetMin(int value);
    int Max() const { return FMax; }
    void SetMax(int value);
    int Position() const { return FPosition; }
    void SetPosition(int value);
    int PageSize() const { return FPageSize; }
    void SetPageSize(int value) { FPageSize = value; }
    int LineSize() const { return FLineSize; }
    void SetLineSize(int value) { FLineSize = value; }
    int Frequency() const { return FFrequency; }
    void SetFrequency(int value);
    TTrackBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TTrackBarOrientation value);
    TTickMark TickMarks() const { return FTickMarks; }
    void SetTickMarks(TTickMark value);
    TTickStyle TickStyle() const { return FTickStyle; }
    void SetTickStyle(TTickStyle value);

    // The channel the thumb runs in and the thumb's rectangle (client coordinates).
    TRect ChannelRect() const;
    TRect ThumbRect() const;
    // Mouse: a press on the thumb drags it; elsewhere in the channel it pages towards the point.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(win::WORD& Key, TShiftState Shift) override;
    void Paint(paint::TCanvas& Canvas) override;

    TNotifyEvent OnChange;

protected:
    // Runs OnChange.
    virtual void Change();
    void Loaded() override;

private:
    int PositionAt(int x, int y) const;

    int FMin = 0;
    int FMax = 10;
    int FPosition = 0;
    int FPageSize = 2;
    int FLineSize = 1;
    int FFrequency = 1;
    TTrackBarOrientation FOrientation = TTrackBarOrientation::trHorizontal;
    TTickMark FTickMarks = TTickMark::tmBottomRight;
    TTickStyle FTickStyle = TTickStyle::tsAuto;
    bool FDragging = false;
};

// A bar showing progress between Min and Max.
class TProgressBar : public TWinControl {
public:
    explicit TProgressBar(TComponent* AOwner);
    static const TMetaClass& Meta();
    const TMetaClass& ClassType() const override { return Meta(); }

    int Min() const { return FMin; }
    void SetMin(int value);
    int Max() const { return FMax; }
    void SetMax(int value);
    int Position() const { return FPosition; }
    // Clamped to Min..Max.
    void SetPosition(int value);
    int Step() const { return FStep; }
    void SetStep(int value) { FStep = value; }
    void StepIt() { SetPosition(FPosition + FStep); }
    void StepBy(int delta) { SetPosition(FPosition + delta); }
    void Paint(paint::TCanvas& Canvas) override;

protected:
    void Loaded() override;

private:
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FStep = 10;
};

} // namespace vcl
