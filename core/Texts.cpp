/*
 * Keeps one process-wide lookup that Tr consults, falling back to the Danish text when none is
 * installed, and fills numbered placeholders.
 */
#include "core/Texts.h"

#include <atomic>

namespace {

// Atomic, so SetTextLookup and Tr may run on different threads; nullptr means no lookup.
std::atomic<TextLookup> installed{nullptr};

}  // namespace

void SetTextLookup(TextLookup lookup)
{
    installed.store(lookup);
}

std::string Tr(const char* context, const char* danish)
{
    if (const TextLookup lookup = installed.load())
        return lookup(context, danish);
    return danish;
}

std::string Fill(std::string_view text, std::initializer_list<std::string_view> arguments)
{
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // A placeholder beyond the arguments is copied as it stands: Fill("%1 af %3", {"a", "b"})
        // gives "a af %3".
        if (text[i] == '%' && next >= '1' && next <= '9' &&
            static_cast<std::size_t>(next - '1') < arguments.size()) {
            filled += *(arguments.begin() + (next - '1'));
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

char TextDecimalMark()
{
    const std::string mark = Tr("Texts", ",");
    // A translation that is not exactly one byte leaves the mark at ','.
    return mark.size() == 1 ? mark[0] : ',';
}
