#pragma once

#include "io/FileSystem.h"

#include <QObject>
#include <QString>

#include <memory>
#include <string>
#include <thread>

class QPushButton;
class TForm1;

// "Gem resultat" into a FIFO or a device writes for as long as the program at the other end
// takes to read, which may be for ever. Such a save runs off the GUI thread: the table stays
// usable, the status bar says what is waiting, with a button that cancels it, the cursor shows
// that the program is working, and the outcome is shown when the writing ends. The bytes are
// made from the table when the save starts, so later changes to the table do not reach them.
class BackgroundSave : public QObject {
    Q_OBJECT
public:
    explicit BackgroundSave(TForm1& form);
    // Cancels a save still running and waits for its thread.
    ~BackgroundSave() override;

    // Whether a save to this file goes off the GUI thread: it is no regular file.
    static bool Needed(const QString& fileName);
    // Writes the table's result file to fileName. A save still running is cancelled first.
    void Start(const QString& fileName);
    bool Running() const { return running_; }
    void Cancel();

signals:
    // The save has ended, written whole, failed (reported) or cancelled.
    void Finished();

private:
    struct Outcome;
    void Done(const Outcome& outcome);
    void Join();

    TForm1& form_;
    std::thread thread_;
    std::shared_ptr<FileSystem::CancelFlag> cancel_;
    QPushButton* cancelButton_ = nullptr;
    QString fileName_;
    long long rows_ = 0;
    bool running_ = false;
};
