/*
 * Sets up Qt's application object and derives the window title from the executable's name. It
 * reports any exception that escapes an event handler in one modal error box, then calls
 * OnException. Locale changes sent to the application are forwarded to OnSettingsChange. The
 * global Application is set only at the end of the constructor, and RunHandler needs it set to
 * report anything.
 */
#include "platform/Application.h"

#include "platform/Design.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <clocale>
#include <exception>

// Set by the constructor. The destructor clears it only while it still points at that object.
TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv)
{
    app_ = std::make_unique<QApplication>(argc, argv);
    // QApplication adopts the user's locale for the C library; numbers we print must keep ".".
    std::setlocale(LC_NUMERIC, "C");
    // Every window is closed or hidden explicitly; only the main window ends the run.
    app_->setQuitOnLastWindowClosed(false);

    // When the design family is not installed, Qt tries these families in the order given.
    QFont::insertSubstitutions(QString::fromLatin1(DesignFontFamily),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("Arimo"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});

    title_ = TitleFromExecutable(QCoreApplication::applicationFilePath());
    // The filter sees the events sent to the QApplication, among them LocaleChange.
    app_->installEventFilter(this);
    Application = this;
}

TApplication::~TApplication()
{
    if (Application == this)
        Application = nullptr;
}

// Example: "CALC.V2.EXE" is cut at its first dot to "CALC", then lowered after the first letter to
// "Calc".
QString TApplication::TitleFromExecutable(const QString& path)
{
    QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    // A one-character name is left as it is.
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

void TApplication::Run()
{
    QApplication::exec();
}

void TApplication::Terminate()
{
    terminated_ = true;
    // Leaves every event loop, the ones of open message boxes and file dialogs included.
    // (quit() would first ask every window to close, and the credit window refuses.)
    QCoreApplication::exit(0);
}

QString TApplication::ReportText(const QString& message)
{
    // Adds a period when the last character's code is above '.', as letters and digits are. "Disk
    // full" becomes "Disk full.", while "Done." and text ending in ")" stay unchanged. An empty
    // message stays empty.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

void TApplication::HandleException()
{
    QString message;
    try {
        // Rethrows the exception in flight so its type can be tested. Only a std::exception yields
        // text; any other type gives an empty message.
        throw;
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
    }
    ShowException(message);
}

void TApplication::ShowException(const QString& message)
{
    // A widget holding the mouse grab would keep the box from getting clicks.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();

    // QPointer turns null if the widget is destroyed while the box is open, so focus is restored
    // only to a widget that still exists.
    QPointer<QWidget> focus = QApplication::focusWidget();
    QMessageBox box(QMessageBox::Critical, title_, ReportText(message), QMessageBox::Ok,
                    QApplication::activeWindow());
    RunModalBox(box);
    if (focus)
        focus->setFocus();
    if (OnException)
        OnException();
}

bool TApplication::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LocaleChange && watched == app_.get() && OnSettingsChange)
        RunHandler(OnSettingsChange);
    return QObject::eventFilter(watched, event);
}

char UserDecimalSeparator()
{
    const QString symbol = QLocale::system().decimalPoint();
    // Only printable ASCII is accepted: space (32) and DEL (127) are excluded. For example, "," is
    // returned as ','.
    if (symbol.size() == 1 && symbol.at(0).unicode() > 32 && symbol.at(0).unicode() < 127)
        return static_cast<char>(symbol.at(0).unicode());
    return '.';
}
