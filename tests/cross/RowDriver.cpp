// The row path alone, to compare platforms byte for byte. Each line of standard input is one
// data set, its words cut as a data file's line is cut; lines end as the reader ends them, at
// LF, CR LF or a run of CRs. Each line of standard output is what the table and the error
// report show for it: the eta_squared text, the f_squared text and the fault's text, then for a
// row with results every column that a level and every measure add, each as its value to 17
// significant digits and the text a copy of the cell gives. The level goes round 90, 95, 99 and
// 97.5 % from row to row.
//
//   row_driver [--decimal-mark ,] [--columns-every N]
//
// --decimal-mark: t is read, and copies are written, with that mark. --columns-every: the added
// columns only for every Nth row (the first among them), for a corpus so far out that its
// bounds would take hours under an emulator: a bound beyond delta^2 / 2 = 400 costs Boost's
// series up to a third of a second.

#include "core/EffectSizes.h"
#include "core/Format.h"
#include "core/Getword.h"
#include "core/Numbers.h"
#include "core/TableColumns.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

std::string ReadAll(std::FILE* in)
{
    std::string bytes;
    char chunk[1 << 16];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0)
        bytes.append(chunk, got);
    return bytes;
}

std::string_view NextWord(char** cursor)
{
    const char* word = getword(cursor);
    return word ? std::string_view(word) : std::string_view();
}

void AppendResult(std::string& out, double value)
{
    char text[FormatResultMaxLength];
    out.append(text, FormatResult(value, text));
}

// A number as the grid copies it: without the padding, with the user's decimal mark.
std::string Copied(std::string_view text, char mark)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    std::string copied(text);
    if (const std::size_t point = copied.find('.'); point != std::string::npos)
        copied[point] = mark;
    return copied;
}

struct Driver {
    char mark = '.';
    long columnsEvery = 1;
    std::vector<TableLayout> layouts;
    std::vector<double> values;
    long row = 0;

    // The chosen columns of a row with results: value|copy for each, empty where a cell is.
    void AppendColumns(const RowInputs& inputs, std::string& out)
    {
        const TableLayout& layout = layouts[static_cast<std::size_t>(row % static_cast<long>(layouts.size()))];
        values.assign(static_cast<std::size_t>(layout.ChosenCount()), 0);
        layout.Compute(inputs, values.data());
        for (int i = 0; i < layout.ChosenCount(); ++i) {
            const int col = TableColumn::FirstChosen + i;
            const double value = values[static_cast<std::size_t>(i)];
            out += '\t';
            if (std::isnan(value))
                continue;
            char digits[40];
            out.append(digits, std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 17).ptr);
            out += '|';
            out += Copied(layout.Format(col, value), mark);
        }
    }

    // As the reader does for a line: its three words, and the results where the table rule
    // holds. A fault ends the row where it arises, as it ends a file's reading there.
    void RunRow(std::string& line, std::string& out)
    {
        char* cursor = line.data();
        const std::string_view n1 = NextWord(&cursor);
        const std::string_view n2 = NextWord(&cursor);
        const std::string_view t = NextWord(&cursor);
        std::string eta, f, fault;
        std::optional<RowInputs> inputs;
        try {
            const DataSetNumbers numbers = ReadDataSet(n1, n2, t, mark);
            if (ValidByTableRule(numbers)) {
                const double etaSquared = ComputeEffectSizes::EtaSquaredStep(numbers.n1, numbers.n2, numbers.t);
                AppendResult(eta, etaSquared);
                AppendResult(f, ComputeEffectSizes::FSquaredStep(etaSquared));
                inputs = RowInputs{numbers.n1, numbers.n2, numbers.t, mark};
            }
        } catch (const std::exception& error) {
            fault = error.what();
            inputs.reset();
        }
        out += eta;
        out += '\t';
        out += f;
        out += '\t';
        out += fault;
        if (inputs && row % columnsEvery == 0)
            AppendColumns(*inputs, out);
        out += '\n';
        ++row;
    }
};

}  // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    // Bytes in and out unchanged: no "\r" added before "\n".
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    Driver driver;
    for (int i = 1; i < argc; i += 2) {
        const bool valued = i + 1 < argc && argv[i + 1][0] != '\0';
        if (valued && std::strcmp(argv[i], "--decimal-mark") == 0 && argv[i + 1][1] == '\0') {
            driver.mark = argv[i + 1][0];
        } else if (valued && std::strcmp(argv[i], "--columns-every") == 0 && std::atol(argv[i + 1]) > 0) {
            driver.columnsEvery = std::atol(argv[i + 1]);
        } else {
            std::fputs("usage: row_driver [--decimal-mark MARK] [--columns-every N]\n", stderr);
            return 2;
        }
    }
    SetDecimalSeparator(driver.mark);
    MeasureSet every;
    for (const MeasureTraits& traits : AllMeasures())
        every = every.With(traits.measure);
    for (const ConfidenceLevel level : {ConfidenceLevel::Percent90, ConfidenceLevel::Percent95, ConfidenceLevel::Percent99,
                                        *ConfidenceLevel::FromPercent(97.5)})
        driver.layouts.emplace_back(level, every);

    const std::string input = ReadAll(stdin);
    std::string out;
    std::string line;
    std::size_t start = 0;
    while (start < input.size()) {
        std::size_t end = input.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = input.size();
        line.assign(input, start, end - start);
        driver.RunRow(line, out);
        // CR LF, LF, or a run of CRs (an LF after them or not) ends one line.
        while (end < input.size() && input[end] == '\r')
            ++end;
        if (end < input.size() && input[end] == '\n')
            ++end;
        start = end;
        if (out.size() >= (1u << 20)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
