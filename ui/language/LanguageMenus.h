#pragma once

#include "core/ReportText.h"
#include "ui/language/Language.h"

#include <QObject>

class QAction;
class QActionGroup;
class QMenu;
class TForm1;

// "Vis" > "Sprog": the interface's language, Danish or English, switched at once in every
// window; and "Vis" > "Rapportlinje": the language and decimal mark of "Kopiér som tekst",
// a choice of its own (English with a point at the first start).
class LanguageMenus : public QObject {
    Q_OBJECT
public:
    explicit LanguageMenus(TForm1& form);

    QMenu* languageMenu;
    QAction* danishAction;
    QAction* englishAction;
    QMenu* reportMenu;
    QAction* englishReportAction;
    QAction* danishReportAction;

    // What the items do; the menus then show the choice.
    void ChooseLanguage(Language language);
    void ChooseReportStyle(ReportStyle style);

signals:
    void LanguageChosen(Language language);
    void ReportStyleChosen(ReportStyle style);

private:
    void ShowChoices();

    TForm1& form_;
};
