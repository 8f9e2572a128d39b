#include "app/Batch.h"

#include "app/BatchColumns.h"
#include "app/BatchOutput.h"
#include "app/BatchTable.h"
#include "core/Numbers.h"
#include "io/TableFileReader.h"
#include "io/FileError.h"
#include "io/FileSystem.h"
#include "platform/Application.h"
#include "platform/FileNames.h"
#include "core/TableColumns.h"
#include "core/Texts.h"
#include "ui/language/Language.h"

#include <QCoreApplication>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// Rows a block of the table holds: enough for every core to have work in it, few enough that
// memory stays small whatever the file's length.
constexpr int32_t kBlockRows = 32768;

bool IsStandardStream(const QString& name)
{
    return name.isEmpty() || name == QLatin1String("-");
}

std::filesystem::path PathOf(const QString& name)
{
    return FileNamePath(name);
}

// After the first fault's line: how many lines faulted in all, when that is more than one.
std::string FaultsInNotes(int64_t faults)
{
    return Fill(Tr("Batch", "Regnefejl i %1 linjer i alt; hver af dem står uden resultater og med fejlens tekst i "
                            "kolonnen note."),
                {std::to_string(faults)});
}

}

std::string OtherMarkWarning(long long lines, char mark)
{
    const bool comma = mark == ',';
    const char* text =
        lines == 1 ? (comma ? TR_NOOP("Batch", "Advarsel: 1 linje uden resultat bruger komma som decimaltegn; brug "
                                               "--decimal-mark , for at læse den.")
                            : TR_NOOP("Batch", "Advarsel: 1 linje uden resultat bruger punktum som decimaltegn; brug "
                                               "--decimal-mark . for at læse den."))
                   : (comma ? TR_NOOP("Batch", "Advarsel: %1 linjer uden resultat bruger komma som decimaltegn; brug "
                                               "--decimal-mark , for at læse dem.")
                            : TR_NOOP("Batch", "Advarsel: %1 linjer uden resultat bruger punktum som decimaltegn; brug "
                                               "--decimal-mark . for at læse dem."));
    return Fill(Tr("Batch", text), {std::to_string(lines)});
}

std::string ReportLines(const BatchTable& table, const TableLayout& layout, ReportStyle style)
{
    std::string out;
    for (int32_t row = 1; row < table.NextRow() && row < table.RowCount(); ++row) {
        const std::optional<RowInputs> inputs = table.Origins().Inputs(row);
        if (table.Origins().IsCurrent(row) && inputs)
            if (const std::optional<ReportValues> values = ReportValuesOf(*inputs, layout))
                out += ReportText(*values, LevelPercent(layout.Level()), style);
        out += '\n';
    }
    return out;
}

namespace {

// The data to read: a file by its name, or standard input or a pipe (a named one, or a shell's
// process substitution), which the reader cannot take as they are: it reads regular files
// only, up to the size they had when opened. Those are first kept in an unnamed temporary
// file, so that nothing of them remains in the temporary folder however the run ends.
class BatchInput {
public:
    // False when the data cannot be kept; the reason has then been reported.
    bool Open(const QString& input)
    {
        if (IsStandardStream(input)) {
            name_ = Tr("Batch", "standardinddata");
            return Spool(FileSystem::StandardInput(), nullptr);
        }
        name_ = PathOf(input);
        FileSystem::OwnedHandle file;
        FileSystem::Status status;
        // A device such as /dev/zero never ends, so it goes to the reader, which refuses it as
        // it does in the window.
        if (FileSystem::OpenForReading(name_, FileSystem::OnPipe::WaitForWriter, file.Receive()) != 0 ||
            FileSystem::StatusOf(file.Get(), status) != 0 || status.kind != FileSystem::Kind::Pipe)
            return true;
        return Spool(file.Get(), &name_);
    }

    void Read(DataSetTable& table, char mark, ReadCounts& counts) const
    {
        if (spool_.Get() != FileSystem::kNoHandle)
            ReadTableFile(spool_.Get(), name_, table, mark, counts);
        else
            ReadTableFile(name_, table, mark, counts);
    }

private:
    bool Spool(FileSystem::Handle from, const std::filesystem::path* source)
    {
        CopyFailure failure;
        if (const int error = FileSystem::CreateTemporary(spool_.Receive()))
            failure = {error, true};
        else
            failure = CopyAll(from, spool_.Get());
        if (failure.error == 0)
            return true;
        if (failure.writing && source)
            ReportBatchMessage(Fill(Tr("Batch", "Filen \"%1\" kunne ikke gemmes i en midlertidig fil: %2."),
                        {DisplayName(*source), FileErrorReason(failure.error, EFileError::Operation::Save)}));
        else if (failure.writing)
            ReportBatchMessage(Fill(Tr("Batch", "Standardinddata kunne ikke gemmes i en midlertidig fil: %1."),
                        {FileErrorReason(failure.error, EFileError::Operation::Save)}));
        else if (source)
            ReportBatchMessage(EFileError::FromErrno(EFileError::Operation::Read, *source, failure.error).Message());
        else
            ReportBatchMessage(Fill(Tr("Batch", "Standardinddata kunne ikke læses: %1."),
                        {FileErrorReason(failure.error, EFileError::Operation::Read)}));
        return false;
    }

    std::filesystem::path name_;
    FileSystem::OwnedHandle spool_;
};

}

int RunBatch(int& argc, char** argv, const BatchJob& job)
{
    QCoreApplication application(argc, argv);
    // QCoreApplication adopts the user's locale for the C library; numbers we print keep ".".
    std::setlocale(LC_NUMERIC, "C");
    // The messages' language, chosen before the application existed, goes into it.
    SetLanguage(CurrentLanguage());
#ifdef SIGPIPE
    // A reader that goes away is a failed write, which ends the run quietly, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
#endif

    if (IsStandardStream(job.input) && job.inputClosed) {
        ReportBatchMessage(Tr("Batch", "Standardinddata er lukket, så der er intet at læse. Angiv en datafil, eller send data "
                           "til programmet."));
        return BatchFileError;
    }
    if (IsStandardStream(job.output) && job.outputClosed) {
        ReportBatchMessage(Tr("Batch", "Standarduddata er lukket, så resultatet kan ikke skrives der. Angiv en resultatfil med -o."));
        return BatchFileError;
    }

    BatchInput input;
    if (!input.Open(job.input))
        return BatchFileError;

    const char mark = job.decimalMark ? job.decimalMark : DecimalSeparator();
    // The result file keeps the window's bytes, its fault included; scripts get every line.
    const bool forScripts = job.format != BatchJob::Format::Result;
    const TableLayout layout(job.interval, job.measures, forScripts ? CellTexts::ForScripts : CellTexts::Shown);
    BatchOutput output(job, layout, mark);
    const auto writeBlock = [&](BatchTable& block) {
        AddComputedColumns(block, layout, job.digits);
        output.Write(block);
    };
    BatchTable table(kBlockRows, writeBlock, forScripts);
    ReadCounts counts;
    std::optional<std::string> fault;
    try {
        try {
            input.Read(table, mark, counts);
        } catch (const EFileError& error) {
            ReportBatchMessage(error.Message());
            return BatchFileError;
        } catch (const std::bad_alloc&) {
            ReportBatchMessage(Tr("Batch", "Datafilen kunne ikke indlæses: der er ikke hukommelse nok."));
            return BatchFileError;
        } catch (const std::exception& error) {
            // The rows read before the fault stay, as in the window after the error report.
            fault = Fill(Tr("Batch", "Linje %1: %2"),
                         {std::to_string(counts.headerLines + counts.lines + 1),
                          TApplication::ReportText(QString::fromUtf8(error.what())).toStdString()});
        }
        if (counts.otherMark > 0)
            ReportBatchMessage(OtherMarkWarning(counts.otherMark, OtherDecimalMark(mark)));
        writeBlock(table);
    } catch (const BatchOutput::Stopped&) {
        if (fault)
            ReportBatchMessage(*fault);
        return output.Status();
    }
    const int written = output.Finish();
    if (table.Faults() > 0)
        fault = Fill(Tr("Batch", "Linje %1: %2"),
                     {std::to_string(table.FirstFaultLine()),
                      TApplication::ReportText(QString::fromStdString(table.FirstFaultText())).toStdString()});
    if (fault)
        ReportBatchMessage(*fault);
    if (table.Faults() > 1)
        ReportBatchMessage(FaultsInNotes(table.Faults()));
    if (written != BatchDone)
        return written;
    if (fault)
        return BatchFault;
    return counts.otherMark > 0 ? BatchOtherMark : BatchDone;
}
