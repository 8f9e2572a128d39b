#pragma once

#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "ui/check/CheckRun.h"
#include "ui/check/DocumentText.h"

#include <QFutureWatcher>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CheckResultModel;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;
class TForm1;

// The window "Tjek rapporterede resultater": a manuscript's text, pasted, typed or opened from
// a .txt, .html or .pdf file, and the list of every t, F and r test in it with its status,
// marked in the text. The text is checked anew shortly after each change, in the background.
// Built on its first showing and only hidden when closed.
class TCheckForm : public TForm {
    Q_OBJECT
public:
    explicit TCheckForm(TForm1& mainWindow);
    ~TCheckForm() override;

    QPushButton* OpenButton;
    QPushButton* CopyButton;
    QPushButton* SaveButton;
    QPushButton* AddButton;
    QPlainTextEdit* TextBox;
    QLabel* SummaryLabel;
    QTableView* ResultList;
    QLabel* StatusLabel;
    QProgressBar* Progress;
    QPushButton* StopButton;
    TOpenDialog OpenDialog1;
    TSaveDialog SaveDialog1;

    CheckResultModel& Model() const { return *model_; }
    // True while a file is read or a text is checked.
    bool Busy() const;

    // What "Åbn fil…" and "Gem som TSV…" do once the dialog has given a name.
    void OpenFile(const QString& fileName);
    void SaveList(const QString& fileName);
    // Checks the text now rather than after the pause that follows typing.
    void CheckNow();

    void OpenButtonClick(QObject* Sender);
    void CopyButtonClick(QObject* Sender);
    void SaveButtonClick(QObject* Sender);
    void AddButtonClick(QObject* Sender);
    void StopButtonClick(QObject* Sender);

signals:
    // A check has ended and its results are in the list.
    void Checked();

private:
    void TextChanged();
    void RunFinished(uint64_t generation, const std::shared_ptr<const std::vector<ListedResult>>& results);
    void DocumentRead(const QString& fileName);
    void ShowMarks();
    void ShowCurrent();
    void ShowProgress();
    void ShowBusy(bool busy);
    // The status line's text, built again when the language changes; null empties it.
    void ShowStatus(std::function<QString()> text);
    // The summary of the check's counts, or that there is no text yet.
    void ShowSummary(const std::optional<CheckCounts>& counts);
    // The chosen results, in the order of the list; all of them when none is chosen and all is true.
    std::vector<const ListedResult*> ChosenResults(bool allWhenNone) const;

    TForm1& mainWindow_;
    CheckResultModel* model_;
    QTimer* pause_;
    QTimer* progressTimer_;
    uint64_t generation_ = 0;
    QPointer<CheckRun> run_;
    // The file being read, with the reading's progress.
    QFutureWatcher<DocumentText>* reading_;
    std::shared_ptr<DocumentProgress> readProgress_;
    bool settingText_ = false;
    // The name of the file opened, as the caption shows it.
    QString shownFile_;
    // Where the pages of the file opened begin in the text, until the text is edited.
    std::vector<PageStart> pages_;
};
