#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QApplication;

// The application object: owns Qt's application, gives the title and is the one place where
// a fault that leaves an event handler is reported.
class TApplication : public QObject {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // The executable's file name without folder, cut before its first ".", with every
    // character after the first in lower case.
    static QString TitleFromExecutable(const QString& path);
    QString Title() const { return title_; }

    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }

    // Call from inside a catch block: shows the error report for the exception in flight.
    void HandleException();
    // The error report itself: title, the "." rule, error icon, one OK, modal for the program.
    void ShowException(const QString& message);
    static QString ReportText(const QString& message);

    // Runs after every report; the program resets its floating-point state here.
    std::function<void()> OnException;
    // Runs when the user's regional settings are announced as changed.
    std::function<void()> OnSettingsChange;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<QApplication> app_;
    QString title_;
    bool terminated_ = false;
};

extern TApplication* Application;

// Every event handler runs under the error report: no exception may cross Qt's event loop.
template <class Handler>
void RunHandler(Handler&& handler)
{
    try {
        handler();
    } catch (...) {
        if (Application)
            Application->HandleException();
    }
}

// The user's decimal symbol, or '.' when it is unreadable or not a single ASCII character.
char UserDecimalSeparator();
