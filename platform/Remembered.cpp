#include "platform/Remembered.h"

#include "platform/Dialogs.h"
#include "platform/SettingsStore.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace {

QString Caption(const QAction* action)
{
    QString text = action->text();
    return text.remove(QLatin1Char('&'));
}

bool FitsAScreen(const QRect& frame)
{
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(frame))
            return true;
    return false;
}

// Watches one window: restores its placement when it is made, keeps it when it is hidden.
class PlacementKeeper : public QObject {
public:
    PlacementKeeper(const SharedSettings& store, const QString& key, QWidget* window)
        : QObject(window), store_(store), key_(key), window_(window), designed_(window->pos(), window->size())
    {
        Restore();
        window->installEventFilter(this);
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { Keep(); });
    }

    // The program is changing the window's placement itself, from before to after.
    void PlacedByProgram(const QRect& before, const QRect& after)
    {
        // Several changes in a row go back to the placement before the first of them.
        if (!byProgram_ || *byProgram_ != before)
            beforeProgram_ = before;
        byProgram_ = after;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_) {
            if (event->type() == QEvent::Show && !shown_) {
                shown_ = true;
                // Where the program put it, after fitting it to the screen.
                QTimer::singleShot(0, this, [this] {
                    designed_ = QRect(window_->pos(), window_->size());
                    settled_ = true;
                });
            }
            else if (event->type() == QEvent::Hide && !event->spontaneous())
                Keep();
        }
        return false;
    }

private:
    QString Key(const char* name) const { return key_ + QLatin1Char('/') + QLatin1String(name); }

    void Restore()
    {
        const QRect frame = store_->Value(Key("frame")).toRect();
        const QSize size = store_->Value(Key("size")).toSize();
        // A size smaller than the window can lay itself out in (a 0 x 0 from a damaged file)
        // would open a sliver of a window.
        const QSize least = window_->minimumSizeHint().expandedTo(window_->minimumSize()).expandedTo(QSize(1, 1));
        if (!frame.isValid() || !size.isValid() || size.width() < least.width() || size.height() < least.height() ||
            !FitsAScreen(frame))
            return;
        window_->move(frame.topLeft());
        if (window_->minimumSize() != window_->maximumSize())
            window_->resize(size);
        if (store_->Value(Key("maximized")).toBool())
            window_->setWindowState(window_->windowState() | Qt::WindowMaximized);
        restored_ = true;
    }

    void Keep()
    {
        // Hidden before any event could reach it, the window cannot have been moved by the user.
        if (!settled_ || window_->isMinimized())
            return;
        const bool maximized = window_->isMaximized() || window_->isFullScreen();
        QRect frame = window_->frameGeometry();
        QSize size = window_->size();
        if (maximized) {
            const QRect normal = window_->normalGeometry();
            const QSize border = frame.size() - window_->geometry().size();
            frame = QRect(normal.topLeft() - (window_->geometry().topLeft() - frame.topLeft()), normal.size() + border);
            size = normal.size();
        } else if (byProgram_ && QRect(window_->pos(), size) == *byProgram_) {
            // Where the program put it is no choice of the user's: what stands is the placement
            // before.
            const QSize border = frame.size() - size;
            frame = QRect(beforeProgram_.topLeft(), beforeProgram_.size() + border);
            size = beforeProgram_.size();
        }
        // Untouched by the user: the design stays in charge.
        if (!restored_ && !maximized && frame.topLeft() == designed_.topLeft() && size == designed_.size())
            return;
        store_->SetValue(Key("frame"), frame);
        store_->SetValue(Key("size"), size);
        store_->SetValue(Key("maximized"), maximized);
        restored_ = true;
    }

    SharedSettings store_;
    QString key_;
    QWidget* window_;
    QRect designed_;
    bool shown_ = false;
    bool settled_ = false;
    bool restored_ = false;
    // The position and size the program last gave the window, and the ones before that.
    std::optional<QRect> byProgram_;
    QRect beforeProgram_;
};

PlacementKeeper* KeeperOf(QWidget* window)
{
    for (QObject* child : window->children())
        if (auto* keeper = dynamic_cast<PlacementKeeper*>(child))
            return keeper;
    return nullptr;
}

}  // namespace

void RememberChecked(const SharedSettings& store, const QString& key, QAction* action)
{
    const QVariant kept = store->Value(key);
    if (kept.isValid() && kept.toBool() != action->isChecked())
        action->trigger();
    QObject::connect(action, &QAction::toggled, action, [store, key](bool on) { store->SetValue(key, on); });
}

void RememberChecked(const SharedSettings& store, const QString& key, QAbstractButton* button)
{
    const QVariant kept = store->Value(key);
    if (kept.isValid())
        button->setChecked(kept.toBool());
    QObject::connect(button, &QAbstractButton::toggled, button, [store, key](bool on) { store->SetValue(key, on); });
}

void RememberChoice(const SharedSettings& store, const QString& key, const QList<QAction*>& actions)
{
    const QString kept = store->Value(key).toString();
    for (QAction* action : actions) {
        if (!kept.isEmpty() && Caption(action) == kept && !action->isChecked())
            action->trigger();
        QObject::connect(action, &QAction::toggled, action, [store, key, action](bool on) {
            if (on)
                store->SetValue(key, Caption(action));
        });
    }
}

void RememberChoice(const SharedSettings& store, const QString& key, QComboBox* box)
{
    const QVariant kept = store->Value(key);
    if (kept.isValid()) {
        const int index = box->findText(kept.toString());
        if (index >= 0)
            box->setCurrentIndex(index);
    }
    QObject::connect(box, &QComboBox::currentTextChanged, box,
                     [store, key](const QString& text) { store->SetValue(key, text); });
}

void RememberFolder(const SharedSettings& store, const QString& key, TOpenDialog& dialog)
{
    const QString kept = store->Value(key).toString();
    if (!kept.isEmpty() && QFileInfo(kept).isDir())
        dialog.InitialDir = kept;
    dialog.OnChosen = [store, key](const QString& fileName) {
        store->SetValue(key, QFileInfo(fileName).absolutePath());
    };
}

void RememberPlacement(const SharedSettings& store, const QString& key, QWidget* window)
{
    new PlacementKeeper(store, key, window);
}

PlacementByProgram::PlacementByProgram(QWidget* window)
    : window_(window), before_(window->pos(), window->size())
{
}

PlacementByProgram::~PlacementByProgram()
{
    if (PlacementKeeper* keeper = KeeperOf(window_))
        keeper->PlacedByProgram(before_, QRect(window_->pos(), window_->size()));
}
