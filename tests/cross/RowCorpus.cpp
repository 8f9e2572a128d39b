// Makes the row corpus that the cross tests run on every platform, and compares the outputs.
//   row_corpus data-files SOURCE_DIR OUT   rows from the project's test data files
//   row_corpus random COUNT OUT            COUNT random rows, the same bytes for the same count
//   row_corpus comma-cr IN OUT             IN's rows with "," for "." and lone CRs for line ends
//   row_corpus compare CORPUS EXPECTED ACTUAL NAME
// compare says how many rows differ, shows the first few, and fails when any does.

#include "bench/DataGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of a data file as the reader cuts them: at LF, CR LF or a run of CRs.
void AppendLines(const std::string& bytes, std::string& out)
{
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        while (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\r')
            ++i;
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        out += line;
        out += '\n';
        line.clear();
    }
    if (!line.empty()) {
        out += line;
        out += '\n';
    }
}

// Every file of the reader's and the row parser's seed corpora, the reference table of the
// intervals (as it stands, and as rows n1 = 1, n2 = df_error + 1 with its t), and a data file
// with the habits of real ones.
int WriteDataFileRows(const fs::path& source, const fs::path& out)
{
    std::string rows;
    for (const char* folder : {"tests/fuzz/corpus/data_file_reader", "tests/fuzz/corpus/data_set"}) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(source / folder))
            files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files)
            AppendLines(ReadFile(file), rows);
    }
    const std::string reference = ReadFile(source / "tests/core/data/ci-exact.tsv");
    AppendLines(reference, rows);
    std::size_t start = 0;
    while (start < reference.size()) {
        std::size_t end = reference.find('\n', start);
        if (end == std::string::npos)
            end = reference.size();
        const std::string line = reference.substr(start, end - start);
        start = end + 1;
        const std::size_t tab = line.find('\t');
        const std::size_t tab2 = line.find('\t', tab + 1);
        if (line.empty() || line[0] == '#' || tab == std::string::npos || tab2 == std::string::npos)
            continue;
        const std::string t = line.substr(0, tab);
        const std::string df = line.substr(tab + 1, tab2 - tab - 1);
        char* rest = nullptr;
        const long dfValue = std::strtol(df.c_str(), &rest, 10);
        if (*rest != '\0')
            continue;
        rows += "1 " + std::to_string(dfValue + 1) + " " + t + "\n";
    }

    const fs::path bench = out.parent_path() / "bench-habits.txt";
    WriteBenchDataFile(bench, 100000);
    AppendLines(ReadFile(bench), rows);
    fs::remove(bench);

    std::ofstream(out, std::ios::binary) << rows;
    return 0;
}

// The same numbers from the same seed with any standard library: no std distributions.
class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    std::uint64_t Below(std::uint64_t n) { return engine_() % n; }
    int Between(int low, int high) { return low + static_cast<int>(Below(static_cast<std::uint64_t>(high - low + 1))); }
    bool OneIn(int n) { return Below(static_cast<std::uint64_t>(n)) == 0; }
    std::string Digits(int count)
    {
        std::string digits;
        for (int i = 0; i < count; ++i)
            digits += static_cast<char>('0' + Below(10));
        return digits;
    }

private:
    std::mt19937_64 engine_;
};

std::string Sign(Random& random)
{
    return random.OneIn(4) ? "-" : "";
}

// d.ddd...e-k: a tiny t, whose square the extended format's s + n1 loses.
std::string TinyT(Random& random)
{
    std::string digits = std::to_string(random.Between(1, 9));
    digits += random.Digits(random.Between(0, 19));
    // Half of them where t * t is about the last bit of s + 1 in the extended format.
    const int exponent = random.OneIn(2) ? -random.Between(8, 12) : -random.Between(1, 40);
    std::string text = Sign(random);
    if (random.OneIn(3)) {
        // Written out: 0.000...digits
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
        return text;
    }
    text += digits[0];
    if (digits.size() > 1) {
        text += '.';
        text.append(digits, 1);
    }
    text += random.OneIn(2) ? "e" : "E";
    text += std::to_string(exponent);
    return text;
}

// Digits with a decimal point somewhere and an optional exponent.
std::string DecimalT(Random& random, int significant, int lowExponent, int highExponent)
{
    std::string digits = random.Digits(significant);
    if (digits[0] == '0')
        digits[0] = static_cast<char>('1' + random.Below(9));
    const std::size_t point = static_cast<std::size_t>(random.Below(digits.size() + 1));
    std::string text = Sign(random);
    text.append(digits, 0, point);
    text += '.';
    text.append(digits, point);
    if (point == digits.size() && random.OneIn(2))
        text.pop_back();
    if (random.OneIn(2)) {
        text += 'e';
        text += std::to_string(random.Between(lowExponent, highExponent));
    }
    return text;
}

// The exact decimal text of the midpoint between a double and the next one, or a text just
// beside it: where rounding to extended and then to double can differ from rounding once.
std::string MidpointT(Random& random)
{
    const double fraction = static_cast<double>(random.Below(1ull << 52)) / 4503599627370496.0;
    const double low = std::ldexp(1.0 + fraction, random.Between(-60, 60));
    const double high = std::nextafter(low, HUGE_VAL);
    const long double middle = (static_cast<long double>(low) + static_cast<long double>(high)) / 2;
    char text[400];
    std::snprintf(text, sizeof text, "%.300Le", middle);
    const std::string exact = text;
    const std::size_t e = exact.find('e');
    std::string mantissa = Sign(random);
    mantissa.append(exact, 0, e);
    const std::string exponent = exact.substr(e);
    while (mantissa.back() == '0')
        mantissa.pop_back();
    switch (random.Below(4)) {
    case 0:
        // Cut short: just below the midpoint.
        mantissa.resize(std::min<std::size_t>(mantissa.size(), static_cast<std::size_t>(random.Between(18, 30))));
        break;
    case 1:
        // Just above it.
        mantissa += random.Digits(random.Between(0, 3));
        mantissa += '1';
        break;
    default:
        break;
    }
    return mantissa + exponent;
}

std::string ExtremeT(Random& random)
{
    static const char* const kFixed[] = {
        "1e308", "1.7976931348623157e308", "1.7976931348623158e308", "1.797693134862315807e308",
        "1e309", "1e4932", "1.18973149535723176502e4932", "1.2e4932", "1e4933", "1e499", "1e500",
        "4.9406564584124654e-324", "2.4703282292062327e-324", "2.4703282292062328e-324",
        "2.2250738585072014e-308", "2.2250738585072011e-308", "3.6451995318824746e-4951",
        "1e-4951", "1e-4950", "1e-4940", "1e-5000", "0", "-0", "0.0e5", "00000.000"};
    std::string text = Sign(random);
    if (random.OneIn(2))
        return text + kFixed[random.Below(std::size(kFixed))];
    const int exponent = random.OneIn(2) ? random.Between(290, 4940) : -random.Between(300, 4960);
    text += std::to_string(random.Between(1, 9));
    text += '.';
    text += random.Digits(random.Between(0, 25));
    text += 'e';
    text += std::to_string(exponent);
    return text;
}

std::string SampleSize(Random& random)
{
    switch (random.Below(10)) {
    case 0:
        return "1";
    case 1:
        return std::to_string(random.Between(1, 3));
    case 2:
        return std::to_string(2147483647 - random.Between(0, 3));
    case 3:
        return std::to_string(random.Between(1, 2000000000));
    default:
        return std::to_string(random.Between(2, 500));
    }
}

// The texts a person or a program might put where a number belongs.
std::string OddWholeNumber(Random& random)
{
    static const char* const kTexts[] = {"$A",     "x14",        "X1f",  "0x1F",       "0X10", "+5", "-3", "0",
                                         "007",    "2147483648", "abc",  "$FFFFFFFF", "1.5",  "1e2", "",   "$"};
    return kTexts[random.Below(std::size(kTexts))];
}

std::string OddT(Random& random)
{
    static const char* const kTexts[] = {".5", "5.", "-.5", "+.5e-3", "1e", "e5", "1e+", "2,5", "2.5.1", "--1",
                                         "1e-0", "0.1e1", "+0", "1E+05", "inf", "nan", "0x10", "",   "   ", "1d5"};
    return kTexts[random.Below(std::size(kTexts))];
}

std::string Separator(Random& random)
{
    static const char* const kSeparators[] = {" ", " ", " ", "\t", ";", "  ", " ; "};
    return kSeparators[random.Below(std::size(kSeparators))];
}

std::string RandomRow(Random& random)
{
    std::string n1 = SampleSize(random);
    std::string n2 = SampleSize(random);
    std::string t;
    const int kind = static_cast<int>(random.Below(100));
    if (kind < 25) {
        n1.assign(1, '1');
        n2 = n1;
        t = TinyT(random);
    } else if (kind < 35) {
        n1 = std::to_string(random.Between(1, 3));
        n2 = std::to_string(random.Between(1, 3));
        t = DecimalT(random, random.Between(1, 25), -25, 5);
    } else if (kind < 58) {
        n1 = std::to_string(random.Between(2, 500));
        n2 = std::to_string(random.Between(2, 500));
        t = DecimalT(random, random.Between(1, 6), 0, 0);
    } else if (kind < 70) {
        if (random.OneIn(3)) {
            n1.assign(1, '1');
            n2 = n1;
        }
        t = MidpointT(random);
    } else if (kind < 78) {
        t = ExtremeT(random);
    } else if (kind < 88) {
        t = DecimalT(random, random.Between(20, 60), -30, 30);
    } else if (kind < 95) {
        if (random.OneIn(2))
            n1 = OddWholeNumber(random);
        else
            n2 = OddWholeNumber(random);
        t = DecimalT(random, random.Between(1, 8), -3, 3);
    } else {
        t = OddT(random);
    }
    std::string row = n1;
    row += Separator(random);
    row += n2;
    row += Separator(random);
    row += t;
    if (random.OneIn(50))
        row += " p<0.05";
    return row;
}

int WriteRandomRows(long count, const fs::path& out)
{
    Random random(20261215);
    std::string rows;
    for (long i = 0; i < count; ++i) {
        rows += RandomRow(random);
        rows += '\n';
    }
    std::ofstream(out, std::ios::binary) << rows;
    return 0;
}

// The same rows for a reader of decimal commas whose file ends its lines with a lone CR.
int WriteCommaRows(const fs::path& in, const fs::path& out)
{
    std::string rows = ReadFile(in);
    for (char& c : rows) {
        if (c == '.')
            c = ',';
        else if (c == '\n')
            c = '\r';
    }
    std::ofstream(out, std::ios::binary) << rows;
    return 0;
}

// A file's lines, cut where the reader and the row driver cut them: at LF, CR LF or a run of CRs.
std::vector<std::string> Lines(const fs::path& path)
{
    std::string lines;
    AppendLines(ReadFile(path), lines);
    std::vector<std::string> cut;
    std::size_t start = 0;
    while (start < lines.size()) {
        const std::size_t end = lines.find('\n', start);
        cut.push_back(lines.substr(start, end - start));
        start = end + 1;
    }
    return cut;
}

std::string Shown(const std::string& text)
{
    std::string shown;
    for (const char c : text)
        shown += c == '\t' ? std::string("\\t") : c == '\0' ? std::string("\\0") : std::string(1, c);
    return shown;
}

int Compare(const fs::path& corpus, const fs::path& expectedFile, const fs::path& actualFile, const std::string& name)
{
    const std::vector<std::string> rows = Lines(corpus);
    const std::vector<std::string> expected = Lines(expectedFile);
    const std::vector<std::string> actual = Lines(actualFile);
    if (expected.size() != rows.size() || actual.size() != rows.size()) {
        std::cout << name << ": " << rows.size() << " rows, but " << expected.size() << " results on x86-64 and "
                  << actual.size() << " here\n";
        return 1;
    }
    std::size_t differing = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (expected[i] == actual[i])
            continue;
        if (++differing <= 8)
            std::cout << "  row " << i + 1 << " \"" << Shown(rows[i]) << "\"\n    x86-64: " << Shown(expected[i])
                      << "\n    " << name << ": " << Shown(actual[i]) << "\n";
    }
    std::cout << name << ": " << differing << " of " << rows.size() << " rows differ from x86-64\n";
    return differing == 0 ? 0 : 1;
}

}

int main(int argc, char** argv)
{
    try {
        const std::string mode = argc > 1 ? argv[1] : "";
        if (mode == "data-files" && argc == 4)
            return WriteDataFileRows(argv[2], argv[3]);
        if (mode == "random" && argc == 4)
            return WriteRandomRows(std::atol(argv[2]), argv[3]);
        if (mode == "comma-cr" && argc == 4)
            return WriteCommaRows(argv[2], argv[3]);
        if (mode == "compare" && argc == 6)
            return Compare(argv[2], argv[3], argv[4], argv[5]);
    } catch (const std::exception& error) {
        std::cerr << "row_corpus: " << error.what() << "\n";
        return 2;
    }
    std::cerr << "usage: row_corpus data-files SOURCE_DIR OUT | random COUNT OUT | comma-cr IN OUT | "
                 "compare CORPUS EXPECTED ACTUAL NAME\n";
    return 2;
}
