/*
 * Builds the probe in two passes over the image. The longest run of dark pixels in any row becomes
 * the axis. Then each stretch of consecutive rows, starting two rows below the axis, that has dark
 * pixels within 12 pixels of either axis end becomes one mark, and a blank row closes the mark.
 */
#include "tests/plot/PictureProbe.h"

#include <QColor>

namespace {

bool Dark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 110;
}

}

PictureProbe::PictureProbe(const QImage& picture) : image(picture.convertToFormat(QImage::Format_RGB32))
{
    int longest = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = Dark(image, x, y) ? run + 1 : 0;
            if (run > longest) {
                longest = run;
                axisY = y;
                axisRight = x;
                axisLeft = x - run + 1;
            }
        }
    }
    // With no dark pixel anywhere, axisY stays -1 and marks stays empty.
    if (axisY < 0)
        return;
    // Marks beyond the axis end in arrows just outside it.
    const int left = std::max(axisLeft - 12, 0);
    const int right = std::min(axisRight + 12, image.width() - 1);
    QRect band;
    for (int y = axisY + 2; y < image.height(); ++y) {
        QRect row;
        for (int x = left; x <= right; ++x)
            if (Dark(image, x, y))
                row = row.united(QRect(x, y, 1, 1));
        if (!row.isNull()) {
            band = band.united(row);
        } else if (!band.isNull()) {
            marks.push_back(band);
            band = QRect();
        }
    }
    if (!band.isNull())
        marks.push_back(band);
}
