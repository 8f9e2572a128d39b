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
    FMany,      // F(df1, df2) with df1 > 1
    ChiSquare,  // chi-square(df), with or without N
    Z,          // z, two-sided unless its words say one-sided
    Q,          // Q(df), read against chi-square(df)
};

// Why a result that was found cannot be read safely: it is listed, but not judged.
enum class ReadProblem {
    None,
    SplitNumber,  // another number follows the statistic or p: a page number or a line break
                  // inside it
    UnknownSign,  // a glyph stands where "=", "<" or ">" belongs
    Degrees,      // the degrees of freedom cannot be read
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
    // Another number follows the value: a page number or a line break may have split it.
    bool splitValue = false;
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
    std::optional<PrintedNumber> sampleSize;  // chi-square's N where printed
    Relation statisticRelation = Relation::Equal;
    PrintedNumber statistic;
    ReportedP p;
    // The result's own clause says one-tailed, one-sided or directional (or the Danish words
    // for it). The clause runs from the end of the previous result, or the start of the
    // sentence, to the start of the next result, or the end of the sentence.
    bool saysOneSided = false;
    // The line of the first place elsewhere in the text that says so; 0 where none does.
    int64_t oneSidedLine = 0;
    std::vector<ReportedEffect> effects;
    // Intervals in the clause that no effect size's words claim, as printed: an interval of
    // the raw difference, for one.
    std::vector<std::string> looseIntervals;

    ReadProblem problem = ReadProblem::None;
    std::string problemText;  // what could not be read, as printed
};
