#include "Language.h"

#include "platform/cli/StandardOptions.h"

#include <libintl.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <filesystem>

namespace language {

namespace {

constexpr const char* Domain = "vexl95";

std::string& CurrentCode() {
    static std::string code = German;
    return code;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool HasCatalog(const std::filesystem::path& folder, std::string_view code) {
    std::error_code error;
    return std::filesystem::is_regular_file(
        folder / std::string(code) / "LC_MESSAGES" / (std::string(Domain) + ".mo"), error);
}

// A code names a folder: letters, digits, '_', '-' and '@' only.
bool PlausibleCode(std::string_view code) {
    return !code.empty() && std::ranges::all_of(code, [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '@';
    });
}

// Points the C library's lookup of the domain at the catalog of the code. The lookup of
// LC_MESSAGES texts is off in the "C" locale, so the category gets the C library's own UTF-8
// variant of it, and LANGUAGE (set here, whatever the user's environment held) names the
// catalog; the locale setting counts the change, so texts looked up before are not reused.
bool PointLookupAt(const std::string& folder, const std::string& code) {
    if (!bindtextdomain(Domain, folder.c_str()) || !bind_textdomain_codeset(Domain, "UTF-8"))
        return false;
    if (setenv("LANGUAGE", code.c_str(), 1) != 0)
        return false;
    return std::setlocale(LC_MESSAGES, "C.UTF-8") != nullptr;
}

} // namespace

const std::string& Current() {
    return CurrentCode();
}

bool IsGerman() {
    return CurrentCode() == German;
}

bool IsEnglish() {
    return CurrentCode() == "en";
}

std::string CodeOf(std::string_view name) {
    if (SameIgnoringCase(name, "English"))
        return "en";
    if (SameIgnoringCase(name, "Deutsch"))
        return German;
    return std::string(name);
}

std::string NameOf(std::string_view code) {
    if (code == "en")
        return "English";
    if (code == German)
        return "Deutsch";
    return std::string(code);
}

std::string CatalogFolder(std::string_view code) {
    if (!PlausibleCode(code))
        return "";
    const std::filesystem::path besideProgram =
        std::filesystem::path(cli::ProgramFolder()) / ".." / "share" / "locale";
    if (HasCatalog(besideProgram, code))
        return besideProgram.lexically_normal().string();
    if (HasCatalog(VEXLOR_LOCALEDIR, code))
        return VEXLOR_LOCALEDIR;
    return "";
}

bool Select(std::string_view name) {
    const std::string code = CodeOf(name);
    if (code == German) {
        CurrentCode() = German;
        return true;
    }
    const std::string folder = CatalogFolder(code);
    if (folder.empty() || !PointLookupAt(folder, code)) {
        CurrentCode() = German;
        return false;
    }
    CurrentCode() = code;
    return true;
}

const char* Text(const char* german) {
    // The empty id would give the catalog's header.
    if (IsGerman() || !german || *german == '\0')
        return german;
    return dgettext(Domain, german);
}

std::string Text(const std::string& german) {
    return Text(german.c_str());
}

} // namespace language
