#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a manuscript prints of a test result, as the parser finds it in plain text.

// A number as printed. The true value is any value that would print as it: the printed value
// give or take half a unit of its last digit. A whole-number df is exact (half 0).
struct PrintedNumber {
    double value = 0;     // with its sign
    double half = 0;      // half a unit of the last printed digit
    std::string text;     // as printed, without blanks, with an ASCII minus and "." as decimal mark
    bool decimalComma = false;  // the text was written with a decimal comma

    double Low() const { return value - half; }
    double High() const { return value + half; }
};

enum class TestKind {
    T,          // t(df)
    F,          // F(1, df), the same test squared
    R,          // r(df)
    FMany,      // F(df1, df2) with df1 > 1: not checked
    ChiSquare,  // not checked
    Z,          // not checked
    Q,          // not checked
};

// =, <, >; for p also "ns"; Missing where the result prints no p.
enum class Relation { Equal, Less, Greater, NotSignificant, Missing };

struct ReportedP {
    Relation relation = Relation::Missing;
    PrintedNumber value;  // not for ns or Missing
};

enum class EffectKind { D, G, EtaSquared, R };

struct ReportedInterval {
    double levelPercent = 95;
    PrintedNumber low;
    PrintedNumber high;
};

struct ReportedEffect {
    EffectKind kind = EffectKind::D;
    PrintedNumber value;
    std::optional<ReportedInterval> interval;
    std::string text;  // as printed, runs of white space as one blank
};

struct ReportedResult {
    // Where the result stands in the text, in bytes: from the test's letter to the end of the
    // last thing read with it (p or an effect size).
    std::size_t begin = 0;
    std::size_t end = 0;
    int64_t line = 1;   // of begin, counted from 1
    std::string text;   // as printed, runs of white space as one blank

    TestKind test = TestKind::T;
    PrintedNumber df1;  // F only
    PrintedNumber df;   // df of t and r, the second df of F and Q's or chi-square's only df
    Relation statisticRelation = Relation::Equal;
    PrintedNumber statistic;
    ReportedP p;
    // The sentence says one-tailed, one-sided or directional (or the Danish words for it).
    bool saysOneSided = false;
    std::vector<ReportedEffect> effects;
};
