#pragma once

class QAction;
class TCheckForm;
class TForm1;

// "Data" > "Tjek rapporterede resultater…": put before the separator above "Afslut", so that
// the menu's own items keep their order. The window is built on its first showing.
QAction* AddCheckMenuItem(TForm1& form);

// The checker's window of this main window, built and shown when it is not there yet.
TCheckForm* ShowCheckWindow(TForm1& form);
