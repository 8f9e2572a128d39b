#include "io/HtmlText.h"

#include <libxml/HTMLparser.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

// Qt's text document had been used, which needs a GUI application: `--check` crashed on
// <pre> without one and printed font warnings for every page.

void Silent(void*, const char*, ...) {}
void SilentStructured(void*, xmlErrorPtr) {}

bool NameIs(const xmlNode* node, const char* name)
{
    return node->name && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

template <std::size_t N>
bool NameIn(const xmlNode* node, const char* const (&names)[N])
{
    for (const char* name : names)
        if (NameIs(node, name))
            return true;
    return false;
}

constexpr const char* Unseen[] = {"head", "script", "style", "noscript", "template", "title"};
constexpr const char* Blocks[] = {
    "address", "article", "aside",  "blockquote", "body",   "caption", "center",  "dd",      "details", "dialog",
    "dir",     "div",     "dl",     "dt",         "fieldset", "figcaption", "figure", "footer", "form", "h1",
    "h2",      "h3",      "h4",     "h5",         "h6",     "header",  "hr",      "html",    "li",      "main",
    "nav",     "ol",      "p",      "pre",        "section", "table",  "tr",      "ul",      "legend"};
constexpr const char* Preformatted[] = {"pre", "textarea", "listing", "xmp"};

// The text as it grows: blanks become one blank between words, none at a line's ends.
class TextOut {
public:
    void Words(const char* text, bool preformatted)
    {
        for (const char* at = text; *at; ++at) {
            const char ch = *at;
            if (preformatted) {
                if (ch == '\r')
                    continue;
                if (pendingBreak_)
                    Flush();
                text_.push_back(ch);
                continue;
            }
            if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f') {
                pendingBlank_ = true;
                continue;
            }
            Flush();
            if (pendingBlank_ && !text_.empty() && text_.back() != '\n' && text_.back() != '\t')
                text_.push_back(' ');
            pendingBlank_ = false;
            text_.push_back(ch);
        }
    }
    // A block's end: what follows begins a new line, however many blocks end here.
    void Break()
    {
        pendingBreak_ = !text_.empty() && text_.back() != '\n';
        pendingBlank_ = false;
    }
    // <br>: always a line of its own.
    void LineBreak()
    {
        Flush();
        text_.push_back('\n');
        pendingBlank_ = false;
    }
    void Cell()
    {
        if (!text_.empty() && text_.back() != '\n' && !pendingBreak_)
            text_.push_back('\t');
        pendingBlank_ = false;
    }
    std::string Take()
    {
        return std::move(text_);
    }

private:
    void Flush()
    {
        if (pendingBreak_)
            text_.push_back('\n');
        pendingBreak_ = false;
    }

    std::string text_;
    bool pendingBlank_ = false;
    bool pendingBreak_ = false;
};

struct DocumentFree {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

struct ContextFree {
    void operator()(htmlParserCtxt* context) const { htmlFreeParserCtxt(context); }
};

}  // namespace

std::optional<std::string> HtmlToText(std::string_view html)
{
    if (html.size() > static_cast<std::size_t>(INT_MAX))
        return std::nullopt;
    static std::once_flag initialised;
    std::call_once(initialised, [] { xmlInitParser(); });
    // Per thread in libxml2: the parser's own options keep most messages back, these the rest.
    xmlSetGenericErrorFunc(nullptr, Silent);
    xmlSetStructuredErrorFunc(nullptr, SilentStructured);
    const std::unique_ptr<htmlParserCtxt, ContextFree> context(htmlNewParserCtxt());
    if (!context)
        return std::nullopt;
    const std::unique_ptr<xmlDoc, DocumentFree> document(
        htmlCtxtReadMemory(context.get(), html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                           HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET |
                               HTML_PARSE_IGNORE_ENC | HTML_PARSE_COMPACT | XML_PARSE_HUGE));
    // A parser that gave up has read only a part: no silent half of a page.
    if (context->disableSAX)
        return std::nullopt;
    if (!document)
        return std::string();

    // Walked without recursion, however deep the page nests.
    TextOut out;
    int preformatted = 0;
    xmlNode* node = document->children;
    while (node) {
        bool enter = false;
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            if (node->content)
                out.Words(reinterpret_cast<const char*>(node->content), preformatted > 0);
        } else if (node->type == XML_ELEMENT_NODE && !NameIn(node, Unseen) && !xmlHasProp(node, BAD_CAST "hidden")) {
            if (NameIs(node, "br"))
                out.LineBreak();
            else if (NameIs(node, "td") || NameIs(node, "th"))
                out.Cell();
            else if (NameIn(node, Blocks))
                out.Break();
            if (NameIn(node, Preformatted))
                ++preformatted;
            enter = node->children != nullptr;
            if (!enter && NameIn(node, Preformatted))
                --preformatted;
        } else if (node->type == XML_HTML_DOCUMENT_NODE || node->type == XML_DOCUMENT_NODE) {
            enter = node->children != nullptr;
        }
        if (enter) {
            node = node->children;
            continue;
        }
        // Up to the next sibling, closing the elements left on the way.
        while (node && !node->next) {
            node = node->parent;
            if (!node || node == reinterpret_cast<xmlNode*>(document.get()))
                return out.Take();
            if (node->type == XML_ELEMENT_NODE) {
                if (NameIn(node, Preformatted))
                    --preformatted;
                if (NameIn(node, Blocks))
                    out.Break();
            }
        }
        if (node)
            node = node->next;
    }
    return out.Take();
}
