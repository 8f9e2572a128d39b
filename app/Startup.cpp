#include "app/Startup.h"

#include "app/FloatingPointSettings.h"
#include "core/Numbers.h"
#include "platform/Application.h"

void PrepareProcess()
{
    EstablishFloatingPointSettings();
    SetDecimalSeparator(UserDecimalSeparator());
}

void ConnectApplication(TApplication& application)
{
    application.OnSettingsChange = [] { SetDecimalSeparator(UserDecimalSeparator()); };
    application.OnException = [] { EstablishFloatingPointSettings(); };
}
