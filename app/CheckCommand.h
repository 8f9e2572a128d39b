#pragma once

#include "app/CheckOutput.h"

#include <QString>
#include <QStringList>

// `Morvik --check FILE...`: the reported results of manuscripts (text, HTML or PDF files, the
// manuscripts of folders at any depth, "-" for standard input) checked on all cores, as one TSV
// (or JSON lines) on standard output or in the file output ("-" or empty for standard output).
// The files' lines come in the order of the files, each file's in the order of its text, with
// its name and page first. A summary line a file goes to standard error, and progress too where
// that is a terminal. Needs no display. Memory does not grow with the number of files: only a
// few files more than there are cores wait to be written at any time.
//
// Exit status: 0 when no checked result is inconsistent, 1 when a result or its effect sizes
// are inconsistent or a decision error, 2 when an input cannot be read (a PDF without text
// among them; the other files are checked and written all the same) or the output cannot be
// written. When no input could be read at all, nothing is written and an existing output file
// is untouched.
enum CheckExit { CheckFoundNothingWrong = 0, CheckFoundErrors = 1, CheckFileError = 2 };

struct CheckJob {
    QStringList inputs;
    QString output;
    CheckFormat format = CheckFormat::Tsv;
};

int RunCheck(int& argc, char** argv, const CheckJob& job);
