// Which language the manager speaks: chosen at start, switched from the tray menu.
#pragma once

#include "language/Language.h"

#include <optional>
#include <string>

// The key of the mixer control window's section of Vexlormix.ini that keeps the language.
inline constexpr const char* LanguageSection = "Vexlor";
inline constexpr const char* LanguageKey = "Language";

// The tray menu's items (German; shown through language::Text): open the mixer control window,
// end the manager, and the two languages, each named in its own language.
inline constexpr const char* TrayOpenText = language::TextId("Öffnen");
inline constexpr const char* TrayQuitText = language::TextId("Beenden");
// Translators: each language keeps its own name, so that a user finds it in any language.
inline constexpr const char* TrayEnglishText = language::TextId("English");
// Translators: each language keeps its own name, so that a user finds it in any language.
inline constexpr const char* TrayGermanText = language::TextId("Deutsch");

// The value of --language=VALUE (or --language VALUE) among the arguments, if given.
std::optional<std::string> LanguageArgument(int argc, const char* const* argv);

// Chooses the language at start: the argument when given (for this run; the file is not
// changed), else the key Language of Vexlormix.ini, else German. A value that names no language
// with a catalog gives German and one line on standard error.
void ChooseLanguage(const std::optional<std::string>& argument);

// The tray menu's "English" / "Deutsch": writes the key and makes the language the one in use,
// so each window shows it from its next opening on (windows open now keep theirs until then).
// Returns false when the language cannot be used (no catalog); the file is then not changed. A
// write the file refuses raises EIniFileException; the language is in use all the same.
bool SwitchLanguage(const std::string& name);
