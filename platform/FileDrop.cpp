/*
 * An event filter owned by the window accepts drags that carry local files as copies and hands the
 * dropped paths to a callback. DroppedFiles turns each local file URL back into the raw bytes of
 * its path, so FileNameFromBytes keeps names that are not UTF-8 as escaped characters.
 */
#include "platform/FileDrop.h"

#include "platform/FileNames.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace {

class FileDropFilter : public QObject {
public:
    FileDropFilter(QWidget* window, std::function<void(const QStringList&)> onDrop)
        : QObject(window), onDrop_(std::move(onDrop))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            // Drags without local files return false, so the window handles them in its own way;
            // DragMove is accepted as well, so the copy cursor stays while the drag moves.
            if (DroppedFiles(drag->mimeData()).isEmpty())
                return false;
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList files = DroppedFiles(drop->mimeData());
            if (files.isEmpty())
                return false;
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            // The source waits for the drop to finish; a message box must not hold it up.
            QTimer::singleShot(0, this, [this, files] { onDrop_(files); });
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    std::function<void(const QStringList&)> onDrop_;
};

}

void AcceptFileDrops(QWidget* window, std::function<void(const QStringList& fileNames)> onDrop)
{
    window->setAcceptDrops(true);
    // The filter is parented to the window, so it is deleted along with it.
    window->installEventFilter(new FileDropFilter(window, std::move(onDrop)));
}

QStringList DroppedFiles(const QMimeData* data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        // The bytes of the name, which toLocalFile would give up where they are not UTF-8.
        if (url.isLocalFile())
            files << FileNameFromBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString());
    }
    return files;
}
