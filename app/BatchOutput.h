#pragma once

#include "app/Batch.h"
#include "core/TableColumns.h"
#include "io/FileSystem.h"
#include "io/SafeFile.h"
#include "io/ScriptFormats.h"

#include <memory>
#include <string>
#include <vector>

class BatchTable;

// A message of batch mode on standard error, on a line of its own.
void ReportBatchMessage(const std::string& message);

// Copies everything from one file to another; on failure, the error and whose it was.
struct CopyFailure {
    int error = 0;  // 0: everything was copied
    bool writing = false;
};
CopyFailure CopyAll(FileSystem::Handle from, FileSystem::Handle to);

// Batch mode's result, written a block of the table at a time in the format asked for, to the
// result file or, made whole first in an unnamed temporary file, to standard output. Nothing
// is opened before the first block comes, and a result file is replaced only by Finish.
class BatchOutput {
public:
    // Thrown by Write when the result cannot be written. The reason has been reported; Status
    // gives the exit status.
    struct Stopped {};

    BatchOutput(const BatchJob& job, const TableLayout& layout, char mark);
    ~BatchOutput();
    BatchOutput(const BatchOutput&) = delete;
    BatchOutput& operator=(const BatchOutput&) = delete;

    // The block's rows: for the result file every row the table holds (the header row with
    // the first block), for scripts the rows that hold a data set (the header line first).
    void Write(const BatchTable& block);
    // Replaces the result file, or copies the result to standard output; gives the status.
    int Finish();
    int Status() const { return status_; }

private:
    void Put(std::string_view bytes);
    void ScriptLines(const BatchTable& block);
    [[noreturn]] void Stop(int status);

    const BatchJob& job_;
    const TableLayout& layout_;
    std::vector<ScriptField> fields_;
    ScriptFormat format_;
    char mark_;
    bool started_ = false;
    int status_ = BatchDone;
    std::unique_ptr<SafeFile> file_;
    FileSystem::OwnedHandle staged_;
    std::string buffer_;
    std::vector<std::string> texts_;
};
