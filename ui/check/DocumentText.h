#pragma once

#include "check/ReadingOrder.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <vector>

// The plain text of a manuscript, from a text file, an HTML page (through libxml2) or a PDF
// (through Poppler, its words put in reading order). Reading writes nothing to standard error.

enum class DocumentKind { Text, Html, Pdf };

// How far a reading has come (bytes of a file, then pages of a PDF), and a way to stop it.
struct DocumentProgress {
    std::atomic<int64_t> done{0};
    std::atomic<int64_t> total{0};
    std::atomic<bool> cancelled{false};
};

struct DocumentText {
    QString text;
    // Where each page begins in text, in its UTF-16 units: a PDF's pages, or the pages of a
    // text that a form feed separates (as pdftotext writes them); empty without pages.
    std::vector<PageStart> pages;
    // Why there is no text, in Danish and ready to show; empty when the text was read. A
    // cancelled reading has neither.
    QString error;
    bool cancelled = false;
};

// By the name's extension (.pdf, .html, .htm, .xhtml), else by the first bytes: "%PDF-" or
// an HTML start tag; anything else is text.
DocumentKind KindOf(const QString& fileName, const QByteArray& head);

// Reads a file, or a pipe, to its end; a device or a folder is refused as the data-file reader
// refuses it.
DocumentText ReadDocument(const QString& fileName, DocumentProgress* progress = nullptr);

// The text of bytes already read, such as standard input; name is for messages. Text is UTF-8
// or UTF-16 with its byte-order mark, else Windows-1252. A PDF without text (scanned pages)
// gives a message saying so.
DocumentText DocumentFromBytes(const QByteArray& bytes, DocumentKind kind, const QString& name,
                               DocumentProgress* progress = nullptr);
