#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The words of laid-out pages (a PDF's) put back into the order a reader takes them: column by
// column, line by line, without running heads, footers and page numbers, with words
// hyphenated at a line's end joined again.

// One word where a page shows it: its box from the top-left corner, y growing downwards, in
// any unit as long as all words share it (PDF points).
struct WordBox {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    std::string text;  // UTF-8
    int page = 1;      // counted from 1
};

// Where a page's text begins in the ordered text.
struct PageStart {
    std::size_t offset = 0;  // in the text's units (bytes of the UTF-8 text here)
    int page = 1;
};

struct OrderedText {
    // Lines ended by "\n". An empty line parts two blocks of a column (a gap of most of a line);
    // pages and columns follow on without one, so that a sentence runs on over them.
    std::string text;
    std::vector<PageStart> pages;  // in order of offset; a page without words has none
};

// Each page on its own, in order of page number. Words with an empty text or a box that is
// not finite are left out.
OrderedText OrderWords(std::vector<WordBox> words);

// The page at offset, by the starts of pages; 0 when it lies before the first or there is none.
int PageAt(const std::vector<PageStart>& pages, std::size_t offset);
