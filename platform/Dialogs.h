#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QMessageBox;
class QWidget;

// The open-file dialog. Filter uses the "Description|pattern|Description|pattern" notation;
// the dialog remembers the last name and file type for its next showing.
class TOpenDialog {
public:
    virtual ~TOpenDialog() = default;

    QString DefaultExt;
    QString Filter;
    int FilterIndex = 1;
    QString FileName;
    // The folder the dialog opens in while it has no file name yet.
    QString InitialDir;
    // Runs once the user has chosen a file, with its full name.
    std::function<void(const QString& fileName)> OnChosen;

    // Shows the dialog modally; true when the user chose a file.
    bool Execute(QWidget* parent);

    // "Text|*.txt" becomes Qt's "Text (*.txt)".
    static QStringList NameFilters(const QString& filter);

protected:
    virtual bool Saving() const { return false; }
};

// The save-file dialog: asks nothing when the chosen file exists.
class TSaveDialog : public TOpenDialog {
protected:
    bool Saving() const override { return true; }
};

// Runs a box modally for the whole program, then hands the activation back to the window it
// interrupted, as a system box does, so that focus set by the caller takes effect.
void RunModalBox(QMessageBox& box);

// The information box: caption "Information", information icon, one OK that is both default
// and cancel button, modal for the whole program.
void ShowInformation(const QString& text);

// A modal box that asks for one line of text: caption, prompt, and the text to start from.
// True with the text typed when the user chose OK; value is unchanged otherwise.
bool InputQuery(const QString& caption, const QString& prompt, QString& value);
// A question with the buttons "Ja" and "Nej" (also Escape), modal for the whole program;
// true for "Ja". "Ja" is the default button unless the safe answer is "Nej".
bool AskYesNo(const QString& caption, const QString& text, bool yesIsDefault = true);
