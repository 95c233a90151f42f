/*
 * Picks the language at start from the command line or the ini file, and stores a switch made from
 * the tray menu. Every path goes through language::Select, and only a failed choice from the
 * argument or the file is reported on standard error.
 */
#include "LanguageChoice.h"

#include "FormState.h"

#include "language/Language.h"
#include "platform/vcl/IniFiles.h"

#include <cstdio>
#include <string_view>

namespace {

// Chooses the language of the value; an unusable one gives German with a line saying so.
void SelectOrSayWhy(const std::string& value, const char* source) {
    if (language::Select(value))
        return;
    std::fprintf(stderr, "vexl95: no language \"%s\" (%s); the manager speaks German\n",
                 value.c_str(), source);
}

} // namespace

std::optional<std::string> LanguageArgument(int argc, const char* const* argv) {
    constexpr std::string_view Option = "--language";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // "--languages" fails the '=' test and is passed over, while "--language=" yields an empty
        // value. The first occurrence wins.
        if (argument.starts_with(Option) && argument.size() > Option.size() &&
            argument[Option.size()] == '=')
            return std::string(argument.substr(Option.size() + 1));
        // A trailing --language with no value gives an empty string, which is passed on like any
        // other value.
        if (argument == Option)
            return std::string(i + 1 < argc ? argv[i + 1] : "");
    }
    return std::nullopt;
}

void ChooseLanguage(const std::optional<std::string>& argument) {
    if (argument) {
        SelectOrSayWhy(*argument, "--language");
        return;
    }
    const std::string value =
        vcl::TIniFile(FormStateFile).ReadString(LanguageSection, LanguageKey, "");
    // An empty key selects German without a message; an unusable value is reported.
    if (value.empty())
        language::Select(language::German);
    else
        SelectOrSayWhy(value, "Language in Vexlormix.ini");
}

bool SwitchLanguage(const std::string& name) {
    if (!language::Select(name))
        return false;
    // The key receives the name of the language now current, as language::NameOf gives it, not the
    // argument as typed.
    vcl::TIniFile(FormStateFile)
        .WriteString(LanguageSection, LanguageKey, language::NameOf(language::Current()));
    return true;
}
