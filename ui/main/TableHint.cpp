/*
 * Keeps a grey, click-through label on the grid's viewport, shown only while the table has exactly
 * two rows and every cell of row 1 is empty. Update reruns that test on each model change that can
 * alter it and places the label before showing it. Place puts it one margin below row 0 and sizes
 * it to the viewport's width. Scrolling and viewport resizes re-place a visible label, and
 * Translate sets its text again and then reruns Update.
 */
#include "ui/main/TableHint.h"

#include "platform/Design.h"
#include "platform/StringGrid.h"
#include "platform/Translation.h"

#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QScrollBar>

#include <algorithm>

TableHint::TableHint(TStringGrid& grid) : QObject(&grid), grid_(grid)
{
    label_ = new QLabel(grid_.viewport());
    label_->setObjectName(QStringLiteral("tableHint"));
    label_->setWordWrap(true);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Halfway between the table's text and its background, in light and dark themes alike.
    QPalette palette = label_->palette();
    const QColor text = grid_.palette().color(QPalette::Text);
    const QColor base = grid_.palette().color(QPalette::Base);
    // Each channel is the integer mean: black text on a white base gives (127, 127, 127).
    const QColor grey((text.red() + base.red()) / 2, (text.green() + base.green()) / 2, (text.blue() + base.blue()) / 2);
    palette.setColor(QPalette::WindowText, grey);
    palette.setColor(QPalette::Text, grey);
    label_->setPalette(palette);

    const QAbstractItemModel* model = grid_.model();
    connect(model, &QAbstractItemModel::dataChanged, this, &TableHint::Update);
    connect(model, &QAbstractItemModel::rowsInserted, this, &TableHint::Update);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TableHint::Update);
    connect(model, &QAbstractItemModel::modelReset, this, &TableHint::Update);
    connect(model, &QAbstractItemModel::columnsInserted, this, &TableHint::Update);
    connect(model, &QAbstractItemModel::columnsRemoved, this, &TableHint::Update);
    // Scrolling moves the viewport's children along; the hint stays where it is.
    connect(grid_.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!label_->isHidden())
            Place();
    });
    viewport_ = grid_.viewport();
    viewport_->installEventFilter(this);
    Translate(label_, [this] {
        label_->setText(Text());
        Update();
    });
}

QString TableHint::Text()
{
    return tr("Skriv n1, n2 og t i tabellen, vælg Data > Indtast (Ctrl+N), indlæs en fil (Ctrl+O) "
              "eller indsæt fra et regneark (Ctrl+V).");
}

bool TableHint::Shown() const
{
    return !label_->isHidden();
}

bool TableHint::TableEmpty() const
{
    // Row 0 is never checked; only row 1, the single row below it, must be empty.
    if (grid_.RowCount() != 2)
        return false;
    for (int col = 0; col < grid_.ColCount(); ++col)
        if (!grid_.CellText(col, 1).empty())
            return false;
    return true;
}

void TableHint::Update()
{
    const bool empty = TableEmpty();
    // Placed before it is shown, so it never appears at an old geometry.
    if (empty)
        Place();
    label_->setHidden(!empty);
}

void TableHint::Place()
{
    const int margin = Px(10);
    const int top = grid_.rowViewportPosition(0) + grid_.rowHeight(0) + margin;
    // At least Px(40) wide, even when the viewport is narrower than the two margins.
    const int width = std::max(grid_.viewport()->width() - 2 * margin, Px(40));
    label_->setGeometry(margin, top, width, label_->heightForWidth(width));
}

bool TableHint::eventFilter(QObject* watched, QEvent* event)
{
    // Only the stored viewport is compared: while the grid is being destroyed it is no longer a
    // scroll area, and its viewport's last events still pass through here.
    if (event->type() == QEvent::Resize && watched == viewport_ && !label_->isHidden())
        Place();
    // Returns false so the viewport still handles every event itself.
    return false;
}
