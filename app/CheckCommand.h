#pragma once

#include <QString>

// `Morvik --check FILE`: the reported results of a manuscript (text, HTML or PDF; "-" for
// standard input) checked, as a TSV on standard output or in the file output ("-" or empty
// for standard output). Needs no display.
//
// Exit status: 0 when no checked result is inconsistent, 1 when a result or its effect sizes
// are inconsistent or a decision error, 2 when the input cannot be read (a PDF without text
// among them) or the output cannot be written; an existing output file is then untouched.
enum CheckExit { CheckFoundNothingWrong = 0, CheckFoundErrors = 1, CheckFileError = 2 };

int RunCheck(int& argc, char** argv, const QString& input, const QString& output);
