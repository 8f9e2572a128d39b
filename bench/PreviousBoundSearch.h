#pragma once

#include "core/Measures.h"

#include <optional>

// The bound search as it was before the series (kept for the bench only, to measure against in
// the same run): Boost's noncentral F and t evaluated afresh at every step, one Newton-like step
// with the normal approximation's slope, widening until the root is bracketed, then TOMS 748
// until P is within 1e-11 of its target. Each returns the two noncentralities delta (for F,
// delta = sqrt(lambda)).
namespace previous {

struct Bounds {
    double low = 0;
    double high = 0;
};

std::optional<Bounds> NoncentralF(const MeasureInput& input, double coverage);
std::optional<Bounds> NoncentralT(const MeasureInput& input, double coverage);

}  // namespace previous
