#include "app/Startup.h"
#include "app/WindowSet.h"
#include "platform/Application.h"
#include "ui/main/Unit1.h"

#include <exception>

int main(int argc, char** argv)
{
    PrepareProcess();
    TApplication application(argc, argv);
    ConnectApplication(application);
    try {
        CreateWindowSet();
        Form1->Show();
    } catch (...) {
        application.HandleException();
        return 0;
    }
    application.Run();
    return 0;
}
