#pragma once

#include "check/CheckTable.h"

#include <string>
#include <string_view>

// The lines `--check` writes for each result, with the file and the page it was found on first.

enum class CheckFormat {
    Tsv,   // a header line, then one line a result, tab-separated
    Json,  // one JSON object a line and a result, no header
};

// The header line, ended by LF: file, page and the checker's own columns; empty for JSON.
std::string CheckHeader(CheckFormat format);

// One result's line, ended by LF. file is the name's bytes as given; page 0 for a document
// without pages, written empty (TSV) or null (JSON).
void AppendCheckLine(std::string& out, CheckFormat format, std::string_view file, int page, const CheckedResult& checked);
