#include "platform/Dialogs.h"

#include "platform/FileNames.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

// The file dialog's "Type" column in the interface's language. Qt's own would describe a file
// by the system's MIME database in the locale's language, whatever the interface speaks; here
// it is named as Qt's catalogues name it: "TXT-fil", "Mappe".
class FileTypeNames : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override
    {
        // Qt's own texts, looked up in Qt's catalogues (and the supplement to its Danish one).
        static const char* const dialog = "QFileDialog";
        static const char* const provider = "QAbstractFileIconProvider";
        if (info.isRoot())
            return QCoreApplication::translate(provider, "Drive");
        if (info.isDir())
            return QCoreApplication::translate(provider, "Folder", "All other platforms");
        if (info.suffix().isEmpty())
            return QCoreApplication::translate(provider, "File");
        return QCoreApplication::translate(dialog, "%1 File").arg(info.suffix().toUpper());
    }
};

}  // namespace

QStringList TOpenDialog::NameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString suffix = QStringLiteral("(") + patterns + QStringLiteral(")");
        filters << (description.endsWith(suffix) ? description : description + QLatin1Char(' ') + suffix);
    }
    return filters;
}

bool TOpenDialog::Execute(QWidget* parent)
{
    // Outlives the dialog, which only borrows it.
    FileTypeNames types;
    QFileDialog dialog(parent);
    dialog.setIconProvider(&types);
    dialog.setAcceptMode(Saving() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, Saving());
    dialog.setWindowModality(Qt::ApplicationModal);
    // Opening, the name as typed wins when that file exists; the extension is added below only
    // when it does not. Qt would add it to every name without one.
    if (Saving())
        dialog.setDefaultSuffix(DefaultExt);
    const QStringList filters = NameFilters(Filter);
    dialog.setNameFilters(filters);
    if (FilterIndex >= 1 && FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[FilterIndex - 1]);
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    else if (!InitialDir.isEmpty())
        dialog.setDirectory(InitialDir);

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // The listing shows a name that is not UTF-8 with U+FFFD; the file itself has bytes.
    FileName = ResolveListedName(dialog.selectedFiles().constFirst());
    if (!Saving() && !DefaultExt.isEmpty()) {
        std::error_code error;
        const std::filesystem::path typed = FileNamePath(FileName);
        if (!std::filesystem::exists(typed, error) && typed.filename().string().find('.') == std::string::npos)
            FileName += QLatin1Char('.') + DefaultExt;
    }
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    if (chosen >= 0)
        FilterIndex = static_cast<int>(chosen) + 1;
    if (OnChosen)
        OnChosen(FileName);
    return true;
}

void RunModalBox(QMessageBox& box)
{
    // The activation handed back arrives later, through the window system; a box shown right
    // after this one returns to the same window.
    static QPointer<QWidget> handedBackTo;
    QPointer<QWidget> interrupted = QApplication::activeWindow();
    if (!interrupted && handedBackTo && handedBackTo->isVisible())
        interrupted = handedBackTo;

    box.setWindowModality(Qt::ApplicationModal);
    box.exec();

    handedBackTo = interrupted;
    if (interrupted)
        interrupted->activateWindow();
}

bool AskYesNo(const QString& caption, const QString& text, bool yesIsDefault)
{
    QMessageBox box(QMessageBox::Question, caption, text);
    QPushButton* yes = box.addButton(QCoreApplication::translate("Dialogs", "Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QCoreApplication::translate("Dialogs", "Nej"), QMessageBox::NoRole);
    box.setDefaultButton(yesIsDefault ? yes : no);
    box.setEscapeButton(no);
    RunModalBox(box);
    return box.clickedButton() == yes;
}

void ShowInformation(const QString& text)
{
    // No owner: the box stays centred on the screen.
    QMessageBox box(QMessageBox::Information, QCoreApplication::translate("Dialogs", "Information"), text,
                    QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    RunModalBox(box);
}

bool InputQuery(const QString& caption, const QString& prompt, QString& value)
{
    QPointer<QWidget> interrupted = QApplication::activeWindow();
    QInputDialog dialog(interrupted);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    dialog.setWindowModality(Qt::ApplicationModal);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted)
        value = dialog.textValue();
    if (interrupted)
        interrupted->activateWindow();
    return accepted;
}
