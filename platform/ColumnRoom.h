#pragma once

class QTableView;

// When columns are added to the view while its window is shown and the window is too narrow
// for them, the window widens to show them, as far as the available width of its screen
// allows, moving left if its frame would pass the screen's right edge. Whatever still does not
// fit is scrolled to: the first new column is brought into view.
void MakeRoomForNewColumns(QTableView* view);

// Widens the window as above when its columns have grown past the view.
void WidenForColumns(QTableView* view);
