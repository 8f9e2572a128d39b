#include "platform/StringGridDelegate.h"

#include "platform/Design.h"
#include "platform/GridText.h"
#include "platform/StringGrid.h"
#include "platform/StringGridModel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int FixedCol = 0;

QRect FixedCellTextRect(const QRect& cell)
{
    return cell.adjusted(Px(3), 0, -Px(3), 0);
}

}  // namespace

GridCellEditor::GridCellEditor(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    setAcceptDrops(false);
    connect(this, &QLineEdit::textEdited, this, [this] { edited_ = true; });
}

void GridCellEditor::PlaceCaretAtEnd()
{
    deselect();
    end(false);
    caretPlaced_ = true;
}

void GridCellEditor::Revert()
{
    setText(original_);
    emit Reverted(original_);
}

bool GridCellEditor::Fresh() const
{
    return !edited_ && !caretPlaced_ && selectedText() == text();
}

void GridCellEditor::PasteFrom(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const QByteArray text = QGuiApplication::clipboard()->text(mode).toUtf8();
    const TextBlock block = SplitTextBlock(std::string_view(text.constData(), text.size()));
    const bool severalCells = block.size() > 1 || (block.size() == 1 && block.front().size() > 1);
    // The editor lives in the grid's viewport.
    auto* grid = parentWidget() ? qobject_cast<TStringGrid*>(parentWidget()->parentWidget()) : nullptr;
    if (mode == QClipboard::Clipboard && severalCells && grid && Fresh()) {
        grid->PasteFromClipboard();
        return;
    }
    const std::string_view kept = SingleCellText(std::string_view(text.constData(), text.size()));
    // insert() replaces the selection and reports the change as an edit, as typing does.
    insert(QString::fromUtf8(kept.data(), static_cast<qsizetype>(kept.size())));
}

void GridCellEditor::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        PasteFrom(QClipboard::Clipboard);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void GridCellEditor::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        PasteFrom(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void GridCellEditor::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        paste->disconnect();
        connect(paste, &QAction::triggered, this, [this] { PasteFrom(QClipboard::Clipboard); });
    }
    menu->popup(event->globalPos());
}

StringGridDelegate::StringGridDelegate(QObject* parent, QPointer<QLineEdit>& editor)
    : QStyledItemDelegate(parent), editor_(editor)
{
}

QWidget* StringGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* editor = new GridCellEditor(parent);
    QPersistentModelIndex target(index);
    auto* model = const_cast<QAbstractItemModel*>(index.model());
    const auto toCell = [model, target](const QString& text) {
        if (target.isValid())
            model->setData(target, text, Qt::EditRole);
    };
    QObject::connect(editor, &QLineEdit::textEdited, editor, toCell);
    QObject::connect(editor, &GridCellEditor::Reverted, editor, toCell);
    // Opened by a key, the editor is created before that key changes the cell.
    editor->SetOriginal(index.data(Qt::EditRole).toString());
    editor_ = editor;
    return editor;
}

void StringGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() != FixedCol) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->fillRect(option.rect, option.palette.button());
    // The fixed column is not a selectable item, but its texts read like the header's.
    painter->setPen(option.palette.color(QPalette::Active, QPalette::ButtonText));
    const QRect textRect = FixedCellTextRect(option.rect);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, textRect.width()));
}

bool StringGridDelegate::Elided(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    if (item.text.isEmpty())
        return false;
    QRect textRect;
    if (index.column() == FixedCol) {
        textRect = FixedCellTextRect(item.rect);
    } else {
        const QWidget* widget = item.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        // The style's text rectangle still holds its margins on both sides.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget).adjusted(margin, 0, -margin, 0);
    }
    return item.fontMetrics.horizontalAdvance(item.text) > textRect.width();
}

bool StringGridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // A dimmed cell explains itself; any other cell only when its text is cut.
    if (!Elided(option, index) && index.data(StringGridModel::NoteRole).isNull()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(event->globalPos(), index.data(Qt::ToolTipRole).toString(), view, view->visualRect(index));
    return true;
}

bool StringGridDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        auto* editor = qobject_cast<GridCellEditor*>(object);
        switch (key) {
        case Qt::Key_Escape:
            if (editor) {
                editor->Revert();
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            }
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                return true;
            [[fallthrough]];
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Qt commits and closes the editor on Enter through a queued call. The window
            // system may deliver a click or a key in the same batch as the Enter, which closes
            // the editor first; the queued call then finds an editor that no longer belongs to
            // the view, and Qt warns so. Committed and closed at once, nothing comes between.
            if (editor) {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
                if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                    emit ClosedByKey(key);
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
