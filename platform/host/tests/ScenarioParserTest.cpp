/*
 * Checks ParseScenarioLine and ParseScenario. Each kind of line must yield a given TScenarioStep,
 * and blank or comment lines yield no step. Malformed lines throw EScenarioError naming the line
 * and the fault, and whole scripts keep the file's own line numbers. A parsed step is compared
 * whole with one built by Step and With, so every field a line does not set must stay at its
 * default.
 */
#include "platform/host/Scenario.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TScenarioStep Step(TStepKind kind, TTarget target = {}) {
    TScenarioStep step;
    step.Line = 7;
    step.Kind = kind;
    step.Target = std::move(target);
    return step;
}

// Takes the step by value, lets the lambda set the fields this kind of line fills, and returns the
// changed copy.
TScenarioStep With(TScenarioStep step, auto change) {
    change(step);
    return step;
}

struct TGoodLine {
    const char* Text;
    TScenarioStep Expected;
};

TEST(ScenarioParser, ParsesEveryKindOfLine) {
    using K = TStepKind;
    // Leading spaces and a trailing # comment are dropped, and a slash inside quotes belongs to
    // the window name. An @X,Y point leaves the control empty. Unquoted text keeps inner spaces
    // but loses trailing ones, and with no text at all it stays empty. Quoted text takes escaped
    // quotes, \r and \n, keeps #, and keeps a backslash before any other letter. Key names ignore
    // case and become virtual-key codes, with letters in upper case, Shift as 1 and Alt as 2.
    // Answers become dialog result codes, and the devnode is read as hex.
    const TGoodLine lines[] = {
        {"tray dblclick", Step(K::TrayDblClick)},
        {"  tray rclick   # the menu", Step(K::TrayRClick)},
        {"click Vexlor/chkAnalogInputs", Step(K::Click, {"Vexlor", "chkAnalogInputs"})},
        {"dblclick \"Analog Input\"/Slider0", Step(K::DblClick, {"Analog Input", "Slider0"})},
        {"click TfrmAnalogInp @12,-3",
         With(Step(K::ClickAt, {"TfrmAnalogInp", ""}), [](auto& s) { s.X = 12, s.Y = -3; })},
        {"dblclick \"A / B\" @0,0", Step(K::DblClickAt, {"A / B", ""})},
        {"drag \"Analog Input\"/Slider0 0 -25",
         With(Step(K::Drag, {"Analog Input", "Slider0"}), [](auto& s) { s.Y = -25; })},
        {"type Dlg/edName hello world  ",
         With(Step(K::Type, {"Dlg", "edName"}), [](auto& s) { s.Text = "hello world"; })},
        {"type Dlg/edName \"a \\\"b\\\"\\r\\n# c:\\dir\"",
         With(Step(K::Type, {"Dlg", "edName"}), [](auto& s) { s.Text = "a \"b\"\r\n# c:\\dir"; })},
        {"type Dlg/edName", Step(K::Type, {"Dlg", "edName"})},
        {"key Dlg esc", With(Step(K::Key, {"Dlg", ""}), [](auto& s) { s.Number = 0x1B; })},
        {"key Dlg Enter", With(Step(K::Key, {"Dlg", ""}), [](auto& s) { s.Number = 0x0D; })},
        {"key Dlg shift+Tab",
         With(Step(K::Key, {"Dlg", ""}), [](auto& s) { s.Number = 0x09, s.Shift = 1; })},
        {"key Dlg Alt+o",
         With(Step(K::Key, {"Dlg", ""}), [](auto& s) { s.Number = 'O', s.Shift = 2; })},
        {"key Dlg Down", With(Step(K::Key, {"Dlg", ""}), [](auto& s) { s.Number = 0x28; })},
        {"key Dlg 7", With(Step(K::Key, {"Dlg", ""}), [](auto& s) { s.Number = '7'; })},
        {"select Dlg/boxRate 2",
         With(Step(K::Select, {"Dlg", "boxRate"}), [](auto& s) { s.Number = 2; })},
        {"sysmenu \"Analog Input\" Immer im Vordergrund",
         With(Step(K::SysMenu, {"Analog Input", ""}),
              [](auto& s) { s.Text = "Immer im Vordergrund"; })},
        {"close Vexlor", Step(K::Close, {"Vexlor", ""})},
        {"answer yes", With(Step(K::Answer), [](auto& s) { s.Number = 6; })},
        {"answer Cancel", With(Step(K::Answer), [](auto& s) { s.Number = 2; })},
        {"wait 1000", With(Step(K::Wait), [](auto& s) { s.Number = 1000; })},
        {"devicechange 8001 1 0x0000ab12",
         With(Step(K::DeviceChange),
              [](auto& s) { s.Event = 0x8001, s.DevType = 1, s.DevNode = 0xAB12; })},
        {"snapshot Vexlor \"out dir/mixer.png\"",
         With(Step(K::Snapshot, {"Vexlor", ""}), [](auto& s) { s.Text = "out dir/mixer.png"; })},
        {"dump \"Analog Input\"", Step(K::Dump, {"Analog Input", ""})},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.Text);
        TScenarioStep step;
        // ParseScenarioLine returns true when the line is a step and fills step with it.
        ASSERT_TRUE(ParseScenarioLine(line.Text, 7, step));
        EXPECT_EQ(step, line.Expected);
    }
}

TEST(ScenarioParser, BlankAndCommentLinesAreNoSteps) {
    // A quote after # belongs to the comment and does not open a quoted name.
    for (const char* text : {"", "   ", "# a comment", "  # indented \"comment"}) {
        TScenarioStep step;
        EXPECT_FALSE(ParseScenarioLine(text, 1, step)) << text;
    }
}

TEST(ScenarioParser, MalformedLinesNameTheLineAndTheFault) {
    // Each malformed line is paired with part of its message. Values out of range are refused even
    // where they fit an int, as the DY and DX cases show, and a modifier with no key reports the
    // whole text as the key.
    const std::pair<const char*, const char*> lines[] = {
        {"frobnicate Vexlor", "unknown command \"frobnicate\""},
        {"tray click", "tray takes dblclick or rclick"},
        {"click Vexlor", "missing @X,Y or a control"},
        {"click Vexlor 3,4", "click needs WINDOW/CONTROL or WINDOW @X,Y"},
        {"click Vexlor @3,x", "bad Y \"x\""},
        {"click Vexlor/", "missing control name"},
        {"click \"Analog Input/chk", "missing closing quote"},
        {"drag Vexlor 1 2", "drag needs a control"},
        {"drag Vexlor/Slider0 1", "missing DY"},
        {"drag Vexlor/Slider0 1 2 3", "unexpected \"3\""},
        {"drag Vexlor/Slider0 0 2147483647", "bad DY \"2147483647\""},
        {"drag Vexlor/Slider0 -32768 0", "bad DX \"-32768\""},
        {"click Vexlor @2147483648,0", "bad X \"2147483648\""},
        {"key Vexlor F1",
         "unknown key \"F1\" (Enter, Esc, Tab, Space, Left, Up, Right, Down, a letter or a digit)"},
        {"key Vexlor Meta+O", "unknown modifier \"Meta\" (Shift, Alt, Ctrl)"},
        {"key Vexlor Alt+",
         "unknown key \"Alt+\" (Enter, Esc, Tab, Space, Left, Up, Right, Down, a "
         "letter or a digit)"},
        {"key Vexlor/btnOK Enter", "key takes a window, not a control"},
        {"select Vexlor/box -1", "bad item number \"-1\""},
        {"close", "missing window"},
        {"close Vexlor/btnOK", "close takes a window"},
        {"answer Maybe", "unknown answer \"Maybe\""},
        {"wait soon", "bad milliseconds \"soon\""},
        {"devicechange 8001 1", "missing devnode"},
        {"devicechange 8001 1 xyz", "bad devnode \"xyz\" (hex expected)"},
        {"snapshot Vexlor", "missing file"},
    };
    for (const auto& [text, message] : lines) {
        SCOPED_TRACE(text);
        TScenarioStep step;
        try {
            // The line number passed in comes back both as e.Line() and as the prefix of the
            // message.
            ParseScenarioLine(text, 12, step);
            ADD_FAILURE() << "no error";
        } catch (const EScenarioError& e) {
            EXPECT_EQ(e.Line(), 12);
            EXPECT_NE(std::string(e.what()).find("scenario line 12: "), std::string::npos);
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(ScenarioParser, ScriptKeepsFileLineNumbers) {
    auto steps = ParseScenario("# start\r\ntray dblclick\r\n\r\nwait 10\nclose Vexlor");
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].Line, 2);
    EXPECT_EQ(steps[1].Line, 4);
    EXPECT_EQ(steps[2].Line, 5);
    try {
        // Parsing stops at the first bad line and reports its file line, 3.
        ParseScenario("wait 1\n\nwait x\n");
        ADD_FAILURE() << "no error";
    } catch (const EScenarioError& e) {
        EXPECT_EQ(e.Line(), 3);
    }
}

} // namespace
} // namespace host
