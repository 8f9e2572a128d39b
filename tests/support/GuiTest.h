#pragma once

#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

class QFileDialog;
class QLineEdit;
class QWidget;

// A message box as the user saw it.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
};

// While it lives, answers every modal message box with its default button and remembers it,
// so no test can hang on a box.
class BoxAnswerer {
public:
    BoxAnswerer();
    ~BoxAnswerer();
    const std::vector<SeenBox>& Seen() const { return seen_; }

private:
    QTimer poll_;
    std::vector<SeenBox> seen_;
};

// While it lives, collects the warnings Qt reports, such as an editor that "does not belong to
// this view". The offscreen platform's notes about what only a real window system can do
// (raise a window, size hints) are about the test's platform, not the program, and are left out.
class QtWarningCollector {
public:
    QtWarningCollector();
    ~QtWarningCollector();
    QtWarningCollector(const QtWarningCollector&) = delete;
    QtWarningCollector& operator=(const QtWarningCollector&) = delete;
    const std::vector<QString>& Seen() const { return seen_; }

private:
    static void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message);
    std::vector<QString> seen_;
    QtMessageHandler previous_ = nullptr;
};

// Runs answer on the next modal widget (a dialog or box) once it is shown.
void WhenModal(std::function<void(QWidget*)> answer);

// Answers the next file dialog as a user does: optionally looks at it or changes it, types a
// name into the name field (a null text keeps what the dialog shows) and presses Enter.
void AnswerFileDialog(const QString& typed, std::function<void(QFileDialog*)> first = {});
void CancelFileDialog();
QLineEdit* NameField(QFileDialog* dialog);

// One application for the whole run, on the offscreen platform unless told otherwise, set up
// as the program sets itself up.
int RunGuiTests(int argc, char** argv);

// Types text into whatever has the keyboard focus, one key at a time.
void TypeIntoFocus(const QString& text);
void KeyIntoFocus(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The system clipboard's text, as a user's paste would find it, and set as another program would.
QString Clipboard();
void SetClipboard(const QString& text);

// The focus widget once it is expected, or whatever has the focus when timeoutMs has passed.
// Offscreen, activation and the focus that comes with it arrive through queued events; unlike
// QTRY_COMPARE, which reports to QtTest and not to GoogleTest, this lets the test assert.
QWidget* FocusOnceSettled(QWidget* expected, int timeoutMs = 5000);
