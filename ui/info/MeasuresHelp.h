#pragma once

#include "platform/Form.h"

#include <QString>

class QAction;
class QTextBrowser;
class TForm1;

// The window "Om målene": every value Morvik computes with its formula and what it is for, how
// each interval is found, how the report line is built, and where other tools' conventions
// differ. Rich text with the formulas set as formulas, in the interface's language. It stands
// beside the explanation window, which keeps its own text. Built on its first showing and only
// hidden when closed.
class TMeasuresHelp : public TForm {
    Q_OBJECT
public:
    explicit TMeasuresHelp(QWidget* parent = nullptr);

    QTextBrowser* Text;

    // The document, in the interface's language.
    static QString Html();
};

// "Om målene" in the menu bar, after "Forklaring", whose single action stays as it is.
QAction* AddMeasuresHelpItem(TForm1& form);
// The help window of this main window, built when it is not there yet, and shown.
TMeasuresHelp* ShowMeasuresHelp(TForm1& form);
