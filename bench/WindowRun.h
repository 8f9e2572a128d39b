#pragma once

#include <QString>

// One measurement in this process: the window set as the program creates it, the main window
// shown, the data file loaded and the result saved through the main window's own code, then
// rows added one at a time to the loaded table. Prints one line for the parent:
// "load_s save_s peak_kb add_us add_and_paint_us rows".
int RunInWindowSet(int& argc, char** argv, const QString& dataFile, const QString& resultFile);
