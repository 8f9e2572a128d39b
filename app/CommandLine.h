#pragma once

#include "app/Batch.h"
#include "app/CheckOutput.h"
#include "core/Intervals.h"
#include "core/Measures.h"
#include "core/ReportText.h"
#include "ui/language/Language.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the command line asks for.
struct CommandLine {
    enum class Action { OpenWindows, Batch, Check, ShowHelp, ShowVersion, Refuse };

    Action action = Action::OpenWindows;
    // Data files: loaded into the windows in this order, batch mode's one input, or `--check`'s
    // manuscripts and folders.
    QStringList files;
    // Batch mode's or `--check`'s result file; empty or "-" for standard output.
    QString output;
    // Batch mode's `--ci`: the confidence intervals of this level as more columns.
    ConfidenceLevel interval = ConfidenceLevel::None;
    // Batch mode's `--measures`.
    MeasureSet measures;
    // Batch mode's `--decimal-mark`: the decimal mark t is read with; 0 for the user's own.
    char decimalMark = 0;
    // Batch mode's `--format`.
    BatchJob::Format format = BatchJob::Format::Result;
    // Batch mode's `--digits`, with `--format tsv` or `csv`.
    ScriptDigits digits;
    // `--check`'s `--format`.
    CheckFormat checkFormat = CheckFormat::Tsv;
    // Batch mode's `--report`, with `--format report`.
    ReportStyle reportStyle = ReportStyle::English;
    // `--language`: the language of this run, whatever the settings remember.
    std::optional<Language> language;
    // Why the command line cannot be used, in the language of the run.
    QString refusal;
};

// The arguments, the program name first; file names keep their bytes (see FileNames.h).
QStringList ArgumentsOf(int argc, char** argv);
CommandLine ReadCommandLine(const QStringList& arguments);
// The language that --language names, looked up before the rest, whose messages speak it.
std::optional<Language> LanguageArgument(const QStringList& arguments);

QString HelpText();
QString VersionText();

// Everything that needs no window: help, version, a refused command line, batch mode, and a
// start without a display. Gives the exit status, or nothing when the windows are to open.
std::optional<int> RunWithoutWindows(const CommandLine& command, int& argc, char** argv);

// Once the event loop runs, loads the files into the main window one after the other.
void LoadDataFilesWhenRunning(const QStringList& fileNames);
