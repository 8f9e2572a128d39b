/*
 * Gives six of the main window's menu actions their key combinations: Ctrl with N, O, S or Q,
 * plain F1, and Shift+F1.
 */
#include "ui/main/MenuShortcuts.h"

#include "ui/main/Unit1.h"

#include <QAction>

void AssignMenuShortcuts(TForm1& form)
{
    form.Indtast1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    form.Indls1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    form.Gemresultat1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    form.Afslut1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    form.Forkalring1->setShortcut(QKeySequence(Qt::Key_F1));
    form.aboutMeasuresAction->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
}
