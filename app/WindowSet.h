#pragma once

// Creates the four windows in their order and fills Form1 to Form4; the main window is first.
// Then the choices remembered from earlier runs are restored into them.
void CreateWindowSet();
// Destroys them again, last first (the program itself keeps them to the end of the run).
void DestroyWindowSet();
