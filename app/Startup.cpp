#include "app/Startup.h"

#include "app/FloatingPointSettings.h"
#include "ui/language/Language.h"
#include "core/Numbers.h"
#include "platform/Application.h"

void PrepareProcess()
{
    EstablishFloatingPointSettings();
    SetDecimalSeparator(UserDecimalSeparator());
}

void ConnectApplication(TApplication& application)
{
    // The language's catalogues, Qt's own among them, go into the application just made.
    SetLanguage(CurrentLanguage());
    application.OnSettingsChange = [] { SetDecimalSeparator(UserDecimalSeparator()); };
    application.OnException = [] { EstablishFloatingPointSettings(); };
}
