#include "ui/main/BackgroundSave.h"

#include "io/FileError.h"
#include "io/ResultFileWriter.h"
#include "io/SafeFile.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "platform/StringGrid.h"
#include "platform/Translation.h"
#include "ui/main/GridTable.h"
#include "ui/main/TableStatus.h"
#include "ui/main/Unit1.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>

struct BackgroundSave::Outcome {
    bool written = false;
    bool cancelled = false;
    std::string message;  // why it failed
};

BackgroundSave::BackgroundSave(TForm1& form) : QObject(&form), form_(form)
{
    // The program may end while a reader keeps it waiting.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { Cancel(); });
}

BackgroundSave::~BackgroundSave()
{
    if (cancel_)
        cancel_->store(true);
    Join();
    if (running_)
        QGuiApplication::restoreOverrideCursor();
}

bool BackgroundSave::Needed(const QString& fileName)
{
    return SafeFile::IsSpecialTarget(FileNamePath(fileName));
}

void BackgroundSave::Start(const QString& fileName)
{
    Cancel();
    Join();
    std::string bytes;
    WriteResultLines(GridTable(form_), [&bytes](std::string_view piece) { bytes += piece; });

    fileName_ = fileName;
    rows_ = form_.StringGrid1->RowCount() - 1;
    running_ = true;
    cancel_ = std::make_shared<FileSystem::CancelFlag>(false);
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    TableStatus::Show(form_, [shown = DisplayFileName(fileName)] {
        return tr("Gemmer i %1 … venter på, at det bliver læst.").arg(shown);
    });
    if (!cancelButton_) {
        cancelButton_ = new QPushButton(form_.StatusBar1);
        Translate(cancelButton_, [button = cancelButton_] {
            button->setText(tr("Afbryd"));
            button->setToolTip(tr("Afbryd gemningen"));
        });
        connect(cancelButton_, &QPushButton::clicked, this, &BackgroundSave::Cancel);
        form_.StatusBar1->addPermanentWidget(cancelButton_);
    }
    cancelButton_->show();

    // The thread reads only what it was given; its outcome reaches this object on the GUI
    // thread, and not at all once this object is gone.
    thread_ = std::thread([this, path = FileNamePath(fileName), bytes = std::move(bytes), cancel = cancel_] {
        Outcome outcome;
        try {
            SafeFile file(path, cancel.get());
            file.Write(bytes);
            file.Commit();
            outcome.written = true;
        } catch (const EFileError& error) {
            outcome.cancelled = error.ErrorNumber() == ECANCELED;
            outcome.message = error.Message();
        }
        QMetaObject::invokeMethod(
            this, [this, outcome, cancel] {
                // A cancelled save has been reported already.
                if (cancel != cancel_)
                    return;
                Join();
                Done(outcome);
            },
            Qt::QueuedConnection);
    });
}

void BackgroundSave::Cancel()
{
    if (!running_)
        return;
    // The thread gives up within a moment; it is waited for by the next save or at the end.
    // Its own outcome then finds no flag, or a newer one, and is dropped.
    cancel_->store(true);
    Outcome cancelled;
    cancelled.cancelled = true;
    Done(cancelled);
}

void BackgroundSave::Join()
{
    if (thread_.joinable())
        thread_.join();
}

void BackgroundSave::Done(const Outcome& outcome)
{
    if (!running_)
        return;
    running_ = false;
    cancel_.reset();
    cancelButton_->hide();
    QGuiApplication::restoreOverrideCursor();
    const QString shown = DisplayFileName(fileName_);
    if (outcome.written)
        TableStatus::Show(form_, [rows = rows_, shown] { return TableStatus::Saved(rows, shown); });
    else if (outcome.cancelled)
        TableStatus::Show(form_, [shown] { return tr("Gemningen i %1 blev afbrudt.").arg(shown); });
    else {
        TableStatus::Clear(form_);
        emit Finished();
        ShowInformation(QString::fromStdString(outcome.message));
        return;
    }
    emit Finished();
}
