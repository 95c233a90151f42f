/*
 * Turns scenario script text into a list of steps, stopping at the first malformed line.
 * LoadScenario reads a file, ParseScenario splits it into lines numbered from 1, and
 * ParseScenarioLine strips the comment and lets ParseCommand fill one TScenarioStep. ParseCommand
 * reads each argument through a TLineReader, which consumes the line from the left. Every failure
 * is thrown as an EScenarioError carrying the line number. AnswerName maps an answer ID back to
 * the name the Answers table gives it.
 */
#include "Scenario.h"

#include "platform/vcl/Types.h"
#include "platform/win/user.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

namespace host {

namespace {

// A name-to-value pair for the lookup tables; ParseKey and OneOf compare names without regard to
// case.
struct TNamedValue {
    std::string_view Name;
    std::int64_t Value;
};

// Virtual key codes of the named keys a scenario can press.
constexpr std::array<TNamedValue, 8> Keys{{
    {"Enter", 0x0D},
    {"Esc", 0x1B},
    {"Tab", 0x09},
    {"Space", 0x20},
    {"Left", 0x25},
    {"Up", 0x26},
    {"Right", 0x27},
    {"Down", 0x28},
}};

// The modifiers a key may be written with, as `Alt+O` or `Shift+Tab`.
constexpr std::array<TNamedValue, 3> Modifiers{{
    {"Shift", vcl::ssShift},
    {"Alt", vcl::ssAlt},
    {"Ctrl", vcl::ssCtrl},
}};

// Bounds DX and DY in both directions, so `drag W/C 40000 0` fails as a bad DX.
constexpr std::int64_t DragLimit = 32767;

// Serves both ways: `answer` looks the name up case-insensitively (`yes` gives IDYES), and
// AnswerName looks the ID up.
constexpr std::array<TNamedValue, 4> Answers{{
    {"OK", win::IDOK},
    {"Cancel", win::IDCANCEL},
    {"Yes", win::IDYES},
    {"No", win::IDNO},
}};

// The four-iterator std::equal returns false when the lengths differ. The cast to unsigned char
// keeps negative chars out of tolower.
bool SameText(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// A newline never reaches here, since ParseScenario splits on it; '\r' counts as blank so CRLF
// scripts parse.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The line without its comment: `#` at the start or after a blank, outside quotes.
std::string_view WithoutComment(std::string_view text) {
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Inside quotes a backslash skips the next character, so `\"` does not end the quoted
        // part.
        if (quoted && c == '\\') {
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == '#' && (i == 0 || IsBlank(text[i - 1]))) {
            return text.substr(0, i);
        }
    }
    return text;
}

// Reads the parts of one line from left to right; every failure names the line.
class TLineReader {
public:
    // FRest views the caller's text, which must outlive the reader; each read removes what it took
    // from the front.
    TLineReader(std::string_view text, int line) : FRest(text), FLine(line) {}

    [[noreturn]] void Fail(const std::string& message) const {
        throw EScenarioError(FLine, message);
    }

    // Skipping blanks here is a side effect every reading method relies on to start at a non-blank
    // character.
    bool AtEnd() {
        SkipBlanks();
        return FRest.empty();
    }

    // Called after the command has read its arguments, so an extra word fails the line.
    void End() {
        if (!AtEnd()) {
            Fail("unexpected \"" + std::string(FRest) + "\"");
        }
    }

    std::string Word(std::string_view what) {
        if (AtEnd()) {
            Fail("missing " + std::string(what));
        }
        // AtEnd has just ensured a non-blank first character, so the word is never empty.
        return TakeUntil([](char c) { return IsBlank(c); });
    }

    // A quoted text, or the rest of the line.
    std::string Text(std::string_view what) {
        if (AtEnd()) {
            Fail("missing " + std::string(what));
        }
        if (FRest.front() == '"') {
            return QuotedText();
        }
        std::string text(FRest);
        // Leading blanks are already gone and the first character is not blank, so only trailing
        // blanks are cut: `menu Open file  ` gives "Open file".
        text.erase(text.find_last_not_of(" \t\r") + 1);
        FRest = {};
        return text;
    }

    TTarget Target() {
        if (AtEnd()) {
            Fail("missing window");
        }
        TTarget target;
        // A quoted window name may hold blanks or '/'; an unquoted one ends at either. `Main/Ok`
        // gives window "Main" and control "Ok".
        target.Window = FRest.front() == '"'
                            ? QuotedText()
                            : TakeUntil([](char c) { return IsBlank(c) || c == '/'; });
        if (!FRest.empty() && FRest.front() == '/') {
            FRest.remove_prefix(1);
            target.Control = TakeUntil([](char c) { return IsBlank(c); });
            if (target.Control.empty()) {
                Fail("missing control name after \"/\"");
            }
        }
        // Checked after the control part, so `/Ok` and `""` both fail as a missing window.
        if (target.Window.empty()) {
            Fail("missing window");
        }
        return target;
    }

    std::int64_t Integer(std::string_view what, std::int64_t min, std::int64_t max = INT64_MAX) {
        std::string word = Word(what);
        return ToInteger(word, what, min, max);
    }

    std::int64_t ToInteger(std::string_view word, std::string_view what, std::int64_t min,
                           std::int64_t max) const {
        std::int64_t value = 0;
        // The whole word must be consumed and from_chars takes no leading '+'. So "10ms" fails,
        // and `wait -5` fails against its minimum of 0.
        auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (ec != std::errc() || end != word.data() + word.size() || value < min || value > max) {
            Fail("bad " + std::string(what) + " \"" + std::string(word) + "\"");
        }
        return value;
    }

    std::uint32_t Hex(std::string_view what) {
        std::string word = Word(what);
        std::string_view digits = word;
        // A bare "0x" is not stripped; from_chars then reads only the "0" and stops at the 'x', so
        // the word fails.
        if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
            digits.remove_prefix(2);
        }
        std::uint32_t value = 0;
        // Digits beyond 32 bits give result_out_of_range and fail.
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        if (ec != std::errc() || end != digits.data() + digits.size()) {
            Fail("bad " + std::string(what) + " \"" + word + "\" (hex expected)");
        }
        return value;
    }

    template <std::size_t N>
    std::int64_t OneOf(std::string_view what, const std::array<TNamedValue, N>& table) {
        std::string word = Word(what);
        for (const auto& entry : table) {
            if (SameText(word, entry.Name)) {
                return entry.Value;
            }
        }
        std::string names;
        for (const auto& entry : table) {
            names += (names.empty() ? "" : ", ") + std::string(entry.Name);
        }
        // Fail does not return, so nothing follows. A miss names every choice, as `unknown answer
        // "Maybe" (OK, Cancel, Yes, No)`.
        Fail("unknown " + std::string(what) + " \"" + word + "\" (" + names + ")");
    }

private:
    void SkipBlanks() {
        while (!FRest.empty() && IsBlank(FRest.front())) {
            FRest.remove_prefix(1);
        }
    }

    template <typename Stop> std::string TakeUntil(Stop stop) {
        std::size_t n = 0;
        while (n < FRest.size() && !stop(FRest[n])) {
            ++n;
        }
        std::string word(FRest.substr(0, n));
        FRest.remove_prefix(n);
        return word;
    }

    // "…" with \" \\ \r \n \t; any other backslash stays as written (Windows paths).
    std::string QuotedText() {
        std::string text;
        // Index 1 skips the opening quote, which the caller has checked is there.
        std::size_t i = 1;
        for (; i < FRest.size() && FRest[i] != '"'; ++i) {
            char c = FRest[i];
            // A backslash as the last character is kept as written, and an unlisted escape such as
            // `\d` keeps both characters.
            if (c == '\\' && i + 1 < FRest.size()) {
                char next = FRest[i + 1];
                const std::string_view escapes = "\"\\rnt";
                const std::string_view meanings = "\"\\\r\n\t";
                std::size_t at = escapes.find(next);
                if (at != std::string_view::npos) {
                    text += meanings[at];
                    ++i;
                    continue;
                }
            }
            text += c;
        }
        // The loop ran to the end of the line without meeting a closing quote.
        if (i >= FRest.size()) {
            Fail("missing closing quote");
        }
        // Drops the text and its closing quote.
        FRest.remove_prefix(i + 1);
        return text;
    }

    std::string_view FRest;
    // The line number every Fail reports.
    int FLine;
};

void RequireWindowOnly(const TLineReader& reader, const TTarget& target, std::string_view cmd) {
    if (!target.Control.empty()) {
        reader.Fail(std::string(cmd) + " takes a window, not a control");
    }
}

void RequireControl(const TLineReader& reader, const TTarget& target, std::string_view cmd) {
    if (target.Control.empty()) {
        reader.Fail(std::string(cmd) + " needs a control (WINDOW/CONTROL)");
    }
}

// KEY of a key line: modifiers joined by '+' (`Alt+O`, `Shift+Tab`), then a named key, or a
// letter or digit (its virtual key code is its upper-case character).
void ParseKey(TLineReader& reader, TScenarioStep& step) {
    std::string word = reader.Word("key");
    // Each '+' with something after it splits one modifier off the front. `Shift+Alt+Tab` adds
    // ssShift, then ssAlt, and leaves "Tab". A leading '+' leaves an empty modifier, which fails
    // as unknown.
    for (auto plus = word.find('+'); plus != std::string::npos && plus + 1 < word.size();
         plus = word.find('+')) {
        const std::string modifier = word.substr(0, plus);
        const auto* entry =
            std::find_if(Modifiers.begin(), Modifiers.end(),
                         [&](const TNamedValue& m) { return SameText(modifier, m.Name); });
        if (entry == Modifiers.end())
            reader.Fail("unknown modifier \"" + modifier + "\" (Shift, Alt, Ctrl)");
        step.Shift |= static_cast<std::uint32_t>(entry->Value);
        word.erase(0, plus + 1);
    }
    // Longer words give 0, which isalnum rejects; the 0x80 check keeps isalnum to ASCII. `a`
    // becomes 'A', so `Alt+a` and `Alt+A` press the same key.
    const auto single = static_cast<unsigned char>(word.size() == 1 ? word[0] : 0);
    if (single < 0x80 && std::isalnum(single)) {
        step.Number = std::toupper(single);
        return;
    }
    for (const auto& entry : Keys)
        if (SameText(word, entry.Name)) {
            step.Number = entry.Value;
            return;
        }
    reader.Fail("unknown key \"" + word +
                "\" (Enter, Esc, Tab, Space, Left, Up, Right, Down, a letter or a digit)");
}

// click W/C, or click W @X,Y.
void ParseClick(TLineReader& reader, std::string_view cmd, bool twice, TScenarioStep& step) {
    step.Target = reader.Target();
    // A control target needs no position; only a bare window reads `@X,Y`.
    if (!step.Target.Control.empty()) {
        step.Kind = twice ? TStepKind::DblClick : TStepKind::Click;
        return;
    }
    step.Kind = twice ? TStepKind::DblClickAt : TStepKind::ClickAt;
    std::string at = reader.Word("@X,Y or a control");
    std::size_t comma = at.find(',');
    // Word never returns an empty string, so front() is safe here.
    if (at.front() != '@' || comma == std::string::npos) {
        reader.Fail(std::string(cmd) + " needs WINDOW/CONTROL or WINDOW @X,Y");
    }
    std::string_view text = at;
    step.X =
        static_cast<int>(reader.ToInteger(text.substr(1, comma - 1), "X", INT32_MIN, INT32_MAX));
    step.Y = static_cast<int>(reader.ToInteger(text.substr(comma + 1), "Y", INT32_MIN, INT32_MAX));
}

void ParseCommand(TLineReader& reader, const std::string& cmd, TScenarioStep& step) {
    // Command words match case-sensitively, unlike key, modifier and answer names.
    if (cmd == "tray") {
        std::string what = reader.Word("dblclick or rclick");
        if (what != "dblclick" && what != "rclick") {
            reader.Fail("tray takes dblclick or rclick, not \"" + what + "\"");
        }
        step.Kind = what == "dblclick" ? TStepKind::TrayDblClick : TStepKind::TrayRClick;
    } else if (cmd == "click" || cmd == "dblclick") {
        ParseClick(reader, cmd, cmd == "dblclick", step);
    } else if (cmd == "drag") {
        step.Kind = TStepKind::Drag;
        step.Target = reader.Target();
        RequireControl(reader, step.Target, cmd);
        // A drag moves the mouse within the screen's 16-bit coordinates.
        step.X = static_cast<int>(reader.Integer("DX", -DragLimit, DragLimit));
        step.Y = static_cast<int>(reader.Integer("DY", -DragLimit, DragLimit));
    } else if (cmd == "type") {
        step.Kind = TStepKind::Type;
        step.Target = reader.Target();
        RequireControl(reader, step.Target, cmd);
        // A type line with nothing after the target gives an empty text.
        step.Text = reader.AtEnd() ? std::string() : reader.Text("text");
    } else if (cmd == "key") {
        step.Kind = TStepKind::Key;
        step.Target = reader.Target();
        RequireWindowOnly(reader, step.Target, cmd);
        ParseKey(reader, step);
    } else if (cmd == "select") {
        step.Kind = TStepKind::Select;
        step.Target = reader.Target();
        RequireControl(reader, step.Target, cmd);
        // Item numbers start at 0; there is no upper bound here.
        step.Number = reader.Integer("item number", 0);
    } else if (cmd == "sysmenu") {
        step.Kind = TStepKind::SysMenu;
        step.Target = reader.Target();
        RequireWindowOnly(reader, step.Target, cmd);
        step.Text = reader.Text("menu item text");
    } else if (cmd == "menu") {
        step.Kind = TStepKind::Menu;
        step.Text = reader.Text("menu item text");
    } else if (cmd == "close" || cmd == "dump") {
        step.Kind = cmd == "close" ? TStepKind::Close : TStepKind::Dump;
        step.Target = reader.Target();
        RequireWindowOnly(reader, step.Target, cmd);
    } else if (cmd == "answer") {
        step.Kind = TStepKind::Answer;
        step.Number = reader.OneOf("answer", Answers);
    } else if (cmd == "wait") {
        step.Kind = TStepKind::Wait;
        step.Number = reader.Integer("milliseconds", 0);
    } else if (cmd == "devicechange") {
        step.Kind = TStepKind::DeviceChange;
        step.Event = reader.Hex("event");
        step.DevType = reader.Hex("device type");
        step.DevNode = reader.Hex("devnode");
    } else if (cmd == "snapshot") {
        step.Kind = TStepKind::Snapshot;
        step.Target = reader.Target();
        RequireWindowOnly(reader, step.Target, cmd);
        step.Text = reader.Text("file");
    } else {
        reader.Fail("unknown command \"" + cmd + "\"");
    }
}

} // namespace

bool ParseScenarioLine(std::string_view text, int line, TScenarioStep& step) {
    TLineReader reader(WithoutComment(text), line);
    if (reader.AtEnd()) {
        return false;
    }
    // Resetting the step keeps fields of an earlier line from carrying over; a blank line leaves
    // the step untouched.
    step = TScenarioStep{};
    step.Line = line;
    // End then rejects anything the command left unread.
    ParseCommand(reader, reader.Word("command"), step);
    reader.End();
    return true;
}

std::vector<TScenarioStep> ParseScenario(std::string_view script) {
    std::vector<TScenarioStep> steps;
    int line = 0;
    for (std::size_t start = 0; start <= script.size();) {
        // When no newline remains, find returns npos, which min clamps to the script's end.
        std::size_t end = std::min(script.find('\n', start), script.size());
        TScenarioStep step;
        if (ParseScenarioLine(script.substr(start, end - start), ++line, step)) {
            steps.push_back(std::move(step));
        }
        start = end + 1;
    }
    return steps;
}

std::vector<TScenarioStep> LoadScenario(const std::string& path) {
    // Binary mode keeps '\r', which IsBlank treats as a blank.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw EScenarioError(0, "cannot read \"" + path + "\"");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScenario(text.str());
}

std::string_view AnswerName(int id) {
    for (const auto& entry : Answers) {
        if (entry.Value == id) {
            return entry.Name;
        }
    }
    // The result for an ID the Answers table does not hold.
    return "?";
}

} // namespace host
