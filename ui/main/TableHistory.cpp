#include "ui/main/TableHistory.h"

#include "core/RowOrigins.h"
#include "core/TableColumns.h"
#include "platform/Application.h"
#include "platform/StringGrid.h"
#include "platform/Translation.h"
#include "ui/main/ComputedColumns.h"
#include "ui/main/DecimalMarkOffer.h"
#include "ui/main/TableOrigins.h"
#include "ui/main/TableStatus.h"
#include "ui/main/Unit1.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QCoreApplication>
#include <QTimer>
#include <QUndoCommand>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Steps kept at most, however little each holds.
constexpr int StepLimit = 200;

const char* const AnyChange = QT_TRANSLATE_NOOP("TableHistory", "ændring");
const char* const Typing = QT_TRANSLATE_NOOP("TableHistory", "skrivning");

}  // namespace

// One step: what changed in the table's cells and in its rows' origins, and NextRow before and
// after. The step is made after its change; the stack's first call of redo finds it made.
class TableChange : public QUndoCommand {
public:
    TableChange(TableHistory& history, const char* name, std::unique_ptr<CellChanges> cells,
                std::unique_ptr<RowOrigins::Changes> origins, int32_t nextRowBefore, int32_t nextRowAfter)
        : QUndoCommand(QString::fromUtf8(name)), history_(history), name_(name), cells_(std::move(cells)),
          origins_(std::move(origins)), nextRowBefore_(nextRowBefore), nextRowAfter_(nextRowAfter)
    {
    }

    void undo() override { Apply(); }
    void redo() override
    {
        if (!made_) {
            made_ = true;
            return;
        }
        Apply();
    }

    // The step's Danish source text; the stack's text is that text too.
    const char* Name() const { return name_; }

    std::size_t Bytes() const
    {
        return sizeof(*this) + (cells_ ? cells_->Bytes() : 0) + (origins_ ? origins_->Bytes() : 0);
    }
    // A forgotten step holds nothing and can no longer be undone.
    bool Forgotten() const { return forgotten_; }
    void Forget()
    {
        cells_.reset();
        origins_.reset();
        forgotten_ = true;
    }

private:
    void Apply();

    TableHistory& history_;
    const char* name_;
    std::unique_ptr<CellChanges> cells_;
    std::unique_ptr<RowOrigins::Changes> origins_;
    int32_t nextRowBefore_;
    int32_t nextRowAfter_;
    bool made_ = false;
    bool inForce_ = true;
    bool forgotten_ = false;
};

void TableChange::Apply()
{
    if (forgotten_)
        return;
    TForm1& form = history_.form_;
    TStringGrid& grid = *form.StringGrid1;
    const int rowsBefore = grid.RowCount();
    // The origins come first: whoever hears of the cells' change reads the rows' origins.
    if (origins_)
        form.Origins->ApplyChanges(*origins_);
    form.NextRow = inForce_ ? nextRowBefore_ : nextRowAfter_;
    if (cells_)
        grid.ApplyChanges(*cells_);
    inForce_ = !inForce_;

    // The computed columns follow the origins that came back.
    const int rowCount = grid.RowCount();
    if (rowCount < rowsBefore)
        form.Columns->RowsRemoved(rowCount);
    int first = rowCount;
    int last = 0;
    for (const auto& [from, to] : {std::pair(cells_ ? cells_->FirstRow() : 1, cells_ ? cells_->LastRow() : 0),
                                   std::pair(origins_ ? origins_->FirstRow() : 1, origins_ ? origins_->LastRow() : 0)}) {
        if (from <= to) {
            first = std::min(first, from);
            last = std::max(last, to);
        }
    }
    first = std::max(first, 1);
    last = std::min(last, rowCount - 1);
    if (first <= last)
        form.Columns->RowsRestored(first, last);
    history_.Applied(*this, !inForce_);
}

TableHistory::TableHistory(TForm1& form) : QObject(&form), form_(form), pendingName_(AnyChange)
{
    stack_.setUndoLimit(StepLimit);
    TStringGrid& grid = *form_.StringGrid1;
    grid.RecordChanges(TableColumn::FirstChosen);
    form_.Origins->RecordChanges();
    nextRowAtStep_ = form_.NextRow;

    undoAction = new QAction(&form_);
    undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction = new QAction(&form_);
    redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* action : {undoAction, redoAction})
        action->setShortcutVisibleInContextMenu(true);
    connect(undoAction, &QAction::triggered, this, [this] { RunHandler([this] { UndoClick(undoAction); }); });
    connect(redoAction, &QAction::triggered, this, [this] { RunHandler([this] { RedoClick(redoAction); }); });
    connect(&stack_, &QUndoStack::indexChanged, this, &TableHistory::ShowActions);
    Translate(this, [this] { ShowActions(); });

    // A move of the current cell is a command: what its recomputation changes is one step.
    auto selectCell = std::move(grid.OnSelectCell);
    grid.OnSelectCell = [this, selectCell](QObject* sender, int col, int row, bool& canSelect) {
        const HistoryStep step(form_, QT_TRANSLATE_NOOP("TableHistory", "genberegning"));
        if (selectCell)
            selectCell(sender, col, row, canSelect);
    };
    auto pasted = std::move(grid.OnPaste);
    grid.OnPaste = [this, pasted](QObject* sender, const TGridPaste& paste) {
        const HistoryStep step(form_, QT_TRANSLATE_NOOP("TableHistory", "indsættelse"), true);
        if (pasted)
            pasted(sender, paste);
    };

    // Typing in a cell is one step, from the first key to the closing of the editor; with
    // "Genberegn straks" the row's recomputation when the editor closes (queued earlier than
    // this) belongs to it.
    connect(&grid, &TStringGrid::CellEdited, this, [this] {
        if (depth_ == 0)
            pendingName_ = Typing;
    });
    connect(grid.itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this] { QTimer::singleShot(0, this, &TableHistory::MakePendingStep); });
    // Any other change made outside a command becomes a step once its event is over.
    const auto changed = [this] {
        if (depth_ > 0 || pendingQueued_)
            return;
        pendingQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            pendingQueued_ = false;
            if (!form_.StringGrid1->InplaceEditor())
                MakePendingStep();
        });
    };
    const QAbstractItemModel* model = grid.model();
    connect(model, &QAbstractItemModel::dataChanged, this, changed);
    connect(model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(model, &QAbstractItemModel::modelReset, this, changed);
}

QString TableHistory::StepName(const char* name)
{
    return QCoreApplication::translate("TableHistory", name);
}

void TableHistory::MakeStep(const char* name)
{
    std::unique_ptr<CellChanges> cells = form_.StringGrid1->TakeChanges();
    std::unique_ptr<RowOrigins::Changes> origins = form_.Origins->TakeChanges();
    const int32_t nextRowBefore = nextRowAtStep_;
    nextRowAtStep_ = form_.NextRow;
    pendingName_ = AnyChange;
    if (!cells && !origins && nextRowBefore == form_.NextRow)
        return;
    stack_.push(new TableChange(*this, name, std::move(cells), std::move(origins), nextRowBefore, form_.NextRow));
    Forget();
}

void TableHistory::MakePendingStep()
{
    if (depth_ == 0)
        MakeStep(pendingName_);
}

namespace {

// The stack hands out its commands read-only; forgetting what a step holds changes nothing the
// stack knows of.
TableChange* ChangeAt(const QUndoStack& stack, int index)
{
    return const_cast<TableChange*>(static_cast<const TableChange*>(stack.command(index)));
}

}  // namespace

void TableHistory::Forget()
{
    const int newest = stack_.index() - 1;
    if (newest < 0)
        return;
    std::size_t held = ChangeAt(stack_, newest)->Bytes();
    for (int index = newest - 1; index >= 0 && !ChangeAt(stack_, index)->Forgotten(); --index) {
        held += ChangeAt(stack_, index)->Bytes();
        if (held <= Budget)
            continue;
        // Once a step is forgotten, the steps before it can no longer be reached.
        for (; index >= 0 && !ChangeAt(stack_, index)->Forgotten(); --index)
            ChangeAt(stack_, index)->Forget();
        ShowActions();
        return;
    }
}

std::size_t TableHistory::Bytes() const
{
    std::size_t bytes = 0;
    for (int index = 0; index < stack_.count(); ++index)
        bytes += ChangeAt(stack_, index)->Bytes();
    return bytes;
}

void TableHistory::ShowActions()
{
    const bool canUndo = stack_.canUndo() && !ChangeAt(stack_, stack_.index() - 1)->Forgotten();
    undoAction->setEnabled(canUndo);
    undoAction->setText(canUndo ? tr("&Fortryd %1").arg(StepName(ChangeAt(stack_, stack_.index() - 1)->Name()))
                                : tr("&Fortryd"));
    redoAction->setEnabled(stack_.canRedo());
    redoAction->setText(stack_.canRedo() ? tr("&Gentag %1").arg(StepName(ChangeAt(stack_, stack_.index())->Name()))
                                         : tr("&Gentag"));
}

void TableHistory::UndoClick(QObject*)
{
    if (depth_ > 0)
        return;
    // What is being typed is a step of its own, and the first to go.
    form_.StringGrid1->CloseEditor();
    MakePendingStep();
    if (stack_.canUndo() && !ChangeAt(stack_, stack_.index() - 1)->Forgotten())
        stack_.undo();
}

void TableHistory::RedoClick(QObject*)
{
    if (depth_ > 0)
        return;
    // A change made since the undo ends what can be redone.
    form_.StringGrid1->CloseEditor();
    MakePendingStep();
    stack_.redo();
}

void TableHistory::Applied(const TableChange& change, bool undone)
{
    nextRowAtStep_ = form_.NextRow;
    // What the offer would redo belongs to the table as it was.
    form_.MarkOffer->Withdraw();
    TableStatus::Show(form_, [undone, name = change.Name()] {
        return undone ? TableStatus::Undone(StepName(name)) : TableStatus::Redone(StepName(name));
    });
}

bool TableHistory::Saved()
{
    MakePendingStep();
    return stack_.isClean();
}

void TableHistory::MarkSaved()
{
    if (depth_ > 0) {
        savedAtStep_ = true;
        return;
    }
    MakePendingStep();
    stack_.setClean();
}

HistoryStep::HistoryStep(TForm1& form, const char* name, bool takePending) : history_(*form.History), name_(name)
{
    if (history_.depth_++ == 0 && !takePending)
        history_.MakeStep(history_.pendingName_);
}

HistoryStep::~HistoryStep()
{
    if (--history_.depth_ > 0)
        return;
    history_.MakeStep(name_);
    if (history_.savedAtStep_) {
        history_.stack_.setClean();
        history_.savedAtStep_ = false;
    }
}

bool TableHoldsData(const TForm1& form)
{
    const TStringGrid* grid = form.StringGrid1;
    if (grid->RowCount() > 2 || form.NextRow > 1)
        return true;
    for (int col = 0; col < grid->ColCount(); ++col)
        if (!grid->CellText(col, 1).empty())
            return true;
    return false;
}
