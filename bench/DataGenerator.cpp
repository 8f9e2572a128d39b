/*
 * Builds a benchmark data file from one seeded 64-bit Mersenne Twister, so the same line count
 * always gives the same bytes. Each line draws a kind from 0 to 99 that picks its layout, then
 * draws its sample sizes and t in a fixed order. Lines collect in one string, which is written out
 * in chunks of about a megabyte and once more at the end.
 */
#include "bench/DataGenerator.h"

#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>

namespace {

std::string Decimal(std::mt19937_64& random, char separator)
{
    // t between -7.999 and 7.999 with three decimals, as a t test reports it.
    std::uniform_int_distribution<int> thousandths(0, 7999);
    const int value = thousandths(random);
    char text[16];
    // One draw in four gives a minus sign. A value of 42 gives "0.042" or "-0.042", or "0,042"
    // with a comma separator.
    const bool negative = random() % 4 == 0;
    std::snprintf(text, sizeof text, "%s%d%c%03d", negative ? "-" : "", value / 1000, separator,
                  value % 1000);
    return text;
}

std::string SampleSize(std::mt19937_64& random)
{
    std::uniform_int_distribution<int> size(2, 250);
    return std::to_string(size(random));
}

std::string Line(std::mt19937_64& random)
{
    const int kind = static_cast<int>(random() % 100);
    // Both sizes are drawn before the kind is tested, so every line uses the same leading draws
    // even when a size goes unused.
    const std::string n1 = SampleSize(random);
    const std::string n2 = SampleSize(random);
    if (kind < 70)
        return n1 + " " + n2 + " " + Decimal(random, '.');
    if (kind < 77)
        return n1 + "\t" + n2 + "\t" + Decimal(random, '.');
    if (kind < 83)
        return n1 + ";" + n2 + ";" + Decimal(random, '.');
    if (kind < 88)
        return n1 + " " + n2 + " " + Decimal(random, ',');
    if (kind < 91)
        return "  " + n1 + "  " + n2 + "  " + Decimal(random, '.') + "  p<0.05";
    if (kind < 93)
        return "0 " + n2 + " " + Decimal(random, '.');
    if (kind < 95)
        return n1 + " " + n2;
    if (kind < 97)
        return "abc " + n2 + " " + Decimal(random, '.');
    if (kind < 98)
        return n1 + " " + n2 + " t=" + Decimal(random, '.');
    if (kind < 99)
        return "n1 n2 t";
    return "";
}

}

void WriteBenchDataFile(const std::filesystem::path& path, int64_t lines)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
    std::mt19937_64 random(20240611);
    std::string text;
    for (int64_t i = 0; i < lines; ++i) {
        text += Line(random);
        // One line in four comes from an editor that ends lines with CR LF.
        text += random() % 4 == 0 ? "\r\n" : "\n";
        // Flushing at 1 << 20 bytes keeps the buffer bounded however many lines are asked for.
        if (text.size() >= (1u << 20)) {
            std::fwrite(text.data(), 1, text.size(), file);
            text.clear();
        }
    }
    std::fwrite(text.data(), 1, text.size(), file);
    // A failing close is reported like a failing open.
    if (std::fclose(file) != 0)
        throw std::runtime_error("cannot write " + path.string());
}
