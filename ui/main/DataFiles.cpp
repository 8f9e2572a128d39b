#include "ui/main/DataFiles.h"

#include "platform/Application.h"
#include "platform/FileDrop.h"
#include "ui/main/DecimalMarkOffer.h"
#include "ui/main/Unit1.h"

void LoadDataFiles(TForm1& form, const QStringList& fileNames)
{
    // Each file is a handler of its own, as each "Indlæs" is.
    for (const QString& fileName : fileNames)
        RunHandler([&] { LoadFileOfferingOtherMark(form, fileName); });
}

void AcceptDroppedDataFiles(TForm1& form)
{
    AcceptFileDrops(&form, [&form](const QStringList& fileNames) { LoadDataFiles(form, fileNames); });
}
