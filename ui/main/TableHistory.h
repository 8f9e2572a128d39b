#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <cstddef>
#include <cstdint>

class QAction;
class TForm1;
class TableChange;

// "Rediger" > "Fortryd" and "Gentag" for the results table. Every change to the table's texts,
// to its rows' origins and to NextRow is recorded as it happens, keeping what changed rather
// than copies of the table (rows a load added move out of the table into the step that took
// them back). A step is everything that changed in one command: typing in a cell, a paste,
// Delete, "Ryd tabel", a load, a recomputation, an entry from the dialog. The columns after
// f_squared are not recorded: they follow the rows' origins and are computed again.
class TableHistory : public QObject {
    Q_OBJECT
public:
    explicit TableHistory(TForm1& form);

    QAction* undoAction;
    QAction* redoAction;

    void UndoClick(QObject* Sender);
    void RedoClick(QObject* Sender);

    // Whether the table is as it was last saved, or as a file left it that was loaded into an
    // empty table; undoing or redoing back to that point counts.
    bool Saved();
    // The table has just been written to a file, or holds the data of a file just loaded and
    // nothing else; within a command, the command's step leaves it saved.
    void MarkSaved();

    // Steps are forgotten, oldest first, once those that can be undone hold more than this;
    // the newest step is always kept.
    static inline std::size_t Budget = std::size_t{512} << 20;
    // Bytes held by the steps, those undone included.
    std::size_t Bytes() const;
    const QUndoStack& Stack() const { return stack_; }

private:
    friend class HistoryStep;
    friend class TableChange;
    // A step's name in the interface's language.
    static QString StepName(const char* name);

    // Makes what changed since the last step one step of this name, when anything did.
    void MakeStep(const char* name);
    // The same for what changed outside a command, unless one is under way.
    void MakePendingStep();
    void ShowActions();
    void Forget();
    void Applied(const TableChange& change, bool undone);

    TForm1& form_;
    QUndoStack stack_;
    int depth_ = 0;
    int32_t nextRowAtStep_ = 1;
    const char* pendingName_;
    bool pendingQueued_ = false;
    bool savedAtStep_ = false;
};

// Brackets a command: everything it changes in the table becomes one step named for it (for
// "Fortryd indlæsning", the name "indlæsning"). The name is a Danish source text of the
// catalogues' context "TableHistory", marked with QT_TRANSLATE_NOOP where it is given: the
// step is named in whatever language the interface speaks when it is shown. Brackets inside
// it belong to it. A paste is heard of only after its cells are written: with takePending,
// what changed since the last step belongs to the bracket's step.
class HistoryStep {
public:
    HistoryStep(TForm1& form, const char* name, bool takePending = false);
    ~HistoryStep();
    HistoryStep(const HistoryStep&) = delete;
    HistoryStep& operator=(const HistoryStep&) = delete;

private:
    TableHistory& history_;
    const char* name_;
};

// The table holds more than its empty first row, or NextRow has moved.
bool TableHoldsData(const TForm1& form);
