#pragma once

#include <QItemSelectionModel>

class TStringGrid;

// Asks the grid before the current cell moves; a refused move leaves the selection alone too,
// for the rest of the input event that tried it.
class StringGridSelection : public QItemSelectionModel {
    Q_OBJECT
public:
    StringGridSelection(QAbstractItemModel* model, TStringGrid* grid);

    void setCurrentIndex(const QModelIndex& index, SelectionFlags command) override;
    void select(const QModelIndex& index, SelectionFlags command) override;
    void select(const QItemSelection& selection, SelectionFlags command) override;

    // Places the current cell without asking, as the grid does when it is created.
    void PlaceCurrent(const QModelIndex& index) { QItemSelectionModel::setCurrentIndex(index, ClearAndSelect); }
    void StartInputEvent() { refused_ = false; }
    bool Refused() const { return refused_; }

private:
    TStringGrid* grid_;
    bool refused_ = false;
};
