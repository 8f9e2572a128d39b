/*
 * Reads a block's first line as a header: each field is trimmed of blanks and tabs and compared,
 * ASCII case folded, with the headers of the table's input columns. Each column goes to the first
 * field naming it. The line is taken as a header only when n1, n2 and t are all found. Failing a
 * field that names the Number column, the first field naming nothing is used for labels.
 */
#include "core/ColumnNames.h"

#include "core/Measure.h"
#include "core/TableColumns.h"

#include <string>

namespace {

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only ASCII letters are folded, so other UTF-8 bytes must match exactly.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

}  // namespace

bool NamesComputedColumn(std::string_view name)
{
    name = Trimmed(name);
    for (const MeasureTraits& traits : AllMeasures()) {
        if (SameName(name, traits.name))
            return true;
        const std::size_t length = traits.name.size();
        // For a measure named "d", "d 95% nedre" passes: name[1] is a blank and name[2] is '9'.
        // The size check keeps name[length + 1] in range.
        if (name.size() > length + 1 && name[length] == ' ' && name[length + 1] >= '0' && name[length + 1] <= '9' &&
            SameName(name.substr(0, length), traits.name))
            return true;
    }
    return false;
}

std::optional<NamedColumns> ColumnsNamedBy(std::span<const std::string_view> fields)
{
    const TableLayout table;
    NamedColumns named;
    named.columns.assign(fields.size(), -1);
    int unnamed = -1;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string_view name = Trimmed(fields[i]);
        bool known = false;
        // Only columns from Number up to FirstResult can be named, so result headers never match
        // here.
        for (int col = TableColumn::Number; col < TableColumn::FirstResult; ++col) {
            if (!SameName(name, table.Header(col)))
                continue;
            known = true;
            bool taken = false;
            for (const int used : named.columns)
                taken = taken || used == col;
            // A later field with the same header stays -1.
            if (!taken)
                named.columns[i] = col;
            if (col == TableColumn::Number && !taken)
                named.labelField = static_cast<int>(i);
        }
        // Only the first field that names nothing is kept. A computed column's name is passed over
        // so its cells never become labels.
        if (!known && unnamed < 0 && !NamesComputedColumn(name))
            unnamed = static_cast<int>(i);
    }
    for (const int col : {TableColumn::N1, TableColumn::N2, TableColumn::T}) {
        bool found = false;
        for (const int used : named.columns)
            found = found || used == col;
        if (!found)
            return std::nullopt;
    }
    // The fallback field is written into columns too, so its texts go into the Number column.
    if (named.labelField < 0 && unnamed >= 0) {
        named.labelField = unnamed;
        named.columns[static_cast<std::size_t>(unnamed)] = TableColumn::Number;
    }
    return named;
}
