/*
 * Writes batch mode's result as the reader hands over full blocks of the table. The first Write
 * opens a SafeFile for a named result, or an unnamed temporary file for standard output, and every
 * block then goes through Put in the format asked for. A failure reports its reason and throws
 * Stopped, keeping the status for Status, so the caller returns without calling Finish. Finish
 * commits the file, or rewinds the temporary file and copies it to standard output, so a run that
 * stopped sends nothing there.
 */
#include "app/BatchOutput.h"

#include "app/BatchTable.h"
#include "core/Texts.h"
#include "io/FileError.h"
#include "io/ResultFileWriter.h"
#include "io/ScriptFormats.h"
#include "platform/FileNames.h"

#include <cerrno>
#include <charconv>
#include <cstdio>

namespace {

constexpr std::size_t kCopyChunk = std::size_t{1} << 20;

bool IsStandardStream(const QString& name)
{
    return name.isEmpty() || name == QLatin1String("-");
}

}  // namespace

void ReportBatchMessage(const std::string& message)
{
    std::fputs(message.c_str(), stderr);
    std::fputc('\n', stderr);
    // The message is flushed at once, so that it is out before the run goes on or ends.
    std::fflush(stderr);
}

// Copies from the handles' current positions until a read gives 0 bytes. A read error comes back
// with writing false and a write error with writing true; error 0 comes only when the end was
// reached.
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

BatchOutput::BatchOutput(const BatchJob& job, const TableLayout& layout, char mark)
    : job_(job), layout_(layout), format_(job.format == BatchJob::Format::Csv ? ScriptFormat::Csv : ScriptFormat::Tsv), mark_(mark)
{
    if (job.format == BatchJob::Format::Tsv || job.format == BatchJob::Format::Csv)
        fields_ = layout.ScriptFields();
}

BatchOutput::~BatchOutput() = default;

void BatchOutput::Stop(int status)
{
    // The status is kept before the throw, because the catcher reads it through Status.
    status_ = status;
    throw Stopped();
}

void BatchOutput::Put(std::string_view bytes)
{
    if (bytes.empty())
        return;
    if (file_) {
        try {
            file_->Write(bytes);
        } catch (const EFileError& error) {
            // A reader that stops reading ends the run quietly, as it ends cat or sort.
            if (error.ErrorNumber() == EPIPE)
                Stop(BatchOutputClosed);
            ReportBatchMessage(error.Message());
            Stop(BatchFileError);
        }
        return;
    }
    // Without a result file the bytes go to the staging file; only Finish writes to standard
    // output.
    if (const int error = FileSystem::WriteAll(staged_.Get(), bytes)) {
        ReportBatchMessage(Fill(Tr("Batch", "Resultatet kunne ikke gemmes i en midlertidig fil: %1."),
                                {FileErrorReason(error, EFileError::Operation::Save)}));
        Stop(BatchFileError);
    }
}

void BatchOutput::Write(const BatchTable& block)
{
    // first is taken before started_ is set, so the header row or header line goes out with the
    // first block only.
    const bool first = !started_;
    if (first) {
        started_ = true;
        if (!IsStandardStream(job_.output)) {
            try {
                file_ = std::make_unique<SafeFile>(FileNamePath(job_.output));
            } catch (const EFileError& error) {
                ReportBatchMessage(error.Message());
                Stop(BatchFileError);
            }
        } else if (const int error = FileSystem::CreateTemporary(staged_.Receive())) {
            ReportBatchMessage(Fill(Tr("Batch", "Resultatet kunne ikke gemmes i en midlertidig fil: %1."),
                                    {FileErrorReason(error, EFileError::Operation::Save)}));
            Stop(BatchFileError);
        }
    }
    if (job_.format == BatchJob::Format::Result) {
        // StartBlock writes the header row again into row 0 of every block, so only the first
        // block writes it; later blocks start at row 1.
        WriteResultLines(block, first ? 0 : 1, block.RowCount(), [this](std::string_view bytes) { Put(bytes); });
        return;
    }
    if (job_.format == BatchJob::Format::Report) {
        Put(ReportLines(block, layout_, job_.reportStyle));
        return;
    }
    if (first) {
        texts_.resize(fields_.size());
        for (std::size_t i = 0; i < fields_.size(); ++i)
            texts_[i] = fields_[i].name;
        // The header line, built from the fields' names, waits in buffer_ and is put together with
        // the rows that follow it.
        AppendScriptLine(buffer_, texts_, format_);
    }
    ScriptLines(block);
}

void BatchOutput::ScriptLines(const BatchTable& block)
{
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    // Only the rows that hold a data set, not the empty row of a fresh table: a data file
    // without lines gives the header line alone.
    for (int32_t row = 1; row < block.NextRow(); ++row) {
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            const ScriptField& field = fields_[i];
            switch (field.kind) {
            case ScriptField::Kind::Cell:
                texts_[i] = ScriptNumber(block.Cell(field.col, row), mark_);
                break;
            case ScriptField::Kind::Level:
                texts_[i] = field.text;
                break;
            case ScriptField::Kind::SourceLine: {
                char line[24];
                // 24 characters hold any int64_t in decimal: the longest, with its sign, has 20.
                texts_[i].assign(line, std::to_chars(line, line + sizeof line, block.LineOf(row)).ptr);
                break;
            }
            case ScriptField::Kind::Note:
                texts_[i] = block.Note(row);
                break;
            }
        }
        AppendScriptLine(buffer_, texts_, format_);
        // The buffer is put each time it reaches 1 MiB, so a block's lines never all wait in
        // memory; what is left goes out after the loop.
        if (buffer_.size() >= kChunk) {
            Put(buffer_);
            buffer_.clear();
        }
    }
    Put(buffer_);
    buffer_.clear();
}

int BatchOutput::Finish()
{
    if (file_) {
        try {
            // Commit replaces the result file. On failure the run ends with BatchFileError, or
            // quietly with BatchOutputClosed on EPIPE.
            file_->Commit();
            return BatchDone;
        } catch (const EFileError& error) {
            if (error.ErrorNumber() == EPIPE)
                return BatchOutputClosed;
            ReportBatchMessage(error.Message());
            return BatchFileError;
        }
    }
    // The writes left the staging file's position at its end, and CopyAll reads from the current
    // position, so the file is rewound first.
    if (const int error = FileSystem::Rewind(staged_.Get())) {
        ReportBatchMessage(Fill(Tr("Batch", "Resultatet kunne ikke gemmes i en midlertidig fil: %1."),
                                {FileErrorReason(error, EFileError::Operation::Save)}));
        return BatchFileError;
    }
    const CopyFailure failure = CopyAll(staged_.Get(), FileSystem::StandardOutput());
    if (failure.error == 0)
        return BatchDone;
    // A reader of standard output that went away ends the run with no message, as in Put.
    if (failure.writing && failure.error == EPIPE)
        return BatchOutputClosed;
    if (failure.writing)
        ReportBatchMessage(Fill(Tr("Batch", "Resultatet kunne ikke skrives til standarduddata: %1."),
                                {FileErrorReason(failure.error, EFileError::Operation::Save)}));
    else
        ReportBatchMessage(Fill(Tr("Batch", "Resultatet kunne ikke læses fra den midlertidige fil: %1."),
                                {FileErrorReason(failure.error, EFileError::Operation::Read)}));
    return BatchFileError;
}
