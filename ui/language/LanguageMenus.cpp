/*
 * Adds two submenus to the form's Vis1 menu after a separator: report style with two checkable
 * items, and language with two. Each pair sits in its own exclusive QActionGroup. Selecting an
 * item calls ChooseLanguage or ChooseReportStyle, which apply the choice, re-check the items from
 * the current state and emit a signal. The Translate callback sets the titles and report item
 * texts and also refreshes the checks.
 */
#include "ui/language/LanguageMenus.h"

#include "platform/Controls.h"
#include "platform/Translation.h"
#include "ui/main/Unit1.h"
#include "ui/plot/TableEffects.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {

QAction* AddChoice(QMenu* menu, QActionGroup* group, std::function<void()> choose)
{
    // The item is created without text; the constructor or the Translate callback names it
    // afterwards.
    QAction* item = AddMenuItem(menu, QString(), [choose = std::move(choose)](QObject*) { choose(); });
    item->setCheckable(true);
    group->addAction(item);
    return item;
}

}  // namespace

LanguageMenus::LanguageMenus(TForm1& form) : QObject(&form), form_(form)
{
    form_.Vis1->addSeparator();
    reportMenu = form_.Vis1->addMenu(QString());
    auto* styles = new QActionGroup(this);
    englishReportAction = AddChoice(reportMenu, styles, [this] { ChooseReportStyle(ReportStyle::English); });
    danishReportAction = AddChoice(reportMenu, styles, [this] { ChooseReportStyle(ReportStyle::Danish); });

    languageMenu = form_.Vis1->addMenu(QString());
    auto* languages = new QActionGroup(this);
    danishAction = AddChoice(languageMenu, languages, [this] { ChooseLanguage(Language::Danish); });
    englishAction = AddChoice(languageMenu, languages, [this] { ChooseLanguage(Language::English); });
    // Each language is named in itself, so that a user who reads only one finds it.
    danishAction->setText(QStringLiteral("Dansk"));
    englishAction->setText(QStringLiteral("English"));

    Translate(this, [this] {
        reportMenu->setTitle(tr("Rapportlinje"));
        englishReportAction->setText(tr("Engelsk (95% CI, punktum)"));
        danishReportAction->setText(tr("Dansk (95 % KI, komma)"));
        languageMenu->setTitle(tr("Sprog"));
        ShowChoices();
    });
    // Runs after both submenus are added, so they get access keys together with the rest of the
    // main menu.
    AssignAccessKeys(form_.MainMenu1);
}

void LanguageMenus::ChooseLanguage(Language language)
{
    // The catalogues are reinstalled only when the language actually changes; the menus are
    // refreshed and the signal is emitted either way.
    if (language != CurrentLanguage())
        SetLanguage(language);
    ShowChoices();
    emit LanguageChosen(language);
}

void LanguageMenus::ChooseReportStyle(ReportStyle style)
{
    form_.Effects->Style = style;
    ShowChoices();
    emit ReportStyleChosen(style);
}

void LanguageMenus::ShowChoices()
{
    (CurrentLanguage() == Language::English ? englishAction : danishAction)->setChecked(true);
    (form_.Effects->Style == ReportStyle::Danish ? danishReportAction : englishReportAction)->setChecked(true);
}
