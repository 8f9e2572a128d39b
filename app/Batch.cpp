#include "app/Batch.h"

#include "app/BatchColumns.h"
#include "app/BatchTable.h"
#include "core/Numbers.h"
#include "io/DataFileReader.h"
#include "io/FileError.h"
#include "io/FileSystem.h"
#include "io/ResultFileWriter.h"
#include "io/ScriptFormats.h"
#include "platform/Application.h"
#include "platform/FileNames.h"
#include "core/TableColumns.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <clocale>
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

// The temporary folder for standard input and standard output, made when first needed.
class WorkFolder {
public:
    // Empty when the folder cannot be made; the reason has then been reported.
    std::optional<std::filesystem::path> File(const char* name)
    {
        if (!folder_) {
            folder_.emplace(QDir::tempPath() + QStringLiteral("/Morvik-XXXXXX"));
            if (!folder_->isValid()) {
                Report("Der kunne ikke oprettes en midlertidig mappe i \"" +
                       QDir::tempPath().toStdString() + "\": " + folder_->errorString().toStdString() +
                       ".");
                return std::nullopt;
            }
        }
        return PathOf(folder_->filePath(QString::fromLatin1(name)));
    }

private:
    std::optional<QTemporaryDir> folder_;
};

// The reader takes regular files only, up to the size they had when opened, so standard
// input or a pipe is first kept in a file of its own. from is its handle; source names it in a message (none
// for standard input).
std::optional<std::filesystem::path> Spool(FileSystem::Handle from, const std::filesystem::path* source,
                                           WorkFolder& work)
{
    const std::optional<std::filesystem::path> spool = work.File("data.txt");
    if (!spool)
        return std::nullopt;
    FileSystem::OwnedHandle file;
    CopyFailure failure;
    if (const int error = FileSystem::CreateNew(*spool, 0600, file.Receive()))
        failure = {error, true};
    else
        failure = CopyAll(from, file.Get());
    if (failure.error == 0)
        return spool;
    if (failure.writing)
        Report(EFileError::FromErrno(EFileError::Operation::Save, *spool, failure.error).Message());
    else if (source)
        Report(EFileError::FromErrno(EFileError::Operation::Read, *source, failure.error).Message());
    else
        Report("Standardinddata kunne ikke læses: " +
               FileErrorReason(failure.error, EFileError::Operation::Read) + ".");
    return std::nullopt;
}

// The file to give the reader: a pipe (a named one, or a shell's process substitution) kept in
// a file first, anything else as it is. A device such as /dev/zero never ends, so it goes to
// the reader, which refuses it as it does in the window.
std::optional<std::filesystem::path> InputFile(const QString& input, WorkFolder& work)
{
    if (IsStandardStream(input))
        return Spool(FileSystem::StandardInput(), nullptr, work);
    const std::filesystem::path path = PathOf(input);
    FileSystem::OwnedHandle file;
    FileSystem::Status status;
    if (FileSystem::OpenForReading(path, FileSystem::OnPipe::WaitForWriter, file.Receive()) != 0 ||
        FileSystem::StatusOf(file.Get(), status) != 0 || status.kind != FileSystem::Kind::Pipe)
        return path;
    return Spool(file.Get(), &path, work);
}

// The table in the format asked for: the result file byte for byte as the window saves it, or
// the columns that the table's description gives to scripts.
void WriteTable(const std::filesystem::path& path, const DataSetTable& table, const TableLayout& layout,
                BatchJob::Format format, char mark)
{
    if (format == BatchJob::Format::Result) {
        WriteResultFile(path, table);
        return;
    }
    std::vector<ScriptColumn> columns;
    for (int32_t col = 0; col < layout.ColCount(); ++col)
        if (layout.Column(col).inScriptFormats)
            columns.push_back({col, ScriptCell::Number});
    WriteScriptFile(path, table, columns, format == BatchJob::Format::Csv ? ScriptFormat::Csv : ScriptFormat::Tsv, mark);
}

// Standard output gets a result file that was written whole, so a failure never leaves
// half a table behind the message.
int WriteResult(const BatchJob& job, const DataSetTable& table, const TableLayout& layout, char mark, WorkFolder& work)
{
    if (!IsStandardStream(job.output)) {
        try {
            WriteTable(PathOf(job.output), table, layout, job.format, mark);
            return BatchDone;
        } catch (const EFileError& error) {
            Report(error.Message());
            return BatchFileError;
        }
    }
    const std::optional<std::filesystem::path> staged = work.File("resultat.txt");
    if (!staged)
        return BatchFileError;
    try {
        WriteTable(*staged, table, layout, job.format, mark);
    } catch (const EFileError& error) {
        Report(error.Message());
        return BatchFileError;
    }
    FileSystem::OwnedHandle file;
    CopyFailure failure;
    if (const int error = FileSystem::OpenForReading(*staged, FileSystem::OnPipe::DontWait, file.Receive()))
        failure = {error, false};
    else
        failure = CopyAll(file.Get(), FileSystem::StandardOutput());
    if (failure.error == 0)
        return BatchDone;
    if (failure.writing)
        Report("Resultatet kunne ikke skrives til standarduddata: " +
               FileErrorReason(failure.error, EFileError::Operation::Save) + ".");
    else
        Report(EFileError::FromErrno(EFileError::Operation::Read, *staged, failure.error).Message());
    return BatchFileError;
}

}

int RunBatch(int& argc, char** argv, const BatchJob& job)
{
    QCoreApplication application(argc, argv);
    // QCoreApplication adopts the user's locale for the C library; numbers we print keep ".".
    std::setlocale(LC_NUMERIC, "C");

    WorkFolder work;
    const std::optional<std::filesystem::path> input = InputFile(job.input, work);
    if (!input)
        return BatchFileError;

    BatchTable table;
    const char mark = job.decimalMark ? job.decimalMark : DecimalSeparator();
    ReadCounts counts;
    std::optional<std::string> fault;
    try {
        ReadDataFile(*input, table, mark, counts);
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
    const int written = WriteResult(job, table, layout, mark, work);
    if (fault)
        Report(*fault);
    if (written != BatchDone)
        return written;
    if (fault)
        return BatchFault;
    return counts.otherMark > 0 ? BatchOtherMark : BatchDone;
}
