/*
 * Helpers for GUI tests that act as a user on the running application. BoxAnswerer and WhenModal
 * poll every 5 ms for the active modal widget and answer it; AnswerFileDialog and CancelFileDialog
 * build on WhenModal. QtWarningCollector puts itself in front of Qt's message handler for as long
 * as it lives. The key helpers send events to the focus widget and then process events, so queued
 * work has run before the next step.
 */
#include "tests/support/GuiTest.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

BoxAnswerer::BoxAnswerer()
{
    // Each tick answers at most one box, the one that is modal and visible at that moment.
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // The box is recorded before the click, because the click closes it.
        seen_.push_back({box->windowTitle(), box->text(), box->icon()});
        if (QAbstractButton* button = box->defaultButton())
            button->click();
        else
            box->accept();
    });
    poll_.start();
}

BoxAnswerer::~BoxAnswerer()
{
    poll_.stop();
}

namespace {

// Set by the constructor and cleared by the destructor; Collect reads it, since a message handler
// is a plain function with no object.
QtWarningCollector* activeCollector = nullptr;

}  // namespace

QtWarningCollector::QtWarningCollector()
{
    activeCollector = this;
    previous_ = qInstallMessageHandler(&QtWarningCollector::Collect);
}

QtWarningCollector::~QtWarningCollector()
{
    qInstallMessageHandler(previous_);
    activeCollector = nullptr;
}

void QtWarningCollector::Collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QtWarningCollector* collector = activeCollector;
    const bool offscreenNote = message.startsWith(QStringLiteral("This plugin does not support"));
    if (collector && type != QtDebugMsg && type != QtInfoMsg && !offscreenNote)
        collector->seen_.push_back(message);
    if (collector && collector->previous_)
        collector->previous_(type, context, message);
}

void WhenModal(std::function<void(QWidget*)> answer)
{
    // The timer deletes itself after the first modal it sees; until a modal shows, it keeps
    // polling.
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // Stopping before answer runs means answer runs once, even if it starts its own event
        // loop.
        poll->stop();
        poll->deleteLater();
        answer(modal);
    });
    poll->start();
}

void TypeIntoFocus(const QString& text)
{
    for (QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target, c.toLatin1());
        // The editor commits and closes through queued calls.
        QCoreApplication::processEvents();
    }
}

void KeyIntoFocus(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    QCoreApplication::processEvents();
}

QWidget* FocusOnceSettled(QWidget* expected, int timeoutMs)
{
    // qWaitFor processes events while it waits, so queued activation can arrive.
    if (!QTest::qWaitFor([expected] { return QApplication::focusWidget() == expected; }, timeoutMs))
        return QApplication::focusWidget();
    return expected;
}

QLineEdit* NameField(QFileDialog* dialog)
{
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

void AnswerFileDialog(const QString& typed, std::function<void(QFileDialog*)> first)
{
    WhenModal([typed, first](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QLineEdit* name = dialog ? NameField(dialog) : nullptr;
        if (!name) {
            // The wrong modal is closed so that the test does not hang on it.
            ADD_FAILURE() << "expected a file dialog, got " << modal->metaObject()->className();
            modal->close();
            return;
        }
        if (first)
            first(dialog);
        // The dialog lets typing override its preselected file only while the field has the
        // focus, as it has for a user who types.
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }));
        name->setFocus();
        EXPECT_TRUE(name->hasFocus());
        // A null text keeps the field's text, while an empty one clears it.
        if (!typed.isNull())
            name->setText(typed);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

void CancelFileDialog()
{
    WhenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
}

QString Clipboard()
{
    return QGuiApplication::clipboard()->text();
}

void SetClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}
