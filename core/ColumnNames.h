#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

// A spreadsheet block often starts with a line that names its columns. When that line names
// n1, n2 and t (each in any case, in any order, blanks around allowed), every field of the
// block goes to the column it names and the line itself is no data set.
struct NamedColumns {
    // For each field of the line: the table column it fills, or -1 when it is left out.
    std::vector<int> columns;
    // The field whose texts go into "Nummer": the one named "Nummer", else the first that
    // names no column of the table. -1 when there is none.
    int labelField = -1;
};

// The columns the line names; nothing when it does not name all three of n1, n2 and t. Where
// a name comes twice, the first field takes it. Names of computed columns ("eta_squared", "d",
// "d 95% nedre", …) are left out: their cells are computed anew from the inputs.
std::optional<NamedColumns> ColumnsNamedBy(std::span<const std::string_view> fields);
// A name of a computed column, in any case: a measure's own ("eta_squared", "d") or one of its
// bounds at any level ("d 95% nedre", "D 90% øvre").
bool NamesComputedColumn(std::string_view name);
