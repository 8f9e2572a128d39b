#pragma once

// The two bounds of an interval: of a measure, or of the noncentrality it is found from.
struct IntervalBounds {
    double low = 0;
    double high = 0;
};
