#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text of an HTML page as a reader sees it: what its elements show, each block on a line of
// its own, blanks run together outside <pre>, table cells apart by a tab, and nothing of
// scripts, styles or the head. Reads what browsers read (unclosed and misnested tags, stray
// "<" and "&") through libxml2's HTML parser, which writes nothing to standard error.
//
// html is UTF-8 (a byte that is not passes through). Nothing when the parser cannot read the
// page whole: larger than it takes (2 GiB), or a page it gives up on.
std::optional<std::string> HtmlToText(std::string_view html);
