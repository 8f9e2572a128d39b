/*
 * Keeps the interface language in file-level state that starts as Danish and not chosen for the
 * run. SetLanguage records the language, points the core text lookup at Translated, and installs
 * Qt's catalogue for it from Qt's translations folder together with one of the program's resource
 * catalogues.
 */
#include "ui/language/Language.h"

#include "core/Texts.h"
#include "platform/Translation.h"

#include <QDir>
#include <QLibraryInfo>

namespace {

Language current = Language::Danish;
bool chosenForRun = false;

QString QtCatalogue(const char* name)
{
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(QString::fromLatin1(name));
}

std::string CoreText(const char* context, const char* danish)
{
    return Translated(context, danish).toStdString();
}

}  // namespace

QString LanguageCode(Language language)
{
    // Any value other than English gives "da"; LanguageOfCode accepts only the exact lower-case
    // codes and returns nullopt for anything else.
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("da");
}

std::optional<Language> LanguageOfCode(const QString& code)
{
    if (code == QStringLiteral("da"))
        return Language::Danish;
    if (code == QStringLiteral("en"))
        return Language::English;
    return std::nullopt;
}

Language CurrentLanguage()
{
    return current;
}

void SetLanguage(Language language)
{
    current = language;
    SetTextLookup(&CoreText);
    if (language == Language::English)
        InstallCatalogues({QtCatalogue("qtbase_en.qm"), QStringLiteral(":/i18n/morvik_en.qm")});
    else
        InstallCatalogues({QtCatalogue("qtbase_da.qm"), QStringLiteral(":/i18n/qtbase_supplement_da.qm")});
}

void ChooseLanguageForRun(Language language)
{
    chosenForRun = true;
    SetLanguage(language);
}

bool LanguageChosenForRun()
{
    return chosenForRun;
}
