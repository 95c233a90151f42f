/*
 * Describes message boxes as transcript lines and tells whether a box style offers a given answer.
 * Both use one table that maps each supported button style to its name and its answers. Styles
 * outside the table get a numbered name and offer no answer.
 */
#include "MessageBoxes.h"

#include "Transcript.h"

#include "platform/win/user.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace host {

namespace {

struct TButtons {
    win::UINT Type;
    std::string_view Name;
    std::vector<int> Answers;
};

// Only these four button styles are known, and their answers are the only ones a scenario can
// give.
const std::array<TButtons, 4> ButtonSets{{
    {win::MB_OK, "ok", {win::IDOK}},
    {win::MB_OKCANCEL, "okcancel", {win::IDOK, win::IDCANCEL}},
    {win::MB_YESNO, "yesno", {win::IDYES, win::IDNO}},
    {win::MB_YESNOCANCEL, "yesnocancel", {win::IDYES, win::IDNO, win::IDCANCEL}},
}};

const TButtons* FindButtons(win::UINT type) {
    for (const auto& set : ButtonSets) {
        // Only the button bits are compared, so icon and other flags in type do not stop a match.
        if (set.Type == (type & win::MB_TYPEMASK)) {
            return &set;
        }
    }
    return nullptr;
}

std::string_view IconName(win::UINT type) {
    switch (type & win::MB_ICONMASK) {
    case win::MB_ICONERROR:
        return "error";
    case win::MB_ICONQUESTION:
        return "question";
    case win::MB_ICONWARNING:
        return "warning";
    case win::MB_ICONINFORMATION:
        return "information";
    default:
        // Icon bits matching none of the four named values, including no icon bits at all, are
        // written as none.
        return "none";
    }
}

} // namespace

std::string DescribeMessageBox(const std::string& text, const std::string& caption,
                               win::UINT type) {
    const TButtons* buttons = FindButtons(type);
    std::string buttonsName =
        buttons ? std::string(buttons->Name) : "type" + std::to_string(type & win::MB_TYPEMASK);
    return "messagebox caption=" + Quoted(caption) + " icon=" + std::string(IconName(type)) +
           " buttons=" + buttonsName + " text=" + Quoted(text);
}

bool MessageBoxOffers(win::UINT type, int answer) {
    const TButtons* buttons = FindButtons(type);
    // A style without a table entry offers no answer, so any queued answer for such a box is
    // rejected.
    return buttons && std::find(buttons->Answers.begin(), buttons->Answers.end(), answer) !=
                          buttons->Answers.end();
}

} // namespace host
