#pragma once

#include "app/WindowSet.h"
#include "platform/SettingsStore.h"
#include "ui/main/Unit1.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace bench {

// The windows start as at a very first start, whatever the user's own settings hold (an
// interval level kept from a session would add its columns to every measurement).
inline void UseFreshSettings()
{
    static QTemporaryDir folder;
    SettingsStore::UsePrivateFolder(folder.path());
}

// Lets the view lay itself out and paint, as it would before the user sees the result.
inline void SettleView()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The program's windows as at a very first start, the main window shown and painted, in the
// application the caller has made as the program makes it.
inline void ShowFreshWindows()
{
    UseFreshSettings();
    CreateWindowSet();
    Form1->Show();
    SettleView();
}

}  // namespace bench
