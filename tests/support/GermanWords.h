// The German words of the manager's windows and messages, for checking that a text shown in
// English holds none of them.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace language::test {

// Fails on any of the words (compared whole and with their case; '&' marks are ignored) and on
// any German letter (ä, ö, ü, ß).
inline ::testing::AssertionResult HasNoGerman(const std::string& text) {
    // Words are matched whole and case-sensitively, so both spellings are listed where both occur,
    // as with "der" and "Der" or "autonom" and "Autonom". The set is built once, on first use.
    static const std::set<std::string> words = {"Abbruch",
                                                "Aktiv",
                                                "Aktivieren",
                                                "Alle",
                                                "Anwenderprogramm",
                                                "Anwendung",
                                                "Anwendungen",
                                                "anzeigen",
                                                "auf",
                                                "Aufnahme",
                                                "Aufnahmen",
                                                "Ausgang",
                                                "Automatische",
                                                "autonom",
                                                "Autonom",
                                                "begrenzen",
                                                "Beenden",
                                                "bei",
                                                "belegt",
                                                "bis",
                                                "Das",
                                                "Datei",
                                                "Deaktiviere",
                                                "der",
                                                "Der",
                                                "des",
                                                "Die",
                                                "Dies",
                                                "Eingangsauswahl",
                                                "einstellen",
                                                "Einstellungen",
                                                "Elektrisch",
                                                "Ereignisobjekt",
                                                "Erkennung",
                                                "erst",
                                                "Fehler",
                                                "Fehlermeldungen",
                                                "Fenstersteuerung",
                                                "geben",
                                                "gegen",
                                                "Hinweis",
                                                "Immer",
                                                "im",
                                                "Initialisierungsfehler",
                                                "ist",
                                                "Ja",
                                                "Karte",
                                                "Kartenspeicher",
                                                "Kein",
                                                "Keine",
                                                "Konflikten",
                                                "konnte",
                                                "konnten",
                                                "Kontakt",
                                                "Latenz",
                                                "manuell",
                                                "Meldungen",
                                                "mit",
                                                "Modul",
                                                "nicht",
                                                "Niemals",
                                                "Optimiertes",
                                                "Optisch",
                                                "Pitchbar",
                                                "Sie",
                                                "Sonstiges",
                                                "Speicher",
                                                "synchron",
                                                "Treiber",
                                                "und",
                                                "von",
                                                "Vordergrund",
                                                "Warnung",
                                                "werden",
                                                "Wiedergabe",
                                                "Wiedergabeauswahl",
                                                "wurde",
                                                "zu"};
    // The German letters are searched as substrings of the UTF-8 text. In the default C locale
    // isalpha does not count their bytes as letters, so the word scan below would split a word at
    // them.
    for (const char* letter : {"ä", "ö", "ü", "Ä", "Ö", "Ü", "ß"})
        if (text.find(letter) != std::string::npos)
            return ::testing::AssertionFailure() << "\"" << letter << "\" in: " << text;
    std::string word;
    // The loop runs one step past the end and reads a space there, so the last word is checked
    // too: "Fehler" alone fails.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ' ';
        // A '&' neither ends nor joins a word, so "&Beenden" and "Be&enden" are both checked as
        // "Beenden".
        if (c == '&')
            continue;
        // The cast keeps bytes above 0x7F from reaching isalpha as negative values, which it does
        // not accept.
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += c;
            continue;
        }
        // Any non-letter ends the word: "Karte2" fails on "Karte". Runs of separators leave an
        // empty word, which is never in the set.
        if (words.count(word) != 0)
            return ::testing::AssertionFailure() << "\"" << word << "\" in: " << text;
        word.clear();
    }
    return ::testing::AssertionSuccess();
}

} // namespace language::test
