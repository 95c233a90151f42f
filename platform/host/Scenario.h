// The scenario language: one user action a line, parsed before the program starts so that a
// malformed script fails at once, naming its line.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class TStepKind {
    TrayDblClick, // tray dblclick
    TrayRClick,   // tray rclick
    Click,        // click W/C
    DblClick,     // dblclick W/C
    ClickAt,      // click W @X,Y
    DblClickAt,   // dblclick W @X,Y
    Drag,         // drag W/C DX DY
    Type,         // type W/C TEXT
    Key,          // key W KEY
    Select,       // select W/C N
    SysMenu,      // sysmenu W TEXT
    Menu,         // menu TEXT (the menu `tray rclick` opened)
    Close,        // close W
    Answer,       // answer BUTTON
    Wait,         // wait MS
    DeviceChange, // devicechange EVENT DEVTYPE DEVNODE
    Snapshot,     // snapshot W FILE
    Dump,         // dump W
};

// A window named by caption or class name, and optionally a control in it named by its name.
struct TTarget {
    std::string Window;
    std::string Control; // empty: the window itself

    bool operator==(const TTarget&) const = default;
};

struct TScenarioStep {
    int Line = 0;
    TStepKind Kind = TStepKind::Wait;
    TTarget Target;
    int X = 0; // click @X,Y; drag DX
    int Y = 0; // click @X,Y; drag DY
    // select: the item; wait: milliseconds; key: the virtual key code; answer: the ID* result.
    std::int64_t Number = 0;
    std::uint32_t Shift = 0; // key: the modifiers held (the class library's ss* bits)
    std::string Text;        // type: the text; sysmenu, menu: the item text; snapshot: the file
    std::uint32_t Event = 0, DevType = 0, DevNode = 0; // devicechange

    bool operator==(const TScenarioStep&) const = default;
};

// A malformed line, or a line that names something the program does not have.
class EScenarioError : public std::runtime_error {
public:
    EScenarioError(int line, const std::string& message)
        : std::runtime_error("scenario line " + std::to_string(line) + ": " + message),
          FLine(line) {}
    int Line() const { return FLine; }

private:
    int FLine;
};

// Parses one line; false for a blank or comment line. Throws EScenarioError.
bool ParseScenarioLine(std::string_view text, int line, TScenarioStep& step);
// Parses a whole script; lines are numbered from 1. Throws EScenarioError.
std::vector<TScenarioStep> ParseScenario(std::string_view script);
// Reads and parses a script file; a file that cannot be read is an EScenarioError of line 0.
std::vector<TScenarioStep> LoadScenario(const std::string& path);

// The button names of `answer` and of the transcript's message box lines.
std::string_view AnswerName(int id);

} // namespace host
