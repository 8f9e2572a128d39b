#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <functional>

class QMenu;
class QMenuBar;
class QAction;
class QLayout;
class QMainWindow;

// Controls placed at designed positions, in designed pixels, inside their container.
void SetBounds(QWidget* control, int left, int top, int width, int height);
void SetFontPoints(QWidget* control, int points);

// Makes client the window's central widget: the bar of controls along its top, the body below
// taking the room that is left, and a text at the left of the status bar, which is returned.
QLabel* SetBarAndBody(QMainWindow& window, QWidget* client, QLayout* bar, QWidget* body);

class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent) : QLabel(parent) {}
};

// An edit field; reached by keyboard or by the program, it selects its whole text.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent) : QLineEdit(parent) {}

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent);
    std::function<void(QObject* Sender)> OnClick;
};

// A panel with the raised border of a plain container.
class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent);
};

// A multi-line text box that wraps at its width and scrolls vertically only.
class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent);
    void SetLines(const QStringList& lines);
    QStringList Lines() const;
};

// A status bar as high as its font and its items need, at any scale: the main window gives a
// status bar no more than its minimum height, so that minimum is the natural height.
class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent) : QStatusBar(parent) { setSizeGripEnabled(true); }
    QSize minimumSizeHint() const override { return QSize(QStatusBar::minimumSizeHint().width(), sizeHint().height()); }
};

// A menu item whose handler runs under the error report.
QAction* AddMenuItem(QMenu* menu, const QString& caption, std::function<void(QObject* Sender)> handler);
// Gives every item of every level the first letter of its caption that no earlier item of the
// same level uses as its access key, again whenever the language changes.
void AssignAccessKeys(QMenuBar* bar);
QString CaptionWithAccessKey(const QString& caption, QString& usedKeys);
