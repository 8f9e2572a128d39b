/*
 * Qt controls and helpers that place widgets in designed pixels, build the main window's
 * bar-and-body layout, and run click and menu handlers through RunHandler. AssignAccessKeys hands
 * out access keys one menu level at a time through AssignLevel. Each caption gets its first letter
 * or digit not yet used on its level, and the keys are assigned again once AfterTranslation calls
 * back.
 */
#include "platform/Controls.h"

#include "platform/Application.h"
#include "platform/Design.h"
#include "platform/Translation.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

void SetBounds(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

QLabel* SetBarAndBody(QMainWindow& window, QWidget* client, QLayout* bar, QWidget* body)
{
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(6, 6, 6, 0);
    column->addLayout(bar);
    // Stretch 1 gives the body all the height left over; the bar keeps its natural height.
    column->addWidget(body, 1);
    window.setCentralWidget(client);
    auto* status = new QLabel(&window);
    window.statusBar()->addWidget(status, 1);
    return status;
}

void SetFontPoints(QWidget* control, int points)
{
    QFont font(QString::fromLatin1(DesignFontFamily));
    font.setPointSize(points);
    control->setFont(font);
}

void TEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // A mouse click keeps the caret where the user clicked; focus from Tab, a shortcut or setFocus
    // selects the whole text.
    if (event->reason() != Qt::MouseFocusReason)
        selectAll();
}

void TEdit::keyPressEvent(QKeyEvent* event)
{
    // Alt with a letter is a command key, never text (AltGr arrives with Ctrl or as its own
    // modifier, so Danish keyboards still type @, $ and braces).
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Alt together with Ctrl counts as AltGr and is typed as usual; ignoring the event lets it
    // travel on to the window for its shortcut.
    if ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) && !event->text().isEmpty()) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

TButton::TButton(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] {
        // Without a handler the click does nothing.
        if (OnClick)
            RunHandler([this] { OnClick(this); });
    });
}

TPanel::TPanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
}

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TMemo::SetLines(const QStringList& lines)
{
    // Lines() splits at the same character, so the two round-trip; an empty memo gives a list of
    // one empty string.
    setPlainText(lines.join(QLatin1Char('\n')));
}

QStringList TMemo::Lines() const
{
    return toPlainText().split(QLatin1Char('\n'));
}

QAction* AddMenuItem(QMenu* menu, const QString& caption, std::function<void(QObject* Sender)> handler)
{
    QAction* action = menu->addAction(caption);
    QObject::connect(action, &QAction::triggered, action, [action, handler] {
        if (handler)
            RunHandler([&] { handler(action); });
    });
    return action;
}

QString CaptionWithAccessKey(const QString& caption, QString& usedKeys)
{
    // Letters are compared upper-cased, so 'a' and 'A' share one key. For example, "Filer" with
    // "F" already used marks the 'i', giving "F&iler", and "I" is added to usedKeys.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i).toUpper();
        if (c.isLetterOrNumber() && !usedKeys.contains(c)) {
            usedKeys.append(c);
            QString marked = caption;
            marked.insert(i, QLatin1Char('&'));
            return marked;
        }
    }
    // With no free letter or digit, the caption gets no access key and usedKeys stays as it was.
    return caption;
}

namespace {

void AssignLevel(const QList<QAction*>& actions)
{
    // Each level starts with no keys used, so items in different submenus may share a key; the
    // recursion below gives each submenu its own set.
    QString used;
    for (QAction* action : actions) {
        if (action->isSeparator())
            continue;
        QString plain = action->text();
        // Existing markers are removed first, so assigning again after translation starts from the
        // plain caption.
        plain.remove(QLatin1Char('&'));
        action->setText(CaptionWithAccessKey(plain, used));
        if (QMenu* sub = action->menu())
            AssignLevel(sub->actions());
    }
}

}  // namespace

void AssignAccessKeys(QMenuBar* bar)
{
    AssignLevel(bar->actions());
    // Captions in another language want other letters; once every caption is translated.
    if (!bar->property("accessKeysKept").toBool()) {
        bar->setProperty("accessKeysKept", true);
        AfterTranslation(bar, [bar] { AssignLevel(bar->actions()); });
    }
}
