/*
 * Converts between the bytes of a file name and a QString without losing bytes that are not UTF-8.
 * FileNameFromBytes decodes well-formed UTF-8 and maps every other byte b to the lone surrogate
 * U+DC00+b, and FileNameBytes reverses this, giving back the bytes FileNameFromBytes started from.
 * DisplayFileName shows the escapes as U+FFFD, and ResolveListedName searches a folder for the
 * single entry whose name a dialog listed with U+FFFD.
 */
#include "platform/FileNames.h"

#ifndef _WIN32
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace {

// Only U+DC80..U+DCFF are ever produced, because bytes below 0x80 are ASCII and always decode.
constexpr char16_t EscapeBase = 0xDC00;
constexpr char16_t Replacement = 0xFFFD;

// The length of the well-formed UTF-8 sequence at the start of text, and its code point; 0
// when the first byte begins none.
std::size_t Utf8Sequence(std::string_view text, char32_t& codePoint)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(0);
    if (first < 0x80) {
        codePoint = first;
        return 1;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t least = 0;
    // The lead byte's pattern sets the length: 110xxxxx two bytes, 1110xxxx three, 11110xxx four.
    // least is the smallest code point that needs that many bytes.
    if ((first & 0xE0) == 0xC0) {
        length = 2, value = first & 0x1F, least = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3, value = first & 0x0F, least = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4, value = first & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text does not count as one.
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        value = value << 6 | (byte(i) & 0x3F);
    }
    // C0 80 decodes to 0, below 0x80, so it is overlong; ED A0 80 gives the surrogate 0xD800; F4
    // 90 80 80 gives 0x110000. All three are rejected.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    codePoint = value;
    return length;
}

bool Escaped(char16_t unit)
{
    return unit >= EscapeBase + 0x80 && unit <= EscapeBase + 0xFF;
}

}  // namespace

QString FileNameFromBytes(std::string_view bytes)
{
    QString name;
    name.reserve(static_cast<qsizetype>(bytes.size()));
    while (!bytes.empty()) {
        char32_t codePoint = 0;
        const std::size_t length = Utf8Sequence(bytes, codePoint);
        if (length == 0) {
            // A byte that begins no sequence is escaped alone: a lone 0xE9 becomes U+DCE9. Only
            // that byte is consumed, so decoding starts again at the next one.
            name += QChar(static_cast<char16_t>(EscapeBase + static_cast<unsigned char>(bytes.front())));
            bytes.remove_prefix(1);
            continue;
        }
        name += QString::fromUcs4(&codePoint, 1);
        bytes.remove_prefix(length);
    }
    return name;
}

std::string FileNameBytes(const QString& name)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(name.size()));
    qsizetype start = 0;
    const auto flush = [&](qsizetype end) {
        if (end > start)
            bytes += name.mid(start, end - start).toStdString();
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        // The low half of a surrogate pair can fall in the escape range (U+10080 is D800 DC80), so
        // it counts as an escape only when no high surrogate comes before it.
        const bool afterHigh = i > 0 && QChar::isHighSurrogate(name[i - 1].unicode());
        if (Escaped(unit) && !afterHigh) {
            flush(i);
            bytes += static_cast<char>(unit - EscapeBase);
            start = i + 1;
        }
    }
    flush(name.size());
    return bytes;
}

std::filesystem::path FileNamePath(const QString& name)
{
#ifdef _WIN32
    // Windows' names are UTF-16, as a QString's are.
    return std::filesystem::path(name.toStdWString());
#else
    // Here names are bytes, so the path is built from the restored bytes.
    return std::filesystem::path(FileNameBytes(name));
#endif
}

QString DisplayFileName(const QString& name)
{
    QString shown = name;
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (Escaped(shown[i].unicode()) && !(i > 0 && shown[i - 1].isHighSurrogate()))
            shown[i] = QChar(Replacement);
    return shown;
}

QString ResolveListedName(const QString& name)
{
#ifdef _WIN32
    // Every name there is UTF-16, so the dialog lists it as it is.
    return name;
#else
    // A name without U+FFFD was listed exactly as it is.
    if (!name.contains(QChar(Replacement)))
        return name;
    const std::string bytes = FileNameBytes(name);
    struct stat status {};
    // A file that really exists under this name, U+FFFD included, is taken as it is.
    if (::stat(bytes.c_str(), &status) == 0)
        return name;
    const std::filesystem::path path(bytes);
    // A bare name is looked for in the current folder.
    const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    const QString wanted = QString::fromStdString(path.filename().string());
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return name;
    QString found;
    int matches = 0;
    while (const dirent* entry = ::readdir(listing)) {
        // fromUtf8 turns invalid bytes into U+FFFD, so an entry's decoded name is compared with
        // the name as it was listed.
        if (QString::fromUtf8(entry->d_name) == wanted) {
            // The entry's own bytes are kept, escaped, so the real file is named.
            found = FileNameFromBytes((folder / entry->d_name).string());
            ++matches;
        }
    }
    ::closedir(listing);
    // With no match, or more than one, the name is returned as listed.
    return matches == 1 ? found : name;
#endif
}
