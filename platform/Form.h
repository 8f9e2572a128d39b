#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>

class QCloseEvent;
class QHideEvent;
class QKeyEvent;
class QPushButton;
class QShowEvent;

// A top-level window built once and kept for the whole run. Closing the main form ends the
// program; closing any other form only hides it, so it keeps its contents.
class TForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    QString Caption() const { return windowTitle(); }

    // Position on the screen and size of the client area, in designed pixels. When a window
    // is shown where its frame would not fit the screen's available area, it is moved, and
    // shrunk if need be, to fit; a design that fits is kept to the pixel.
    void SetPosition(int left, int top);
    void SetClientSize(int width, int height);

    void SetMainForm(bool isMain) { mainForm_ = isMain; }
    bool IsMainForm() const { return mainForm_; }

    // Makes the form visible, brings it to the front and activates it.
    void Show();
    void Hide() { hide(); }
    void Close() { close(); }

    QWidget* ActiveControl() const;
    void SetActiveControl(QWidget* control);

    std::function<void(QObject* Sender)> OnActivate;

    // Enter presses the focused button, or this one when no button has the focus.
    QPushButton* DefaultButton = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Returning from a message box or file dialog is not an activation of the form.
    static inline TForm* lastActiveForm_ = nullptr;
    bool mainForm_ = false;
    // The window system tells the frame's size only once the window is on the screen.
    bool fitWhenExposed_ = false;
    QPointer<QWidget> activeControl_;
};
