#pragma once

#include <string>
#include <string_view>
#include <vector>

// The grid's cells as plain text, the way spreadsheets and text editors exchange them: one
// line per row, cells separated by tabs. No cell may hold a tab or a line break, since a
// file of tab-separated lines would then lose its rows.

// What a cell can hold of a text: everything before its first tab, CR or LF.
std::string_view SingleCellText(std::string_view text);

// A block of lines split at CR LF, LF or a run of CRs, and each line at its tabs. A line end
// at the very end adds no empty line; an empty text gives no lines. The fields point into
// the text, which must outlive the block.
using TextBlock = std::vector<std::vector<std::string_view>>;
TextBlock SplitTextBlock(std::string_view text);

// A number written with "." as its decimal mark (blanks around it allowed) in the user's
// notation: the blanks dropped and the point replaced. Anything else is returned as it is.
std::string WithDecimalSeparator(std::string_view text, char separator);
