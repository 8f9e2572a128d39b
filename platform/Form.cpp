/*
 * Gives each top-level window a design font, placement in designed pixels and some shared
 * behaviour. A static pointer to the last activated form makes OnActivate fire only when
 * activation really moves to another form; hiding or destroying a form clears it. Closing the main
 * form ends the application, and Enter presses the focused button or DefaultButton. Each
 * programmatic show fits the window to the screen at once, then once more on its first exposure,
 * when the frame size is known.
 */
#include "platform/Form.h"

#include "platform/Application.h"
#include "platform/Design.h"
#include "platform/FormFit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QHideEvent>
#include <QFont>
#include <QKeyEvent>
#include <QPushButton>
#include <QMenuBar>
#include <QShowEvent>
#include <QWindow>

TForm::TForm(QWidget* parent) : QMainWindow(parent)
{
    QFont font(QString::fromLatin1(DesignFontFamily));
    font.setPointSize(8);
    setFont(font);
}

TForm::~TForm()
{
    // Clears the shared pointer so that no later activation is compared against a destroyed form.
    if (lastActiveForm_ == this)
        lastActiveForm_ = nullptr;
}

void TForm::SetPosition(int left, int top)
{
    move(Px(left), Px(top));
}

void TForm::SetClientSize(int width, int height)
{
    // resize sets the whole window, menu bar included; adding the bar's height keeps the designed
    // client height, e.g. Px(height) 300 with a 22-pixel bar gives 322.
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    resize(Px(width), Px(height) + menuHeight);
}

void TForm::Show()
{
    // show() alone would leave a minimised form minimised.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

QWidget* TForm::ActiveControl() const
{
    QWidget* focus = focusWidget();
    // Falls back to the control set last, which reads null once that widget is deleted since it is
    // held in a QPointer.
    return focus ? focus : activeControl_.data();
}

void TForm::SetActiveControl(QWidget* control)
{
    activeControl_ = control;
    // Only a widget that accepts focus is given it; the control is remembered either way.
    if (control && control->focusPolicy() != Qt::NoFocus)
        control->setFocus(Qt::OtherFocusReason);
}

void TForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Returning to the same form after a dialog leaves lastActiveForm_ unchanged, so OnActivate
    // does not run again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && lastActiveForm_ != this) {
        lastActiveForm_ = this;
        if (OnActivate)
            RunHandler([this] { OnActivate(this); });
    }
}

void TForm::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    // Only an accepted close of the main form ends the program; other forms are just hidden by the
    // close.
    if (mainForm_ && event->isAccepted() && Application)
        Application->Terminate();
}

void TForm::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    // A hidden form has lost the activation: showing it again activates it anew.
    if (lastActiveForm_ == this)
        lastActiveForm_ = nullptr;
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter with Shift, Ctrl or Alt goes on to the base handler.
    const bool plain = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (enter && plain) {
        // A focused button wins over DefaultButton.
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
            focused->click();
            return;
        }
        if (DefaultButton && DefaultButton->isEnabled()) {
            DefaultButton->click();
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

void TForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Shows from the window system, such as restoring a minimised window, keep their placement;
    // only shows the program makes are fitted.
    if (event->spontaneous())
        return;
    KeepOnScreen(this);
    if (QWindow* handle = windowHandle()) {
        // Removing first keeps the filter from being installed twice when the form is shown again.
        handle->removeEventFilter(this);
        handle->installEventFilter(this);
        fitWhenExposed_ = true;
    }
}

bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    if (fitWhenExposed_ && event->type() == QEvent::Expose && watched == windowHandle() &&
        windowHandle()->isExposed()) {
        // Cleared before fitting so each show fits once more at most; the event still goes to the
        // base filter.
        fitWhenExposed_ = false;
        KeepOnScreen(this);
    }
    return QMainWindow::eventFilter(watched, event);
}
