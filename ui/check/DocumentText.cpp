/*
 * Reads a manuscript into one QString, with where its pages begin. ReadDocument opens the file (a
 * pipe included), refuses folders and other non-regular kinds, and reads the file in chunks while
 * it updates the progress and checks for cancelling. It then hands the bytes to DocumentFromBytes,
 * which branches on KindOf. Plain text is decoded by its byte-order mark, a UTF-8 check or
 * Windows-1252, and is paged at form feeds. HTML is decoded by its own charset and flattened by
 * HtmlToText. A PDF goes through Poppler, and OrderWords puts its words in reading order. Failures
 * return as a ready message in error. The atomics in DocumentProgress let another thread watch the
 * reading and cancel it; for a PDF, total switches from bytes to pages.
 */
#include "ui/check/DocumentText.h"

#include "io/FileError.h"
#include "io/FileSystem.h"
#include "io/HtmlText.h"
#include "io/TextEncoding.h"
#include "platform/FileNames.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringDecoder>

#include <poppler-qt6.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace {

// 1 << 20 is 1,048,576 bytes for each read; the buffer of this size is allocated once and reused
// for every chunk.
constexpr std::size_t ReadChunk = std::size_t{1} << 20;

// Builds the same read-error message that the file-error type gives for an errno, so documents and
// data files report failures alike.
QString Failure(const std::filesystem::path& path, int error)
{
    return QString::fromStdString(EFileError::FromErrno(EFileError::Operation::Read, path, error).Message());
}

QString DecodedText(const QByteArray& bytes)
{
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // A UTF-16 byte-order mark in either order selects UTF-16; Qt's decoder takes the byte order
    // from the mark, and ConvertInvalidToNull turns broken sequences into NUL characters.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringDecoder::Utf16, QStringDecoder::Flag::ConvertInvalidToNull);
        return decoder.decode(bytes);
    }
    if (IsUtf8(view)) {
        QString text = QString::fromUtf8(bytes);
        // A UTF-8 byte-order mark decodes to U+FEFF at the start and is dropped, so that it does
        // not become part of the first word.
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    std::string utf8;
    // Bytes that are neither UTF-16 with a mark nor valid UTF-8 are read as Windows-1252.
    Windows1252ToUtf8(view, utf8);
    return QString::fromStdString(utf8);
}

// A text's pages as pdftotext writes them: each after a form feed.
std::vector<PageStart> FormFeedPages(const QString& text)
{
    // No form feed gives no pages at all. Otherwise the first feed also adds page 1 at offset 0:
    // "a\fb\fc" gives {0,1}, {2,2}, {4,3}, with offsets as QString indexes.
    std::vector<PageStart> pages;
    for (qsizetype at = text.indexOf(QLatin1Char('\f')); at >= 0; at = text.indexOf(QLatin1Char('\f'), at + 1)) {
        if (pages.empty())
            pages.push_back({0, 1});
        pages.push_back({static_cast<std::size_t>(at + 1), pages.back().page + 1});
    }
    return pages;
}

DocumentText HtmlText(const QByteArray& bytes, const QString& name)
{
    DocumentText result;
    // The page's own charset, else UTF-8; decoded here so that the parser gets UTF-8 alone.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    const QString html = decoder.isValid() ? QString(decoder.decode(bytes)) : QString::fromUtf8(bytes);
    // HtmlToText returns nothing when it cannot read the page whole, and then the text stays empty
    // and the error is set; an HTML text carries no page starts.
    const std::optional<std::string> text = HtmlToText(html.toStdString());
    if (!text) {
        result.error = QCoreApplication::translate("DocumentText", "Filen \"%1\" kunne ikke læses: HTML-siden er for "
                                                                   "stor eller for rodet til at læses hel.")
                           .arg(DisplayFileName(name));
        return result;
    }
    result.text = QString::fromStdString(*text);
    return result;
}

// The ordered text with its pages' starts in UTF-16 units, converted page by page.
void TakeOrdered(const OrderedText& ordered, DocumentText& result)
{
    // Page offsets in ordered are UTF-8 byte positions. Each slice is converted separately, so the
    // text's length after a slice is that page's start in UTF-16 units: with "æx" and a page at
    // byte 2, the two-byte "æ" adds one unit, so the page starts at 1.
    std::size_t from = 0;
    for (const PageStart& start : ordered.pages) {
        result.text += QString::fromUtf8(ordered.text.data() + from, static_cast<qsizetype>(start.offset - from));
        from = start.offset;
        result.pages.push_back({static_cast<std::size_t>(result.text.size()), start.page});
    }
    // The text after the last page start, or all of it when there are no pages, is appended last.
    result.text += QString::fromUtf8(ordered.text.data() + from, static_cast<qsizetype>(ordered.text.size() - from));
}

// Poppler's messages on a damaged file would reach standard error.
void QuietPoppler(const QString&, const QVariant&) {}

DocumentText PdfText(const QByteArray& bytes, const QString& name, DocumentProgress* progress)
{
    DocumentText result;
    const QString shown = DisplayFileName(name);
    // Poppler's debug handler is global to the process, so it is installed only once, even when
    // several threads read PDFs at the same time.
    static std::once_flag quiet;
    std::call_once(quiet, [] { Poppler::setDebugErrorFunction(QuietPoppler, QVariant()); });
    // A null document means the bytes are not a PDF that Poppler can open.
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(bytes);
    if (!document) {
        result.error = QCoreApplication::translate("DocumentText", "Filen \"%1\" kunne ikke læses: det er ikke en "
                                                                   "PDF-fil, som kan åbnes.")
                           .arg(shown);
        return result;
    }
    if (document->isLocked()) {
        result.error = QCoreApplication::translate("DocumentText", "Filen \"%1\" kunne ikke læses: PDF-filen er "
                                                                   "beskyttet med en adgangskode.")
                           .arg(shown);
        return result;
    }
    // For a PDF the progress restarts at 0 and counts pages, replacing the byte count that
    // ReadDocument set.
    const int pages = document->numPages();
    if (progress) {
        progress->done = 0;
        progress->total = pages;
    }
    std::vector<WordBox> words;
    // Cancelling is checked before each page. Words carry 1-based page numbers, and a page that
    // Poppler cannot return adds no words but still counts as done.
    for (int index = 0; index < pages; ++index) {
        if (progress && progress->cancelled.load(std::memory_order_relaxed)) {
            result.cancelled = true;
            return result;
        }
        if (const std::unique_ptr<Poppler::Page> page = document->page(index)) {
            for (const std::unique_ptr<Poppler::TextBox>& box : page->textList()) {
                const QRectF place = box->boundingBox();
                words.push_back({place.x(), place.y(), place.width(), place.height(), box->text().toStdString(),
                                 index + 1});
            }
        }
        if (progress)
            progress->done.fetch_add(1, std::memory_order_relaxed);
    }
    // OrderWords gets the words of all pages at once and returns UTF-8 text with byte offsets,
    // which TakeOrdered converts.
    TakeOrdered(OrderWords(std::move(words)), result);
    // Text made only of whitespace is taken as scanned pages; the text and pages are cleared so
    // that the caller gets only the message.
    if (result.text.trimmed().isEmpty()) {
        result.error = QCoreApplication::translate("DocumentText", "PDF-filen \"%1\" indeholder ingen tekst, kun billeder; "
                                                                   "den er nok scannet. Kør tekstgenkendelse (OCR) på "
                                                                   "den først, eller indsæt teksten i vinduet.")
                           .arg(shown);
        result.text.clear();
        result.pages.clear();
        return result;
    }
    return result;
}

}  // namespace

// The extension wins over the contents: a ".txt" file that begins with "%PDF-" is read as text.
// The first bytes are examined only for other extensions, and HTML is recognised in the first 1024
// bytes after lowercasing, so "<HTML" also matches.
DocumentKind KindOf(const QString& fileName, const QByteArray& head)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return DocumentKind::Pdf;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm") || suffix == QLatin1String("xhtml"))
        return DocumentKind::Html;
    if (suffix == QLatin1String("txt") || suffix == QLatin1String("text"))
        return DocumentKind::Text;
    if (head.startsWith("%PDF-"))
        return DocumentKind::Pdf;
    const QByteArray start = head.left(1024).toLower();
    if (start.contains("<!doctype html") || start.contains("<html"))
        return DocumentKind::Html;
    return DocumentKind::Text;
}

DocumentText ReadDocument(const QString& fileName, DocumentProgress* progress)
{
    DocumentText result;
    const std::filesystem::path path = FileNamePath(fileName);
    FileSystem::OwnedHandle file;
    // Opening with OnPipe::WaitForWriter lets a pipe be read like a file.
    if (const int error = FileSystem::OpenForReading(path, FileSystem::OnPipe::WaitForWriter, file.Receive())) {
        result.error = Failure(path, error);
        return result;
    }
    FileSystem::Status status;
    if (const int error = FileSystem::StatusOf(file.Get(), status)) {
        result.error = Failure(path, error);
        return result;
    }
    // A folder gets the EISDIR message; any other non-regular kind gets the data-file reader's
    // not-regular reason.
    if (status.kind == FileSystem::Kind::Directory) {
        result.error = Failure(path, EISDIR);
        return result;
    }
    if (status.kind == FileSystem::Kind::Other) {
        result.error = QString::fromStdString(
            EFileError(EFileError::Operation::Read, DisplayName(path), Tr("FileError", kNotRegularFileReason)).Message());
        return result;
    }
    if (progress) {
        progress->done = 0;
        progress->total = static_cast<int64_t>(status.size);
    }
    QByteArray bytes;
    // Space is reserved only for a regular file, the one kind whose size tells how much will
    // arrive.
    if (status.kind == FileSystem::Kind::Regular)
        bytes.reserve(static_cast<qsizetype>(status.size));
    std::string buffer(ReadChunk, '\0');
    // Reads until Read reports 0 bytes; a cancelled reading returns with neither text nor error.
    for (;;) {
        if (progress && progress->cancelled.load(std::memory_order_relaxed)) {
            result.cancelled = true;
            return result;
        }
        std::size_t got = 0;
        if (const int error = FileSystem::Read(file.Get(), buffer.data(), buffer.size(), got)) {
            result.error = Failure(path, error);
            return result;
        }
        if (got == 0)
            break;
        bytes.append(buffer.data(), static_cast<qsizetype>(got));
        if (progress)
            progress->done.fetch_add(static_cast<int64_t>(got), std::memory_order_relaxed);
    }
    // KindOf gets only the first 1024 bytes as the head it inspects.
    return DocumentFromBytes(bytes, KindOf(fileName, bytes.left(1024)), fileName, progress);
}

DocumentText DocumentFromBytes(const QByteArray& bytes, DocumentKind kind, const QString& name,
                               DocumentProgress* progress)
{
    // Pdf and Html return from the switch; Text falls through to the plain decoding below.
    switch (kind) {
    case DocumentKind::Pdf:
        return PdfText(bytes, name, progress);
    case DocumentKind::Html:
        return HtmlText(bytes, name);
    case DocumentKind::Text:
        break;
    }
    DocumentText result;
    result.text = DecodedText(bytes);
    result.pages = FormFeedPages(result.text);
    return result;
}
