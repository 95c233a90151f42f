/*
 * Writes a form and its controls, depth first, as one text line each for the transcript. DumpForm
 * writes the form's line, and DumpChildren recurses into every windowed control, indenting each
 * level by two more spaces. State writes the fields of the classes it knows itself and falls back
 * to the describers registered through AddDumpState, which share one list for the whole process.
 */
#include "FormDump.h"

#include "Transcript.h"

#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrls.h"

#include <cstdio>
#include <utility>

namespace host {

namespace {

std::vector<TDumpState>& DumpStates() {
    // A function-local static, so the list exists before the first AddDumpState call at program
    // start, whatever order the static objects are initialised in.
    static std::vector<TDumpState> states;
    return states;
}

std::string Place(const vcl::TControl& control) {
    return std::to_string(control.Left()) + " " + std::to_string(control.Top()) + " " +
           std::to_string(control.Width()) + " " + std::to_string(control.Height());
}

// A colour as the form files write it: $00BBGGRR (system colours with the high byte $80).
std::string ColorText(vcl::TColor color) {
    char text[16];
    // %08X pads to eight hex digits: a value of 255 becomes $000000FF.
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(color));
    return text;
}

// The class-specific state a scenario may want to check.
std::string State(const vcl::TControl& control) {
    // The first matching class wins, so a control derived from one of these classes gets only that
    // class's state and never reaches the registered describers.
    if (auto* box = dynamic_cast<const vcl::TCheckBox*>(&control)) {
        return box->Checked() ? " checked" : "";
    }
    if (auto* radio = dynamic_cast<const vcl::TRadioButton*>(&control)) {
        return radio->Checked() ? " checked" : "";
    }
    if (auto* button = dynamic_cast<const vcl::TSpeedButton*>(&control)) {
        return button->Down() ? " down" : "";
    }
    if (auto* edit = dynamic_cast<const vcl::TEdit*>(&control)) {
        // A field coloured otherwise than a window marks an entry (an invalid one, say).
        const std::string color =
            edit->Color() == vcl::clWindow ? "" : " color=" + ColorText(edit->Color());
        return " text=" + Quoted(edit->Text()) + color;
    }
    if (auto* combo = dynamic_cast<const vcl::TComboBox*>(&control)) {
        return " item=" + std::to_string(combo->ItemIndex()) + " text=" + Quoted(combo->Text());
    }
    if (auto* pages = dynamic_cast<const vcl::TPageControl*>(&control)) {
        return " page=" + std::to_string(pages->ActivePageIndex());
    }
    if (auto* bar = dynamic_cast<const vcl::TTrackBar*>(&control)) {
        return " position=" + std::to_string(bar->Position());
    }
    if (auto* bar = dynamic_cast<const vcl::TProgressBar*>(&control)) {
        return " position=" + std::to_string(bar->Position());
    }
    // Every describer is asked, and their pieces are joined in registration order; those returning
    // "" add nothing.
    std::string state;
    for (const TDumpState& describe : DumpStates()) {
        state += describe(control);
    }
    return state;
}

void DumpChildren(const vcl::TWinControl& parent, const vcl::TForm& form, int depth,
                  std::vector<std::string>& lines) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        const vcl::TControl& control = *parent.Controls(i);
        std::string line(2 * depth, ' ');
        line += (control.Name().empty() ? std::string("-") : control.Name()) + " " +
                control.ClassName() + " " + Place(control);
        // Edits get no caption= part; State writes their text= instead.
        if (!dynamic_cast<const vcl::TEdit*>(&control)) {
            line += " caption=" + Quoted(control.Caption());
        }
        line += State(control);
        line += control.Visible() ? "" : " hidden";
        line += control.Enabled() ? "" : " disabled";
        // Compared by address, so only the form's ActiveControl is marked focused.
        line += &control == form.ActiveControl() ? " focused" : "";
        lines.push_back(std::move(line));
        // Any windowed control is descended into, not only panels, and its children are written
        // one level deeper.
        if (auto* container = dynamic_cast<const vcl::TWinControl*>(&control)) {
            DumpChildren(*container, form, depth + 1, lines);
        }
    }
}

} // namespace

void AddDumpState(TDumpState describe) {
    DumpStates().push_back(std::move(describe));
}

std::vector<std::string> DumpForm(vcl::TForm& form) {
    std::vector<std::string> lines{"dump " + Quoted(form.Caption()) + " " + form.ClassName() + " " +
                                   Place(form) + (form.Showing() ? "" : " hidden")};
    DumpChildren(form, form, 1, lines);
    return lines;
}

} // namespace host
