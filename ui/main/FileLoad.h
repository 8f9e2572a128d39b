#pragma once

#include "io/DataFileReader.h"

#include <QString>

class TForm1;

// What one load into the main window did.
struct LoadOutcome {
    bool finished = false;  // read to the end, neither refused nor stopped by a fault
    ReadCounts counts;
};

// Loads the file into the main window as "Indlæs" does once its dialog has given a name,
// reading t with the given decimal mark: progress and the counts in the status bar, a file
// that cannot be read or does not fit in memory reported in an information box (the table is
// then as it was before), a computation fault on to the error report.
LoadOutcome LoadFile(TForm1& form, const QString& fileName, char decimalMark);

// The same with the user's decimal mark, and then, when lines got no results that the other
// mark would have read, the status bar says how many and a question offers to read the file
// again with that mark, for this reading only. Asked at most once a load.
void LoadFileAsking(TForm1& form, const QString& fileName);

// "17 linjer bruger punktum som decimaltegn."
QString OtherMarkNote(long long lines, char mark);
// "17 linjer bruger punktum som decimaltegn. Indlæs filen igen med punktum?"
QString OtherMarkQuestion(long long lines, char mark);
