#pragma once

#include "io/TableFileReader.h"

#include "core/RowOrigins.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class TForm1;

// The table as it was before a load, so that a load can be taken back whole: the rows it
// added go, and the one row it may have filled again (the row NextRow, when it existed) gets
// its texts and its origin back. Good for as long as nothing else changed the table.
class TableBeforeLoad {
public:
    explicit TableBeforeLoad(TForm1& form);
    void Restore() const;

private:
    TForm1* form_;
    int rowCount_;
    int32_t nextRow_;
    std::vector<std::string> cells_;
    RowOrigins::Saved origin_;
};

// What one load into the main window did.
struct LoadOutcome {
    bool finished = false;  // read to the end, neither refused nor stopped by a fault
    ReadCounts counts;
};

// Loads the file into the main window as "Indlæs" does once its dialog has given a name,
// reading t with the given decimal mark (a file whose first line names its columns by those
// names, any other as a plain data file; see io/TableFileReader.h): progress and the counts in
// the status bar, a file that cannot be read or does not fit in memory reported in an
// information box (the table is then as it was before), a computation fault on to the error
// report.
LoadOutcome LoadFile(TForm1& form, const QString& fileName, char decimalMark);
