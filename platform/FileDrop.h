#pragma once

#include <QStringList>
#include <functional>

class QMimeData;
class QWidget;

// Lets local files be dropped on the window. onDrop receives their paths in the order of the
// drop; it runs once the drop has finished, so it may show message boxes.
void AcceptFileDrops(QWidget* window, std::function<void(const QStringList& fileNames)> onDrop);

// The local files among the URLs of a drag, in order; empty when there are none.
QStringList DroppedFiles(const QMimeData* data);
