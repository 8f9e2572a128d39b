#include "check/ReadingOrder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

namespace {

using Words = std::vector<const WordBox*>;

// Columns within columns are cut no deeper than this; deeper (no page has it, a crafted file
// may) a region is read line by line, so the work stays bounded.
constexpr int MostDepth = 6;
// Two boxes stand on one line when they share this much of the smaller one's height.
constexpr double SameLine = 0.4;
// A gap between columns is at least this many word heights wide; a space between words,
// even in a stretched justified line, is far narrower.
constexpr double GutterHeights = 0.9;
// Words closer than this many heights are one word set in two fonts ("t" in italics and
// "(28)" upright).
constexpr double GlueHeights = 0.08;
// Stands in the lines for the end of a column, where the reading jumps up the page.
constexpr const char* ColumnEnd = "\x01";

// A gap this many line heights high within a column parts two blocks (paragraphs set apart, a
// heading, the footnotes at a column's foot): an empty line, as pdftotext writes it, so that a
// sentence does not run on from one into the other.
constexpr double BlockGap = 0.8;
// Running heads and footers: looked for among this many lines at the top and the bottom.
constexpr int MarginLines = 2;
// A line repeated on this share of the pages, at the same height, is a running head or foot.
constexpr double RepeatedShare = 0.3;

double Bottom(const WordBox& word)
{
    return word.y + word.h;
}

double Right(const WordBox& word)
{
    return word.x + word.w;
}

double CentreY(const WordBox& word)
{
    return word.y + word.h / 2;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// ---- Lines -----------------------------------------------------------------------------

struct Line {
    double top = 0;
    double bottom = 0;
    Words words;  // left to right once complete
};

double Share(double top, double bottom, const WordBox& word)
{
    const double smaller = std::min(bottom - top, word.h);
    const double overlap = std::min(bottom, Bottom(word)) - std::max(top, word.y);
    if (smaller <= 0)
        return overlap >= 0 ? 1 : 0;
    return overlap / smaller;
}

// The words of one column as lines, top to bottom. A superscript or a subscript shares most
// of its height with its line and so joins it.
std::vector<Line> LinesOf(Words words)
{
    std::stable_sort(words.begin(), words.end(),
                     [](const WordBox* a, const WordBox* b) { return CentreY(*a) < CentreY(*b); });
    std::vector<Line> lines;
    for (const WordBox* word : words) {
        Line* joined = nullptr;
        double best = SameLine;
        // Sorted by height, only the last few lines can share a word's height.
        for (std::size_t k = lines.size(); k > 0 && k + 3 > lines.size(); --k) {
            Line& line = lines[k - 1];
            const double share = Share(line.top, line.bottom, *word);
            if (share >= best) {
                best = share;
                joined = &line;
            }
        }
        if (!joined) {
            lines.push_back({word->y, Bottom(*word), {}});
            joined = &lines.back();
        }
        joined->top = std::min(joined->top, word->y);
        joined->bottom = std::max(joined->bottom, Bottom(*word));
        joined->words.push_back(word);
    }
    for (Line& line : lines)
        std::stable_sort(line.words.begin(), line.words.end(),
                         [](const WordBox* a, const WordBox* b) { return a->x < b->x; });
    return lines;
}

std::string LineText(const Line& line)
{
    std::string text;
    const WordBox* previous = nullptr;
    for (const WordBox* word : line.words) {
        if (previous) {
            const double height = std::max(std::min(previous->h, word->h), 0.0);
            if (word->x - Right(*previous) > GlueHeights * height)
                text.push_back(' ');
        }
        text += word->text;
        previous = word;
    }
    return text;
}

// ---- Bands and columns -----------------------------------------------------------------

// Words whose middle halves overlap in height, as far as they chain: a line across the whole
// region, or a stretch of a column whose lines run into each other.
struct Band {
    double top = 0;
    double bottom = 0;
    Words words;
};

double CoreTop(const WordBox& word)
{
    return word.y + word.h / 4;
}

double CoreBottom(const WordBox& word)
{
    return word.y + 3 * word.h / 4;
}

std::vector<Band> BandsOf(Words words)
{
    std::stable_sort(words.begin(), words.end(),
                     [](const WordBox* a, const WordBox* b) { return CoreTop(*a) < CoreTop(*b); });
    std::vector<Band> bands;
    for (const WordBox* word : words) {
        if (bands.empty() || CoreTop(*word) > bands.back().bottom)
            bands.push_back({CoreTop(*word), CoreBottom(*word), {}});
        bands.back().bottom = std::max(bands.back().bottom, CoreBottom(*word));
        bands.back().words.push_back(word);
    }
    return bands;
}

struct Span {
    double low = 0;
    double high = 0;
};

// The stretches of x that words cover, sorted and merged.
std::vector<Span> Covered(std::vector<Span> spans)
{
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.low < b.low; });
    std::vector<Span> merged;
    for (const Span& span : spans) {
        if (!merged.empty() && span.low <= merged.back().high)
            merged.back().high = std::max(merged.back().high, span.high);
        else
            merged.push_back(span);
    }
    return merged;
}

std::vector<Span> SpansOf(const Words& words)
{
    std::vector<Span> spans;
    spans.reserve(words.size());
    for (const WordBox* word : words)
        spans.push_back({word->x, Right(*word)});
    return Covered(std::move(spans));
}

// The gaps between covered stretches at least minimum wide: where one column ends and the
// next begins.
std::vector<Span> Gutters(const std::vector<Span>& covered, double minimum)
{
    std::vector<Span> gutters;
    for (std::size_t k = 1; k < covered.size(); ++k)
        if (covered[k].low - covered[k - 1].high >= minimum)
            gutters.push_back({covered[k - 1].high, covered[k].low});
    return gutters;
}

std::vector<Span> Union(const std::vector<Span>& a, const std::vector<Span>& b)
{
    std::vector<Span> both = a;
    both.insert(both.end(), b.begin(), b.end());
    return Covered(std::move(both));
}

void Order(const Words& words, double gutter, int depth, std::vector<std::string>& lines);

// Bands that read as one: all in one column, or all split by the same gutters. A band that
// would close the gutters of the group before it, or open gutters below a single column,
// begins a group of its own; reading the groups top to bottom, and within a group column by
// column, is the order of the page.
void OrderGroup(const std::vector<const Band*>& group, const std::vector<Span>& covered, double gutter, int depth,
                std::vector<std::string>& lines)
{
    Words words;
    for (const Band* band : group)
        words.insert(words.end(), band->words.begin(), band->words.end());
    // An empty text stands for the empty line between two blocks.
    const auto asLines = [&lines](Words all) {
        const Line* previous = nullptr;
        for (const Line& line : LinesOf(std::move(all))) {
            if (previous && line.top - previous->bottom >
                                BlockGap * std::max(line.bottom - line.top, previous->bottom - previous->top))
                lines.emplace_back();
            lines.push_back(LineText(line));
            previous = &line;
        }
    };
    const std::vector<Span> gutters = Gutters(covered, gutter);
    if (gutters.empty() || depth >= MostDepth)
        return asLines(std::move(words));
    std::vector<Words> columns(gutters.size() + 1);
    for (const WordBox* word : words) {
        std::size_t column = 0;
        while (column < gutters.size() && word->x >= gutters[column].high)
            ++column;
        columns[column].push_back(word);
    }
    // A single line with wide blanks (a stretched justified line, a row of figures) is no
    // set of columns: it is read as the line it is.
    if (std::none_of(columns.begin(), columns.end(), [](const Words& column) { return LinesOf(column).size() >= 2; }))
        return asLines(std::move(words));
    for (const Words& column : columns) {
        Order(column, gutter, depth + 1, lines);
        lines.emplace_back(ColumnEnd);
    }
}

void Order(const Words& words, double gutter, int depth, std::vector<std::string>& lines)
{
    std::vector<Band> bands = BandsOf(words);
    std::vector<const Band*> group;
    std::vector<Span> covered;
    for (const Band& band : bands) {
        const std::vector<Span> own = SpansOf(band.words);
        if (!group.empty()) {
            std::vector<Span> merged = Union(covered, own);
            const bool split = !Gutters(covered, gutter).empty();
            if (!Gutters(merged, gutter).empty() || (!split && Gutters(own, gutter).empty())) {
                group.push_back(&band);
                covered = std::move(merged);
                continue;
            }
            OrderGroup(group, covered, gutter, depth, lines);
            group.clear();
        }
        group.push_back(&band);
        covered = own;
    }
    if (!group.empty())
        OrderGroup(group, covered, gutter, depth, lines);
}

// ---- Running heads, footers and page numbers --------------------------------------------

// Digits as "#", so that "12 Smith et al." and "13 Smith et al." are the same running head.
std::string WithoutNumbers(std::string_view text)
{
    std::string shape;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char ch = text[k];
        if (ch >= '0' && ch <= '9') {
            if (shape.empty() || shape.back() != '#')
                shape.push_back('#');
            continue;
        }
        shape.push_back(ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch);
    }
    return shape;
}

bool IsRoman(std::string_view token)
{
    return !token.empty() && token.size() <= 6 && token.find_first_not_of("ivx") == std::string_view::npos;
}

// "7", "- 7 -", "Page 7", "7 of 12", "7/12", "vii": a page number alone on its line.
bool IsPageNumber(const std::string& shape)
{
    bool number = false;
    std::size_t k = 0;
    int tokens = 0;
    while (k < shape.size()) {
        while (k < shape.size() && shape[k] == ' ')
            ++k;
        const std::size_t start = k;
        while (k < shape.size() && shape[k] != ' ')
            ++k;
        const std::string_view token = std::string_view(shape).substr(start, k - start);
        if (token.empty())
            break;
        if (++tokens > 5)
            return false;
        if (token == "#" || token == "#/#" || IsRoman(token))
            number = true;
        else if (token != "page" && token != "side" && token != "p." && token != "s." && token != "of" &&
                 token != "af" && token != "-" && token != "|" && token != "/" && token != "\xE2\x80\x93" &&
                 token != "\xE2\x80\x94")
            return false;
    }
    return number;
}

// A page's lines across its whole width, top to bottom, as the margins are looked for in.
using PageLines = std::map<int, std::vector<Line>>;

// A line at the edge of a page stands apart from the body: at least half its height away.
bool StandsApart(const std::vector<Line>& lines, std::size_t k, bool top)
{
    const Line& line = lines[k];
    const double height = line.bottom - line.top;
    if (top)
        return k + 1 >= lines.size() || lines[k + 1].top - line.bottom >= height / 2;
    return k == 0 || line.top - lines[k - 1].bottom >= height / 2;
}

// The page numbers, running heads and footers among the outer lines of each page: the lines
// to leave out.
std::vector<const Line*> Margins(const PageLines& pages)
{
    struct Seen {
        int page = 0;
        double top = 0;
    };
    // A line's shape, with its place at the top or the bottom of its page.
    const auto shapeOf = [](const Line& line, bool top) {
        std::string shape(1, top ? 'T' : 'B');
        shape += WithoutNumbers(LineText(line));
        return shape;
    };
    std::map<std::string, std::vector<Seen>> seen;
    for (const auto& [page, lines] : pages)
        for (std::size_t k = 0; k < std::min<std::size_t>(MarginLines, lines.size()); ++k) {
            seen[shapeOf(lines[k], true)].push_back({page, lines[k].top});
            const Line& low = lines[lines.size() - 1 - k];
            seen[shapeOf(low, false)].push_back({page, low.top});
        }
    const auto needed =
        static_cast<std::size_t>(std::max(2.0, std::ceil(RepeatedShare * static_cast<double>(pages.size()))));
    const auto repeated = [&](const Line& line, bool top) {
        const auto found = seen.find(shapeOf(line, top));
        if (pages.size() < 2 || found == seen.end())
            return false;
        const double tolerance = std::max(line.bottom - line.top, 1e-9);
        std::vector<int> alike;
        for (const Seen& other : found->second)
            if (std::abs(other.top - line.top) <= tolerance)
                alike.push_back(other.page);
        std::sort(alike.begin(), alike.end());
        return static_cast<std::size_t>(std::unique(alike.begin(), alike.end()) - alike.begin()) >= needed;
    };
    const auto removable = [&](const std::vector<Line>& lines, std::size_t k, bool top) {
        return (IsPageNumber(WithoutNumbers(LineText(lines[k]))) && StandsApart(lines, k, top)) ||
               repeated(lines[k], top);
    };
    std::vector<const Line*> margins;
    for (const auto& [page, lines] : pages) {
        std::size_t first = 0;
        while (first < std::min<std::size_t>(MarginLines, lines.size()) && removable(lines, first, true))
            margins.push_back(&lines[first++]);
        for (std::size_t last = lines.size(); last > first && lines.size() - last < MarginLines &&
                                              removable(lines, last - 1, false);
             --last)
            margins.push_back(&lines[last - 1]);
    }
    return margins;
}

// ---- Hyphens ---------------------------------------------------------------------------

// The bytes of a hyphen that ends a line, or 0: "-", a soft hyphen or U+2010 after a letter.
std::size_t HyphenAtEnd(const std::string& line)
{
    std::size_t length = 0;
    if (line.size() >= 2 && line.back() == '-')
        length = 1;
    else if (line.size() >= 3 && line.compare(line.size() - 2, 2, "\xC2\xAD") == 0)
        length = 2;
    else if (line.size() >= 4 && line.compare(line.size() - 3, 3, "\xE2\x80\x90") == 0)
        length = 3;
    if (length == 0)
        return 0;
    const auto before = static_cast<unsigned char>(line[line.size() - length - 1]);
    const bool letter = (before >= 'a' && before <= 'z') || (before >= 'A' && before <= 'Z') || before >= 0x80;
    return letter ? length : 0;
}

bool StartsLowerCase(const std::string& line)
{
    if (line.empty())
        return false;
    const auto first = static_cast<unsigned char>(line[0]);
    // a to z, and à to ÿ
    return (first >= 'a' && first <= 'z') ||
           (first == 0xC3 && line.size() > 1 && static_cast<unsigned char>(line[1]) >= 0xA0);
}

// "held." or "[.01, .11].", but not "p < ." that waits for its digits on the next line.
bool EndsSentence(const std::string& line)
{
    if (line.size() < 2)
        return false;
    const char last = line.back();
    const char before = line[line.size() - 2];
    return (last == '.' || last == '?' || last == '!') && before != ' ' && before != '<' && before != '>' &&
           before != '=';
}

struct PageLine {
    std::string text;
    int page = 0;
    bool newBlock = false;  // an empty line before it
};

// "predic-" at the end of a line and "tion was" on the next read "prediction" and "was",
// also across a column or a page; "two-" before a capital keeps its hyphen and its break.
void JoinHyphenated(std::vector<PageLine>& lines)
{
    for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
        PageLine& line = lines[k];
        PageLine& next = lines[k + 1];
        const std::size_t hyphen = HyphenAtEnd(line.text);
        if (hyphen == 0 || next.newBlock || !StartsLowerCase(next.text))
            continue;
        const std::size_t space = std::min(next.text.find(' '), next.text.size());
        const std::string_view rest = std::string_view(next.text).substr(space);
        std::string joined(std::string_view(line.text).substr(0, line.text.size() - hyphen));
        joined += std::string_view(next.text).substr(0, space);
        line.text = std::move(joined);
        next.text = std::string(rest.empty() ? rest : rest.substr(1));
    }
    std::erase_if(lines, [](const PageLine& line) { return line.text.empty(); });
}

// A box of negative size (a mirrored or rotated word) made positive. A line break inside a
// word would shift every later line.
void Normalise(WordBox& word)
{
    if (word.w < 0) {
        word.x += word.w;
        word.w = -word.w;
    }
    if (word.h < 0) {
        word.y += word.h;
        word.h = -word.h;
    }
    for (char& ch : word.text)
        if (ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v')
            ch = ' ';
}

bool Usable(const WordBox& word)
{
    return !word.text.empty() && std::isfinite(word.x) && std::isfinite(word.y) && std::isfinite(word.w) &&
           std::isfinite(word.h) && std::isfinite(word.x + word.w) && std::isfinite(word.y + word.h);
}

}  // namespace

OrderedText OrderWords(std::vector<WordBox> words)
{
    for (WordBox& word : words)
        Normalise(word);
    std::erase_if(words, [](const WordBox& word) { return !Usable(word); });
    std::map<int, Words> byPage;
    for (const WordBox& word : words)
        byPage[word.page].push_back(&word);
    PageLines pageLines;
    for (const auto& [page, pageWords] : byPage)
        pageLines[page] = LinesOf(pageWords);
    std::vector<const WordBox*> left;
    for (const Line* margin : Margins(pageLines))
        left.insert(left.end(), margin->words.begin(), margin->words.end());
    std::sort(left.begin(), left.end());

    std::vector<PageLine> lines;
    for (const auto& [page, pageWords] : byPage) {
        Words body;
        for (const WordBox* word : pageWords)
            if (!std::binary_search(left.begin(), left.end(), word))
                body.push_back(word);
        std::vector<double> heights;
        for (const WordBox* word : body)
            heights.push_back(word->h);
        std::vector<std::string> texts;
        Order(body, std::max(GutterHeights * Median(heights), 1e-9), 0, texts);
        bool newBlock = false;
        bool jump = true;
        for (std::string& text : texts) {
            if (text.empty() || text == ColumnEnd) {
                newBlock = newBlock || text.empty();
                jump = jump || text == ColumnEnd;
                continue;
            }
            // A column or a page that ends a sentence ends a block: what stands at the foot of
            // a column (its last paragraph, a footnote) does not run on into the next.
            newBlock = newBlock || (jump && !lines.empty() && EndsSentence(lines.back().text));
            lines.push_back({std::move(text), page, newBlock});
            newBlock = false;
            jump = false;
        }
    }
    JoinHyphenated(lines);

    OrderedText ordered;
    for (const PageLine& line : lines) {
        if (line.newBlock && !ordered.text.empty())
            ordered.text.push_back('\n');
        if (ordered.pages.empty() || ordered.pages.back().page != line.page)
            ordered.pages.push_back({ordered.text.size(), line.page});
        ordered.text += line.text;
        ordered.text.push_back('\n');
    }
    return ordered;
}

int PageAt(const std::vector<PageStart>& pages, std::size_t offset)
{
    const auto after = std::upper_bound(pages.begin(), pages.end(), offset,
                                        [](std::size_t at, const PageStart& start) { return at < start.offset; });
    return after == pages.begin() ? 0 : std::prev(after)->page;
}
