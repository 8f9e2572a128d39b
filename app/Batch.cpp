#include "app/Batch.h"

#include "app/BatchColumns.h"
#include "app/BatchTable.h"
#include "core/Numbers.h"
#include "io/DataFileReader.h"
#include "io/FileError.h"
#include "io/FileSystem.h"
#include "io/ResultFileWriter.h"
#include "io/SafeFile.h"
#include "io/ScriptFormats.h"
#include "platform/Application.h"
#include "platform/FileNames.h"
#include "core/TableColumns.h"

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

constexpr std::size_t kCopyChunk = std::size_t{1} << 20;

bool IsStandardStream(const QString& name)
{
    return name.isEmpty() || name == QLatin1String("-");
}

std::filesystem::path PathOf(const QString& name)
{
    return FileNamePath(name);
}

}

std::string OtherMarkWarning(long long lines, char mark)
{
    const std::string name = mark == ',' ? "komma" : "punktum";
    return "Advarsel: " + std::to_string(lines) + (lines == 1 ? " linje" : " linjer") + " uden resultat bruger " +
           name + " som decimaltegn; brug --decimal-mark " + std::string(1, mark) + " for at læse " +
           (lines == 1 ? "den" : "dem") + ".";
}

namespace {

void Report(const std::string& message)
{
    std::fputs(message.c_str(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

struct CopyFailure {
    int error = 0;  // 0: everything was copied
    bool writing = false;
};

CopyFailure CopyAll(FileSystem::Handle from, FileSystem::Handle to)
{
    std::vector<char> buffer(kCopyChunk);
    for (;;) {
        std::size_t got = 0;
        if (const int error = FileSystem::Read(from, buffer.data(), buffer.size(), got))
            return {error, false};
        if (got == 0)
            return {};
        if (const int error = FileSystem::WriteAll(to, std::string_view(buffer.data(), got)))
            return {error, true};
    }
}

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
            name_ = "standardinddata";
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
            ReadDataFile(spool_.Get(), name_, table, mark, counts);
        else
            ReadDataFile(name_, table, mark, counts);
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
        const std::string what = source ? "Filen \"" + DisplayName(*source) + "\"" : std::string("Standardinddata");
        if (failure.writing)
            Report(what + " kunne ikke gemmes i en midlertidig fil: " +
                   FileErrorReason(failure.error, EFileError::Operation::Save) + ".");
        else if (source)
            Report(EFileError::FromErrno(EFileError::Operation::Read, *source, failure.error).Message());
        else
            Report("Standardinddata kunne ikke læses: " +
                   FileErrorReason(failure.error, EFileError::Operation::Read) + ".");
        return false;
    }

    std::filesystem::path name_;
    FileSystem::OwnedHandle spool_;
};

// The table in the format asked for: the result file byte for byte as the window saves it, or
// the columns that the table's description gives to scripts.
void WriteTable(const DataSetTable& table, const TableLayout& layout, BatchJob::Format format, char mark,
                const ByteSink& write)
{
    if (format == BatchJob::Format::Result) {
        WriteResultLines(table, write);
        return;
    }
    std::vector<ScriptColumn> columns;
    for (int32_t col = 0; col < layout.ColCount(); ++col)
        if (layout.Column(col).inScriptFormats)
            columns.push_back({col, ScriptCell::Number});
    WriteScriptLines(table, columns, format == BatchJob::Format::Csv ? ScriptFormat::Csv : ScriptFormat::Tsv, mark,
                     write);
}

// A reader that stops reading ends the run quietly, as it ends cat or sort.
int FailedSave(const EFileError& error)
{
    if (error.ErrorNumber() == EPIPE)
        return BatchOutputClosed;
    Report(error.Message());
    return BatchFileError;
}

// Standard output gets a result that was made whole first, in an unnamed temporary file, so a
// failure never leaves half a table behind the message.
int WriteResult(const BatchJob& job, const DataSetTable& table, const TableLayout& layout, char mark)
{
    if (!IsStandardStream(job.output)) {
        try {
            SafeFile file(PathOf(job.output));
            WriteTable(table, layout, job.format, mark, [&file](std::string_view bytes) { file.Write(bytes); });
            file.Commit();
            return BatchDone;
        } catch (const EFileError& error) {
            return FailedSave(error);
        }
    }
    FileSystem::OwnedHandle staged;
    int error = FileSystem::CreateTemporary(staged.Receive());
    if (error == 0)
        WriteTable(table, layout, job.format, mark, [&](std::string_view bytes) {
            if (error == 0)
                error = FileSystem::WriteAll(staged.Get(), bytes);
        });
    if (error == 0)
        error = FileSystem::Rewind(staged.Get());
    if (error != 0) {
        Report("Resultatet kunne ikke gemmes i en midlertidig fil: " +
               FileErrorReason(error, EFileError::Operation::Save) + ".");
        return BatchFileError;
    }
    const CopyFailure failure = CopyAll(staged.Get(), FileSystem::StandardOutput());
    if (failure.error == 0)
        return BatchDone;
    if (failure.writing && failure.error == EPIPE)
        return BatchOutputClosed;
    if (failure.writing)
        Report("Resultatet kunne ikke skrives til standarduddata: " +
               FileErrorReason(failure.error, EFileError::Operation::Save) + ".");
    else
        Report("Resultatet kunne ikke læses fra den midlertidige fil: " +
               FileErrorReason(failure.error, EFileError::Operation::Read) + ".");
    return BatchFileError;
}

}

int RunBatch(int& argc, char** argv, const BatchJob& job)
{
    QCoreApplication application(argc, argv);
    // QCoreApplication adopts the user's locale for the C library; numbers we print keep ".".
    std::setlocale(LC_NUMERIC, "C");
#ifdef SIGPIPE
    // A reader that goes away is a failed write, which ends the run quietly, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
#endif

    if (IsStandardStream(job.input) && job.inputClosed) {
        Report("Standardinddata er lukket, så der er intet at læse. Angiv en datafil, eller send data til "
               "programmet.");
        return BatchFileError;
    }
    if (IsStandardStream(job.output) && job.outputClosed) {
        Report("Standarduddata er lukket, så resultatet kan ikke skrives der. Angiv en resultatfil med -o.");
        return BatchFileError;
    }

    BatchInput input;
    if (!input.Open(job.input))
        return BatchFileError;

    BatchTable table;
    const char mark = job.decimalMark ? job.decimalMark : DecimalSeparator();
    ReadCounts counts;
    std::optional<std::string> fault;
    try {
        input.Read(table, mark, counts);
    } catch (const EFileError& error) {
        Report(error.Message());
        return BatchFileError;
    } catch (const std::bad_alloc&) {
        Report("Datafilen kunne ikke indlæses: der er ikke hukommelse nok.");
        return BatchFileError;
    } catch (const std::exception& error) {
        // The rows read before the fault stay, as in the window after the error report.
        fault = "Linje " + std::to_string(counts.lines + 1) + ": " +
                TApplication::ReportText(QString::fromUtf8(error.what())).toStdString();
    }
    if (counts.otherMark > 0)
        Report(OtherMarkWarning(counts.otherMark, OtherDecimalMark(mark)));

    const TableLayout layout(job.interval, job.measures);
    AddComputedColumns(table, layout);
    const int written = WriteResult(job, table, layout, mark);
    if (fault)
        Report(*fault);
    if (written != BatchDone)
        return written;
    if (fault)
        return BatchFault;
    return counts.otherMark > 0 ? BatchOtherMark : BatchDone;
}
