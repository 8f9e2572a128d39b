#include "app/Startup.h"

#include "app/FloatingPointSettings.h"
#include "ui/language/Language.h"
#include "core/Numbers.h"
#include "platform/Application.h"

#include <csignal>

namespace {

FileSystem::MissingStandardStreams missingAtStart;

}  // namespace

void PrepareProcess()
{
    // A closed descriptor 0 to 2 would be taken by the next file opened: an X11 socket or
    // Qt's event descriptor would then receive what is meant for the stream.
    missingAtStart = FileSystem::OpenMissingStandardStreams();
#ifdef SIGXFSZ
    // Beyond `ulimit -f` a write then fails with EFBIG, which the save reports, and the old
    // file stays as it was.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    EstablishFloatingPointSettings();
    SetDecimalSeparator(UserDecimalSeparator());
}

const FileSystem::MissingStandardStreams& StreamsMissingAtStart()
{
    return missingAtStart;
}

void ConnectApplication(TApplication& application)
{
    // The language's catalogues, Qt's own among them, go into the application just made.
    SetLanguage(CurrentLanguage());
    application.OnSettingsChange = [] { SetDecimalSeparator(UserDecimalSeparator()); };
    application.OnException = [] { EstablishFloatingPointSettings(); };
}
