#pragma once

#include <QImage>
#include <QRect>
#include <vector>

// Finds in a rendered plot what a reader sees: the value axis (the longest dark horizontal
// line) and, below it, one band of dark marks per plot line within the axis' width.
struct PictureProbe {
    explicit PictureProbe(const QImage& picture);

    // Where x falls along the axis: 0 at its left end, 1 at its right end.
    double Fraction(double x) const { return (x - axisLeft) / (axisRight - axisLeft); }

    QImage image;
    int axisY = -1;
    int axisLeft = 0;
    int axisRight = 0;
    std::vector<QRect> marks;  // top to bottom
};
