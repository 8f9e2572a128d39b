#pragma once

#include "check/TextScan.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The effect sizes printed after a result (d, g, r, eta squared) with their intervals, and the
// intervals of the same words that belong to no effect size.
namespace textscan {

struct RawInterval {
    double levelPercent = 95;
    RawNumber low;
    RawNumber high;
};

struct RawEffect {
    Pos begin = 0;
    Pos end = 0;
    EffectKind kind = EffectKind::D;
    RawNumber value;
    bool splitValue = false;  // another number follows the value (FollowedByNumber)
    std::optional<RawInterval> interval;
};

// An interval that stands in the words without an effect size before it ("M_diff = 2.1, 95%
// CI [1.0, 3.2]") or that says it is the interval of another quantity ("95% CI of the
// difference").
struct LooseInterval {
    Pos begin = 0;
    Pos end = 0;
};

struct EffectsFound {
    std::vector<RawEffect> effects;
    std::vector<LooseInterval> loose;
};

// The effect sizes and intervals between from and to.
EffectsFound FindEffects(std::string_view s, Pos from, Pos to);

}  // namespace textscan
