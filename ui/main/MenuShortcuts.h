#pragma once

class TForm1;

// The standard keys of the main window's commands, shown in the menu beside their captions;
// the Alt+letter access keys stay as they are.
void AssignMenuShortcuts(TForm1& form);
