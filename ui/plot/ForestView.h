#pragma once

#include "ui/plot/ForestPainter.h"

#include <QAbstractScrollArea>
#include <memory>

// The plot on screen: the header with the axis stays in place, the lines scroll under it, and
// only the lines in view are read and drawn, so a million lines cost what fifty do.
class ForestView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ForestView(QWidget* parent = nullptr);

    void SetRows(const PlotRows* rows);
    void SetStyle(const PlotStyle& style);
    const PlotStyle& Style() const { return style_; }
    // The rows have changed: the line count, the axis and the labels are read again.
    void Refresh();
    // More lines were found below the others: only the scroll range changes.
    void LinesAdded();

    const ForestPainter* Painter() const { return painter_.get(); }
    int FirstVisibleLine() const;
    // Where line i is drawn in the viewport now (its top), if it is in view.
    int LineTop(int line) const;
    void ScrollToLine(int line);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int LinesInView() const;
    void UpdateScrollBar();

    const PlotRows* rows_ = nullptr;
    PlotStyle style_;
    std::unique_ptr<ForestPainter> painter_;
};
