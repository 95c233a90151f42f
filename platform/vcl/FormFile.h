// Form files: the text notation of a window's layout, compiled into the program.
//
//   object frmMain: TfrmMain
//     Left = 128
//     Caption = 'Analog Input'#13#10'Karte #1'
//     Font.Style = [fsBold]
//     Items.Strings = ( 'one' 'two' )
//     OnShow = FormShow
//     object pnMeters: TPanel
//       ...
//     end
//   end
//
// Values: integers (decimal, $hex, negative), numbers with a point, strings in single quotes
// ('' is a quote, #nn a character by code, pieces joined directly or with +), identifiers,
// sets [a, b], string lists ( 'a' 'b' ) and binary data { hex }. Characters by code above 127
// are Latin-1 and become UTF-8.
#pragma once

#include "Class.h"

#include <string>
#include <string_view>
#include <vector>

namespace vcl {

struct TFormProperty {
    std::string Name; // may be dotted: Font.Name
    TValue Value;
    int Line = 0;
};

struct TFormObject {
    std::string Name;
    std::string ClassName;
    int Line = 0;
    std::vector<TFormProperty> Properties;
    std::vector<TFormObject> Children;
};

// Parses a form file; EFormFileError naming `fileName` and the line on a syntax error.
TFormObject ParseFormFile(std::string_view text, const std::string& fileName);

// Registers the text of a form file (the generated code of the build does this at start).
// The text must stay valid for the process's life.
void RegisterFormFile(const char* fileName, const char* text);

struct TFormFileEntry {
    std::string FileName;
    const char* Text = nullptr;
};
// The form file whose top object has the class name, or nullptr.
const TFormFileEntry* FindFormFile(std::string_view className);

} // namespace vcl
