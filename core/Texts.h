#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The texts that core, io and check write for people are Danish, each with the context it
// belongs to. The interface may show them in another language: it installs the lookup of its
// catalogues here; without one (core's own tests, a build without Qt) they stay Danish.
using TextLookup = std::string (*)(const char* context, const char* danish);
void SetTextLookup(TextLookup lookup);

// The text in the interface's language. Safe from any thread.
std::string Tr(const char* context, const char* danish);

// Marks a Danish text kept in a table; whoever shows it looks it up with Tr and this context.
#define TR_NOOP(context, danish) danish

// The text with %1 to %9 replaced by the arguments, so that a translation may order them as
// its language needs.
std::string Fill(std::string_view text, std::initializer_list<std::string_view> arguments);

// The decimal mark that numbers in these texts take: "," in Danish; a catalogue gives its own
// as its translation of ",".
char TextDecimalMark();
