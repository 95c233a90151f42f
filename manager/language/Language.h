// The manager's interface language. German, the language the program is written in, is the
// default and needs no catalog; any other language is a GNU gettext catalog (domain "vexl95")
// whose message ids are the German texts.
//
// The language is chosen only by the program (its ini key or --language), never by the
// environment or the locale: the catalog is found next to the program (share/locale beside its
// bin folder, as in the build tree and in an installation) or in the installation's locale
// folder, and the C library's lookup is pointed at it explicitly.
#pragma once

#include <string>
#include <string_view>

namespace language {

// The code of the German interface.
inline constexpr const char* German = "de";

// The code of the language in use: "de" or the code of a catalog ("en").
const std::string& Current();
bool IsGerman();
bool IsEnglish();

// The code a name stands for: "English" and "Deutsch" (in any case), or a code such as "en",
// "de" or "fr" as it is. Empty for an empty name.
std::string CodeOf(std::string_view name);

// The name written for a code into the ini file: "English", "Deutsch", or the code itself.
std::string NameOf(std::string_view code);

// The folder holding <code>/LC_MESSAGES/vexl95.mo for the code, or "" when there is none.
std::string CatalogFolder(std::string_view code);

// Makes the language of the name (see CodeOf) the one in use. German always works; another
// language works when its catalog is found. Returns false and leaves German in use otherwise.
bool Select(std::string_view name);

// The German text in the language in use: the catalog's translation, or the text itself in
// German or when the catalog has none.
const char* Text(const char* german);
std::string Text(const std::string& german);

// Marks a German text kept in a table for a later Text, so the catalog's template finds it.
constexpr const char* TextId(const char* german) {
    return german;
}

} // namespace language
