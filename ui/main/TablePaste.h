#pragma once

struct TGridPaste;
class TForm1;

// Sets up what copying and pasting mean in the results table: t and the result cells are
// copied with the user's decimal separator (a saved file keeps them as they stand); a block whose first line names n1, n2 and t goes to the columns
// it names, with its label column in "Nummer"; a paste is handled by TablePasted.
void ConnectTableClipboard(TForm1& form);

// After a block was pasted into the table: the pasted rows count as added data sets (NextRow
// moves past the block when the block reaches it, so no later addition overwrites them); the
// status bar says how many rows were pasted; every pasted row that touches n1, n2 or t is
// recomputed from top to bottom. A floating-point fault stops the recomputation at its row
// and goes on to the error report; the rows below keep their pasted texts.
void TablePasted(TForm1& form, const TGridPaste& paste);
