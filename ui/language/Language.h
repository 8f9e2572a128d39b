#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The language of the interface, of --help and of batch mode's messages. Danish is the
// program's own and its source texts; English comes from translations/morvik_en.ts.
enum class Language { Danish, English };

// "da" and "en", as --language and the settings write them.
QString LanguageCode(Language language);
std::optional<Language> LanguageOfCode(const QString& code);

// Danish at every start, whatever the system's locale, until SetLanguage says otherwise.
Language CurrentLanguage();
// Installs the language's catalogues: ours, Qt's own for its dialogs and buttons, and what
// Qt's Danish catalogue lacks; every window then shows it at once. Also gives core, io and
// check their texts in it. Safe before the application object exists.
void SetLanguage(Language language);
// --language: this language for the whole run; the one the settings remember is not taken.
void ChooseLanguageForRun(Language language);
bool LanguageChosenForRun();
