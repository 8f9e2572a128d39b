#include "app/CheckOutput.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// Cells hold no tab or line break, or a file name with one would shift the columns.
void AppendCell(std::string& out, std::string_view text)
{
    for (const char ch : text)
        out.push_back(ch == '\t' || ch == '\n' || ch == '\r' ? ' ' : ch);
}

// A JSON string: quotes, backslashes and control characters escaped; a byte that is not part of
// well-formed UTF-8 (a file name may have one) as U+FFFD, so that every line is valid JSON.
void AppendJsonString(std::string& out, std::string_view text)
{
    out.push_back('"');
    std::size_t k = 0;
    while (k < text.size()) {
        const auto byte = static_cast<unsigned char>(text[k]);
        if (byte < 0x80) {
            if (byte == '"' || byte == '\\') {
                out.push_back('\\');
                out.push_back(static_cast<char>(byte));
            } else if (byte < 0x20) {
                static constexpr char Hex[] = "0123456789abcdef";
                out += "\\u00";
                out.push_back(Hex[byte >> 4]);
                out.push_back(Hex[byte & 0xF]);
            } else {
                out.push_back(static_cast<char>(byte));
            }
            ++k;
            continue;
        }
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
        bool valid = length > 0 && byte < 0xF5 && k + length <= text.size();
        for (std::size_t c = 1; valid && c < length; ++c)
            valid = (static_cast<unsigned char>(text[k + c]) & 0xC0) == 0x80;
        // Overlong forms and surrogates are not UTF-8 either.
        if (valid && length == 3) {
            const auto second = static_cast<unsigned char>(text[k + 1]);
            valid = !(byte == 0xE0 && second < 0xA0) && !(byte == 0xED && second >= 0xA0);
        }
        if (valid && length == 4) {
            const auto second = static_cast<unsigned char>(text[k + 1]);
            valid = !(byte == 0xF0 && second < 0x90) && !(byte == 0xF4 && second >= 0x90);
        }
        if (valid) {
            out.append(text.substr(k, length));
            k += length;
        } else {
            out += "\xEF\xBF\xBD";
            ++k;
        }
    }
    out.push_back('"');
}

// A number as the TSV writes it, or null where it is empty or not finite.
void AppendJsonNumber(std::string& out, std::string_view text)
{
    double value = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || read.ec != std::errc() || read.ptr != text.data() + text.size() || !std::isfinite(value))
        out += "null";
    else
        out.append(text);
}

}  // namespace

std::string CheckHeader(CheckFormat format)
{
    if (format == CheckFormat::Json)
        return {};
    std::string out = "file\tpage";
    for (const std::string_view column : CheckColumns) {
        out.push_back('\t');
        out.append(column);
    }
    out.push_back('\n');
    return out;
}

void AppendCheckLine(std::string& out, CheckFormat format, std::string_view file, int page, const CheckedResult& checked)
{
    const std::array<std::string, CheckColumns.size()> fields = CheckFields(checked);
    const std::string pageText = page > 0 ? std::to_string(page) : std::string();
    if (format == CheckFormat::Tsv) {
        AppendCell(out, file);
        out.push_back('\t');
        out += pageText;
        for (const std::string& field : fields) {
            out.push_back('\t');
            AppendCell(out, field);
        }
        out.push_back('\n');
        return;
    }
    out += "{\"file\":";
    AppendJsonString(out, file);
    out += ",\"page\":";
    AppendJsonNumber(out, pageText);
    for (std::size_t k = 0; k < fields.size(); ++k) {
        out.push_back(',');
        AppendJsonString(out, CheckColumns[k]);
        out.push_back(':');
        const std::string_view column = CheckColumns[k];
        if (column == "source_line" || column == "p_low" || column == "p_high")
            AppendJsonNumber(out, fields[k]);
        else
            AppendJsonString(out, fields[k]);
    }
    out += "}\n";
}
