#include "app/CommandLine.h"
#include "app/ProgramIcon.h"
#include "app/Startup.h"
#include "app/WindowSet.h"
#include "platform/Application.h"
#include "ui/main/Unit1.h"

#include <exception>

int main(int argc, char** argv)
{
    PrepareProcess();
    const CommandLine command = ReadCommandLine(ArgumentsOf(argc, argv));
    if (const std::optional<int> status = RunWithoutWindows(command, argc, argv))
        return *status;

    TApplication application(argc, argv);
    ConnectApplication(application);
    SetProgramIcon();
    try {
        CreateWindowSet();
        Form1->Show();
    } catch (...) {
        application.HandleException();
        return 0;
    }
    LoadDataFilesWhenRunning(command.files);
    application.Run();
    return 0;
}
