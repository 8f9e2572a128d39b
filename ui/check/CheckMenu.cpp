/*
 * Finds or builds the single checker window of a main window and shows it, and adds the menu item
 * that opens it, placed just before form.N1 in form.Data1.
 */
#include "ui/check/CheckMenu.h"

#include "platform/Controls.h"
#include "platform/Translation.h"
#include "ui/check/CheckForm.h"
#include "ui/main/Unit1.h"

#include <QAction>
#include <QMenu>

TCheckForm* ShowCheckWindow(TForm1& form)
{
    // The main window owns its checker, so one that is destroyed takes it along.
    auto* window = form.findChild<TCheckForm*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new TCheckForm(form);
    window->Show();
    return window;
}

QAction* AddCheckMenuItem(TForm1& form)
{
    QAction* item = AddMenuItem(form.Data1, QString(), [&form](QObject*) { ShowCheckWindow(form); });
    Translate(item, [item] { item->setText(TCheckForm::tr("Tjek rapporterede resultater…")); });
    // AddMenuItem puts the item at the end of the menu, so it is taken out again and inserted
    // before N1.
    form.Data1->removeAction(item);
    form.Data1->insertAction(form.N1, item);
    return item;
}
