#pragma once

#include "check/Reported.h"

#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

// How far a long scan or judgement has come, and a way to stop it from another thread.
struct ScanProgress {
    std::atomic<int64_t> done{0};
    std::atomic<bool> cancelled{false};
};

// Every test result reported in the text (UTF-8), in the order of the text: t(df), F(df1, df2),
// r(df), chi-square(df) with or without N, z and Q(df), with their p, the effect sizes that
// follow them in their clause and whether their clause says one-sided.
//
// It reads what manuscripts and PDF conversions print: blanks anywhere or nowhere, line breaks
// inside a result, a decimal df, thousands separators, any dash or a garbled character as the
// minus, "<", ">" or "=" before the statistic, "p < . 001", "ns", p in E notation or as
// "x 10^-4", and decimal commas. A comma with exactly three digits after it is a thousands
// separator, unless the result's own p, or most p values of the text, are written with a
// decimal comma. Conversion debris is read too: some journals' glyphs for "=", "<", ">" and the
// minus, control characters beside a sign, "P\.005" for "p < .005", a p on the next line, a
// letter l for the 1 of F(1, df), a df set on the line ("t28", "F1,28") and a df hyphenated
// across lines. A result that is found but cannot be read safely (a page number inside it, an
// unknown glyph for its sign, a df that cannot be read) is kept with its ReadProblem.
//
// progress->done counts the bytes scanned; a cancelled scan returns what it found so far.
std::vector<ReportedResult> FindResults(std::string_view text, ScanProgress* progress = nullptr);
