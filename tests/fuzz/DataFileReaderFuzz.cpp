// The data-file reader against a second line splitter: the bytes up to the first Ctrl-Z, a
// UTF-8 byte order mark dropped, lines ended by LF, by a run of CRs with or without one LF
// after it, or by the end of the data. Every line must become one row whose first three words
// are those of the line, UTF-8 when the line is UTF-8 and Windows-1252 made UTF-8 otherwise.
// A floating-point fault may end the reading early, on the faulting line's row.

#include "core/Exceptions.h"
#include "core/Numbers.h"
#include "io/DataFileReader.h"
#include "tests/fuzz/Check.h"

#include <iconv.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Row = std::array<std::string, 6>;

class RecordingTable : public DataSetTable {
public:
    std::vector<Row> rows{Row{}, Row{}};
    int32_t next = 1;
    std::size_t begun = 0;

    int32_t RowCount() const override { return static_cast<int32_t>(rows.size()); }
    int32_t ColCount() const override { return 6; }
    std::string_view Cell(int32_t col, int32_t row) const override { return rows.at(row).at(col); }
    void SetCell(int32_t col, int32_t row, std::string_view text) override
    {
        rows.at(row).at(col) = std::string(text);
    }
    int32_t BeginDataSet() override
    {
        ++begun;
        if (next == RowCount())
            rows.emplace_back();
        return next;
    }
    void EndDataSet() override { ++next; }
};

std::vector<std::string> Lines(std::string bytes)
{
    bytes = bytes.substr(0, bytes.find('\x1a'));
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.erase(0, 3);
    std::vector<std::string> lines;
    std::string line;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i++];
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c == '\r') {
            lines.push_back(line);
            line.clear();
            while (i < bytes.size() && bytes[i] == '\r')
                ++i;
            if (i < bytes.size() && bytes[i] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// The first three words by the word splitter's rules; a missing word is empty.
std::array<std::string, 3> Words(const std::string& line)
{
    std::array<std::string, 3> words;
    std::size_t i = 0;
    for (auto& word : words) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        if (i >= line.size() || line[i] == '\0')
            break;
        const std::size_t start = i;
        while (i < line.size() && line[i] != '\0' && line[i] != ' ' && line[i] != '\t' && line[i] != ';')
            ++i;
        word = line.substr(start, i - start);
        if (i >= line.size() || line[i] == '\0')
            break;
        ++i;
    }
    return words;
}

// Decodes code point by code point and rejects what is too long for its value, surrogates
// and values beyond U+10FFFF.
bool IsUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : lead >> 3 == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next >> 6 != 2)
                return false;
            code = code << 6 | (next & 0x3F);
        }
        static const uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// From the system's converter; the five bytes it leaves undefined stand for themselves.
std::string FromWindows1252(const std::string& bytes)
{
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> t;
        iconv_t converter = iconv_open("UTF-8", "WINDOWS-1252");
        for (int b = 0; b < 256; ++b) {
            char in = static_cast<char>(b);
            char out[8];
            char* inPointer = &in;
            char* outPointer = out;
            std::size_t inLeft = 1, outLeft = sizeof out;
            if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<std::size_t>(-1)) {
                t[b] = {static_cast<char>(0xC2), static_cast<char>(b)};
                iconv(converter, nullptr, nullptr, nullptr, nullptr);
            } else {
                t[b] = std::string(out, outPointer);
            }
        }
        iconv_close(converter);
        return t;
    }();
    std::string text;
    for (const char c : bytes)
        text += table[static_cast<unsigned char>(c)];
    return text;
}

}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    static const int file = memfd_create("data", 0);
    FUZZ_CHECK(file >= 0, "memory file");
    FUZZ_CHECK(ftruncate(file, 0) == 0 && pwrite(file, data, size, 0) == static_cast<ssize_t>(size),
               "memory file written");
    SetDecimalSeparator('.');

    RecordingTable table;
    bool faulted = false;
    try {
        ReadDataFile("/proc/self/fd/" + std::to_string(file), table);
    } catch (const Exception& e) {
        FUZZ_CHECK(dynamic_cast<const EFileError*>(&e) == nullptr, "the file is readable");
        faulted = true;
    }

    const std::vector<std::string> lines = Lines(std::string(AsText(data, size)));
    const std::size_t begun = table.begun;
    if (!faulted)
        FUZZ_CHECK(static_cast<std::size_t>(table.next - 1) == lines.size(), "one row per line");
    FUZZ_CHECK(begun <= lines.size(), "no more rows than lines");
    for (std::size_t i = 0; i < begun; ++i) {
        const bool utf8 = IsUtf8(lines[i]);
        const std::array<std::string, 3> words = Words(lines[i]);
        for (int col = 1; col <= 3; ++col) {
            const std::string& word = words[col - 1];
            FUZZ_CHECK(table.rows[i + 1][col] == (utf8 ? word : FromWindows1252(word)), "the words of the line");
        }
    }
    return 0;
}
