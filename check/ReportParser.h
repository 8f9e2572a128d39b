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

// Every test result reported in the text (UTF-8), in the order of the text: t(df), F(1, df)
// and r(df) with their p and the effect sizes that follow them in their sentence, and the
// tests that are only counted (F with more than one df in the numerator, chi-square, z, Q).
//
// It reads what manuscripts and PDF conversions print: blanks anywhere or nowhere, line breaks
// inside a result, a decimal df, thousands separators, any dash or a garbled character as the
// minus, "<", ">" or "=" before the statistic, "p < . 001", "ns", p in E notation or as
// "x 10^-4", and decimal commas. A comma with exactly three digits after it is a thousands
// separator, unless the result's own p, or most p values of the text, are written with a
// decimal comma.
//
// progress->done counts the bytes scanned; a cancelled scan returns what it found so far.
std::vector<ReportedResult> FindResults(std::string_view text, ScanProgress* progress = nullptr);
