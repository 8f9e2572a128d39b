#pragma once

#include <QStringList>

class TForm1;

// Loads the files one after the other, in the order given, each as "Indlæs" loads the file
// chosen in its dialog: a file that cannot be read is reported and the next one is still
// loaded; a computation fault is reported and ends the loading of that file only.
void LoadDataFiles(TForm1& form, const QStringList& fileNames);

// Files dropped on the main window are loaded that way, in the order of the drop.
void AcceptDroppedDataFiles(TForm1& form);
