#pragma once

class TForm1;

// What helps a user find the way around the results table: a tooltip on every header saying
// in plain words what the column holds, the hint on the empty table, and room made for new
// columns (the window widens, or the table scrolls to them).
void GuideTable(TForm1& form);
