/*
 * Parses form-file text into a tree of TFormObject nodes and keeps a process-wide registry of
 * form-file texts, keyed by the class name of each text's top object. TFormParser walks the text
 * with a position and a line counter. ParseRoot reads one object, which reads its properties and
 * nested objects recursively until "end", and each value is read by a reader chosen from its first
 * character. Syntax errors throw EFormFileError carrying the file name and the current line.
 * RegisterFormFile keeps the text pointer itself, and FindFormFile looks the entry up by class
 * name.
 */
#include "FormFile.h"

#include <cctype>
#include <map>
#include <memory>

namespace vcl {

namespace {

// Reads the notation character by character, keeping the line number for messages.
class TFormParser {
public:
    // FFileName is a reference, so the parser must not outlive the string it was given;
    // ParseFormFile keeps it within a single call.
    TFormParser(std::string_view text, const std::string& fileName)
        : FText(text), FFileName(fileName) {}

    TFormObject ParseRoot() {
        SkipBlanks();
        TFormObject root = ParseObject();
        SkipBlanks();
        if (FPos < FText.size())
            Fail("text after the last end");
        return root;
    }

private:
    [[noreturn]] void Fail(const std::string& message) const {
        // Messages read "file:line: message", with the line counted by Next as newlines are
        // consumed.
        throw EFormFileError(FFileName + ":" + std::to_string(FLine) + ": " + message);
    }

    bool AtEnd() const { return FPos >= FText.size(); }
    char Peek() const { return AtEnd() ? '\0' : FText[FPos]; }

    char Next() {
        // Next assumes a character remains. Callers test AtEnd or Peek first; Peek yields '\0' at
        // the end, which matches none of the characters the readers expect.
        char c = FText[FPos++];
        if (c == '\n')
            ++FLine;
        return c;
    }

    void SkipBlanks() {
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(Peek())))
            Next();
    }

    // Blanks within a line only.
    void SkipSpaces() {
        // '\r' counts as a blank so CRLF text reads like LF text, while '\n' stops the skip and
        // keeps line-bound checks such as Expect on one line.
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r'))
            Next();
    }

    static bool IsIdentStart(char c) {
        return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
    }
    static bool IsIdentChar(char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    }

    std::string Ident() {
        if (!IsIdentStart(Peek()))
            Fail("expected a name");
        std::string name;
        while (!AtEnd() && IsIdentChar(Peek()))
            name += Next();
        return name;
    }

    // A name with dots (Font.Name).
    std::string DottedIdent() {
        std::string name = Ident();
        // For example "Font.Name" is read as "Font", then '.', then "Name". A trailing dot fails
        // in Ident because no name follows it.
        while (Peek() == '.') {
            name += Next();
            name += Ident();
        }
        return name;
    }

    void Expect(char c, const std::string& what) {
        SkipSpaces();
        if (Peek() != c)
            Fail("expected " + what);
        Next();
    }

    TFormObject ParseObject() {
        TFormObject object;
        object.Line = FLine;
        std::string keyword = Ident();
        if (keyword != "object" && keyword != "inherited" && keyword != "inline")
            Fail("expected object");
        SkipSpaces();
        object.Name = Ident();
        Expect(':', "':' and the class name");
        SkipSpaces();
        object.ClassName = Ident();
        for (;;) {
            SkipBlanks();
            if (AtEnd())
                Fail("missing end of object " + object.Name);
            // The line is taken before the name, so a property whose string value is joined with
            // '+' across lines reports the line where it starts.
            int line = FLine;
            std::string word = DottedIdent();
            if (word == "end")
                return object;
            if (word == "object" || word == "inherited" || word == "inline") {
                // Rewinding lets the nested ParseObject read its own keyword. An identifier holds
                // no newline, so FLine needs no rewind.
                FPos -= word.size();
                object.Children.push_back(ParseObject());
                continue;
            }
            Expect('=', "'=' after " + word);
            SkipSpaces();
            object.Properties.push_back({word, ParseValue(), line});
        }
    }

    TValue ParseValue() {
        char c = Peek();
        if (c == '\'' || c == '#')
            return {TValue::TKind::String, 0, 0.0, ParseString(), {}};
        if (c == '[')
            return ParseSet();
        if (c == '(')
            return ParseList();
        if (c == '{')
            return ParseBinary();
        if (c == '-' || c == '+' || c == '$' || std::isdigit(static_cast<unsigned char>(c)))
            return ParseNumber();
        if (IsIdentStart(c))
            return {TValue::TKind::Ident, 0, 0.0, DottedIdent(), {}};
        // Fail never returns, so this function needs no final return.
        Fail("expected a value");
    }

    TValue ParseNumber() {
        std::string text;
        // The sign stays in text for the decimal path. For hex only '-' negates the value and '+'
        // is dropped.
        if (Peek() == '-' || Peek() == '+')
            text += Next();
        TValue v;
        if (Peek() == '$') {
            Next();
            std::string hex;
            while (std::isxdigit(static_cast<unsigned char>(Peek())))
                hex += Next();
            // At most 16 hex digits fit in 64 bits. For example "$FF" gives 255 and "-$10" gives
            // -16.
            if (hex.empty() || hex.size() > 16)
                Fail("bad hexadecimal number");
            v.Int = static_cast<std::int64_t>(std::stoull(hex, nullptr, 16));
            if (text == "-")
                v.Int = -v.Int;
            return v;
        }
        // This loop only collects characters. stoll or stod then convert them, and a lone sign or
        // an out-of-range value throws; the catch turns that into "bad number".
        while (std::isdigit(static_cast<unsigned char>(Peek())) || Peek() == '.' || Peek() == 'e' ||
               Peek() == 'E')
            text += Next();
        try {
            if (text.find_first_of(".eE") != std::string::npos) {
                v.Kind = TValue::TKind::Float;
                v.Float = std::stod(text);
            } else {
                v.Int = std::stoll(text);
            }
        } catch (const std::exception&) {
            Fail("bad number " + text);
        }
        return v;
    }

    // Writes one to three UTF-8 bytes; the caller limits codes to 0xFFFF so three bytes suffice.
    // For example 233 (0xE9) gives 0xC3, 0xA9.
    static void AppendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // Quoted pieces and #nn characters, joined directly or with '+' (also across lines).
    std::string ParseString() {
        std::string text;
        for (;;) {
            if (Peek() == '\'') {
                Next();
                for (;;) {
                    // A quoted piece may not cross a line; only joining with '+' carries a string
                    // across lines.
                    if (AtEnd() || Peek() == '\n')
                        Fail("unterminated string");
                    char c = Next();
                    // A doubled quote stands for one quote: 'it''s' yields it's, because the
                    // second quote is consumed and the first one appended.
                    if (c == '\'') {
                        if (Peek() != '\'')
                            break;
                        Next();
                    }
                    text += c;
                }
            } else if (Peek() == '#') {
                Next();
                std::string digits;
                while (std::isdigit(static_cast<unsigned char>(Peek())))
                    digits += Next();
                // Five digits or fewer keep stoul in range before the 0xFFFF limit is checked.
                if (digits.empty() || digits.size() > 5)
                    Fail("bad character code");
                unsigned code = static_cast<unsigned>(std::stoul(digits));
                if (code > 0xFFFF)
                    Fail("bad character code");
                AppendUtf8(text, code);
            } else {
                // Looks on the same line for a '+'. When none is there, position and line are
                // restored so the caller sees the text after the string untouched. For example 'a'
                // + (newline) 'b' yields "ab".
                std::size_t save = FPos;
                int saveLine = FLine;
                SkipSpaces();
                if (Peek() == '+') {
                    Next();
                    SkipBlanks();
                    if (Peek() == '\'' || Peek() == '#')
                        continue;
                    Fail("expected a string after +");
                }
                FPos = save;
                FLine = saveLine;
                return text;
            }
        }
    }

    TValue ParseSet() {
        TValue v;
        v.Kind = TValue::TKind::Set;
        Next();
        SkipBlanks();
        while (Peek() != ']') {
            // Set members are plain identifiers separated by commas, and an empty set [] is
            // accepted.
            v.Items.push_back(Ident());
            SkipBlanks();
            if (Peek() == ',') {
                Next();
                SkipBlanks();
            } else if (Peek() != ']') {
                Fail("expected , or ] in a set");
            }
        }
        Next();
        return v;
    }

    TValue ParseList() {
        TValue v;
        v.Kind = TValue::TKind::List;
        Next();
        SkipBlanks();
        while (Peek() != ')') {
            if (AtEnd())
                Fail("unterminated list");
            if (Peek() != '\'' && Peek() != '#')
                Fail("expected a string in the list");
            // List items are strings separated by blanks only, with no commas.
            v.Items.push_back(ParseString());
            SkipBlanks();
        }
        Next();
        return v;
    }

    TValue ParseBinary() {
        TValue v;
        v.Kind = TValue::TKind::Binary;
        Next();
        std::string hex;
        while (Peek() != '}') {
            if (AtEnd())
                Fail("unterminated binary data");
            char c = Next();
            if (std::isxdigit(static_cast<unsigned char>(c)))
                hex += c;
            else if (!std::isspace(static_cast<unsigned char>(c)))
                Fail("bad character in binary data");
        }
        Next();
        if (hex.size() % 2)
            Fail("odd number of hex digits");
        // Each pair of hex digits becomes one byte of Str, and blanks between digits are ignored.
        // For example { 0A FF } yields the bytes 0x0A and 0xFF.
        for (std::size_t i = 0; i < hex.size(); i += 2)
            v.Str += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        return v;
    }

    std::string_view FText;
    const std::string& FFileName;
    std::size_t FPos = 0;
    int FLine = 1;
};

std::map<std::string, TFormFileEntry, TNameLess>& FormFiles() {
    // A function-local static is constructed on first use, so registrations run from static
    // initializers in other translation units still find the map.
    static std::map<std::string, TFormFileEntry, TNameLess> files;
    return files;
}

// The class name of the top object: the word after the first ':'.
std::string TopClassName(std::string_view text) {
    std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return {};
    std::size_t start = text.find_first_not_of(" \t", colon + 1);
    std::size_t end = start;
    while (end < text.size() &&
           (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
        ++end;
    // start is npos when only blanks follow the colon; otherwise the name runs over identifier
    // characters only.
    return start == std::string_view::npos ? std::string()
                                           : std::string(text.substr(start, end - start));
}

} // namespace

TFormObject ParseFormFile(std::string_view text, const std::string& fileName) {
    // The temporary parser holds a reference to fileName, which stays valid for this call.
    return TFormParser(text, fileName).ParseRoot();
}

void RegisterFormFile(const char* fileName, const char* text) {
    // When two texts share a top class name, the later registration replaces the earlier one.
    FormFiles().insert_or_assign(TopClassName(text), TFormFileEntry{fileName, text});
}

const TFormFileEntry* FindFormFile(std::string_view className) {
    auto it = FormFiles().find(className);
    // The pointer refers into a std::map node, which stays in place as other entries are added.
    return it == FormFiles().end() ? nullptr : &it->second;
}

} // namespace vcl
