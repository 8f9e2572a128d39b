#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <memory>

class QAbstractButton;
class QAction;
class QComboBox;
class QWidget;
class SettingsStore;
class TOpenDialog;

// Choices kept in a settings store under a key: each is restored at once when the store holds
// it (through the control, so that its handler runs as if the user had chosen it) and stored
// at every change. Nothing is stored before the user changes something, so a first start is
// exactly the designed one.
using SharedSettings = std::shared_ptr<SettingsStore>;

// A checkable action or check box: on or off.
void RememberChecked(const SharedSettings& store, const QString& key, QAction* action);
void RememberChecked(const SharedSettings& store, const QString& key, QAbstractButton* button);
// One of several checkable actions, kept by its caption; restored by triggering it.
void RememberChoice(const SharedSettings& store, const QString& key, const QList<QAction*>& actions);
// An item of a list, kept by its text.
void RememberChoice(const SharedSettings& store, const QString& key, QComboBox* box);
// The folder of the file last chosen in the dialog; the dialog opens there.
void RememberFolder(const SharedSettings& store, const QString& key, TOpenDialog& dialog);
// A window's position, size and maximised state, once the user has moved or resized it. It
// is kept when the window is hidden or closed and when the program ends, and restored only
// where the window's frame fits the available area of a screen that is there.
void RememberPlacement(const SharedSettings& store, const QString& key, QWidget* window);

// While it lives the program itself moves or resizes the window (to make room for new columns,
// say). That is no choice of the user's: as long as the window stays where the program put it,
// what is kept is the placement before.
class PlacementByProgram {
public:
    explicit PlacementByProgram(QWidget* window);
    ~PlacementByProgram();
    PlacementByProgram(const PlacementByProgram&) = delete;
    PlacementByProgram& operator=(const PlacementByProgram&) = delete;

private:
    QWidget* window_;
    QRect before_;
};
