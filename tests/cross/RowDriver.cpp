// The row path alone, to compare platforms byte for byte. Each line of standard input is one
// data set, its words cut as a data file's line is cut. Each line of standard output is what
// the table and the error report show for it: the eta_squared text, the f_squared text and the
// fault's text, tab-separated, each empty where there is none.

#include "core/EffectSizes.h"
#include "core/Format.h"
#include "core/Getword.h"
#include "core/Numbers.h"

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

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

// As the reader does for a line: its three words, and the results where the table rule
// holds. A fault ends the row where it arises, as it ends a file's reading there.
void RunRow(std::string& line, std::string& out)
{
    char* cursor = line.data();
    const std::string_view n1 = NextWord(&cursor);
    const std::string_view n2 = NextWord(&cursor);
    const std::string_view t = NextWord(&cursor);
    std::string eta, f, fault;
    try {
        const DataSetNumbers numbers = ReadDataSet(n1, n2, t, '.');
        if (ValidByTableRule(numbers)) {
            const double etaSquared = ComputeEffectSizes::EtaSquaredStep(numbers.n1, numbers.n2, numbers.t);
            AppendResult(eta, etaSquared);
            AppendResult(f, ComputeEffectSizes::FSquaredStep(etaSquared));
        }
    } catch (const std::exception& error) {
        fault = error.what();
    }
    out += eta;
    out += '\t';
    out += f;
    out += '\t';
    out += fault;
    out += '\n';
}

}

int main()
{
#ifdef _WIN32
    // Bytes in and out unchanged: no "\r" added before "\n".
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    SetDecimalSeparator('.');

    const std::string input = ReadAll(stdin);
    std::string out;
    std::string line;
    std::size_t start = 0;
    while (start < input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos)
            end = input.size();
        std::size_t length = end - start;
        if (length > 0 && input[start + length - 1] == '\r')
            --length;
        line.assign(input, start, length);
        RunRow(line, out);
        start = end + 1;
        if (out.size() >= (1u << 20)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
