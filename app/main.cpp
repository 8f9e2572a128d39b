#include "app/CommandLine.h"
#include "app/ProgramIcon.h"
#include "app/Startup.h"
#include "app/WindowSet.h"
#include "platform/Application.h"
#include "ui/language/Language.h"
#include "ui/main/Unit1.h"

#include <exception>

int main(int argc, char** argv)
{
    PrepareProcess();
    const QStringList arguments = ArgumentsOf(argc, argv);
    // The command line speaks Danish unless --language names another language; the windows
    // take that one too, or else the language the user last chose under "Vis" > "Sprog".
    if (const std::optional<Language> language = LanguageArgument(arguments))
        ChooseLanguageForRun(*language);
    const CommandLine command = ReadCommandLine(arguments);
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
