/*
 * Runs the check command. The named files and folders become a list of manuscripts, a CheckPool
 * checks them on worker threads, and this thread takes each outcome in list order, writes its
 * lines through Output and reports its summary on standard error. Progress keeps one redrawn line
 * on a terminal and is cleared before every report. Output opens its file only once the first
 * manuscript has been read and replaces it in Finish. The exit status tells whether any input
 * could not be read or the output written, and otherwise whether the checks found errors.
 */
#include "app/CheckCommand.h"

#include "app/CheckInputs.h"
#include "check/CheckTable.h"
#include "check/ReadingOrder.h"
#include "core/Texts.h"
#include "io/FileError.h"
#include "io/FileSystem.h"
#include "io/SafeFile.h"
#include "platform/FileNames.h"
#include "ui/check/DocumentText.h"
#include "ui/language/Language.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

bool IsStandardStream(const QString& name)
{
    return name.isEmpty() || name == QLatin1String("-");
}

void Report(const std::string& message)
{
    std::fputs(message.c_str(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

// Decides whether the progress line is drawn: only when standard error is a terminal, not a file
// or a pipe.
bool ErrorIsTerminal()
{
#if defined(_WIN32)
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(STDERR_FILENO) != 0;
#endif
}

// Standard input read to its end; empty with the reason when it cannot be read.
std::optional<QByteArray> StandardInput(std::string& failure)
{
    QByteArray bytes;
    // Reads in 1 MiB pieces until a read gives 0 bytes, keeping the whole input in memory, since
    // the document is built from all of it.
    std::string buffer(std::size_t{1} << 20, '\0');
    for (;;) {
        std::size_t got = 0;
        if (const int error = FileSystem::Read(FileSystem::StandardInput(), buffer.data(), buffer.size(), got)) {
            failure = Fill(Tr("Batch", "Standardinddata kunne ikke læses: %1."),
                           {FileErrorReason(error, EFileError::Operation::Read)});
            return std::nullopt;
        }
        if (got == 0)
            return bytes;
        bytes.append(buffer.data(), static_cast<qsizetype>(got));
    }
}

// One manuscript checked: its lines ready to write, or why it could not be read.
struct FileChecked {
    bool read = false;
    std::string lines;
    CheckCounts counts;
    std::string failure;
};

FileChecked CheckFile(const QString& name, CheckFormat format)
{
    FileChecked checked;
    DocumentText document;
    if (IsStandardStream(name)) {
        const std::optional<QByteArray> bytes = StandardInput(checked.failure);
        if (!bytes)
            return checked;
        // With no name to go by, the kind of document is judged from at most its first 1024 bytes.
        document = DocumentFromBytes(*bytes, KindOf(QString(), bytes->left(1024)),
                                     QString::fromStdString(Tr("Batch", "standardinddata")));
    } else {
        document = ReadDocument(name);
    }
    if (!document.error.isEmpty()) {
        checked.failure = document.error.toStdString();
        return checked;
    }
    // The text in UTF-8 page by page, so that each page's start is known in bytes.
    std::string text;
    std::vector<PageStart> pages;
    qsizetype from = 0;
    // document.pages gives each page's start as a place in the QString. The text is converted up
    // to that place, so text.size() is the start in UTF-8 bytes: a page starting at place 10,
    // after nine ASCII letters and one "æ", starts at byte 11. The starts must come in increasing
    // order.
    for (const PageStart& start : document.pages) {
        const auto at = static_cast<qsizetype>(start.offset);
        text += QStringView(document.text).mid(from, at - from).toUtf8().toStdString();
        pages.push_back({text.size(), start.page});
        from = at;
    }
    text += QStringView(document.text).mid(from).toUtf8().toStdString();

    // Standard input is named "-" in the lines written.
    const std::string file = IsStandardStream(name) ? std::string("-") : FileNameBytes(name);
    for (const CheckedResult& result : CheckText(text)) {
        checked.counts.Add(result.verdict);
        // PageAt finds the page on which each result's first byte lies.
        AppendCheckLine(checked.lines, format, file, PageAt(pages, result.result.begin), result);
    }
    checked.read = true;
    return checked;
}

// The output, opened when the first manuscript has been read, so that a run that reads none
// leaves an existing file untouched.
class Output {
public:
    Output(const QString& name, CheckFormat format) : name_(name), format_(format) {}

    bool Write(const std::string& lines)
    {
        // Once a write has failed, every later Write returns false without writing.
        if (failed_)
            return false;
        std::string bytes;
        if (!started_) {
            started_ = true;
            // The header goes out with the first manuscript's lines, so a run that reads none
            // writes nothing at all, not even to standard output.
            bytes = CheckHeader(format_);
            if (!IsStandardStream(name_)) {
                try {
                    file_ = std::make_unique<SafeFile>(FileNamePath(name_));
                } catch (const EFileError& error) {
                    return Fail(error.Message());
                }
            }
        }
        bytes += lines;
        if (!file_) {
            if (const int error = FileSystem::WriteAll(FileSystem::StandardOutput(), bytes))
                return Fail(Fill(Tr("Batch", "Resultatet kunne ikke skrives til standarduddata: %1."),
                                 {FileErrorReason(error, EFileError::Operation::Save)}));
            return true;
        }
        try {
            file_->Write(bytes);
        } catch (const EFileError& error) {
            return Fail(error.Message());
        }
        return true;
    }

    bool Finish()
    {
        // Standard output has nothing to commit; a file is replaced only here.
        if (failed_ || !file_)
            return !failed_;
        try {
            file_->Commit();
        } catch (const EFileError& error) {
            return Fail(error.Message());
        }
        return true;
    }

private:
    bool Fail(const std::string& message)
    {
        failed_ = true;
        // The file is dropped without Commit, so nothing more goes to it after a failure.
        file_.reset();
        Report(message);
        return false;
    }

    QString name_;
    CheckFormat format_;
    std::unique_ptr<SafeFile> file_;
    bool started_ = false;
    bool failed_ = false;
};

// "Tjekker filer: 12 af 1000" on one line of a terminal, redrawn at most ten times a second
// and cleared before anything else is written there.
class Progress {
public:
    // The line is drawn only on a terminal and only for more than one file.
    explicit Progress(std::size_t total) : total_(total), shown_(ErrorIsTerminal() && total > 1) {}
    ~Progress() { Clear(); }

    void Show(std::size_t done)
    {
        if (!shown_)
            return;
        // last_ starts at the clock's epoch, so the first Show draws.
        const auto now = std::chrono::steady_clock::now();
        // The line is cleared for each file's summary; it comes back at most ten times a second.
        if (now - last_ < std::chrono::milliseconds(100) && done < total_)
            return;
        last_ = now;
        drawn_ = true;
        const std::string line = Fill(Tr("Check", "Tjekker filer: %1 af %2"),
                                      {std::to_string(done), std::to_string(total_)});
        // \r goes back to the start of the line and \x1b[K erases the rest of it, so a shorter
        // line leaves nothing of a longer one behind.
        std::fprintf(stderr, "\r%s\x1b[K", line.c_str());
        std::fflush(stderr);
    }

    void Clear()
    {
        if (!drawn_)
            return;
        std::fputs("\r\x1b[K", stderr);
        std::fflush(stderr);
        drawn_ = false;
    }

private:
    std::size_t total_;
    bool shown_;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point last_;
};

// Files checked by a few workers, handed out no further ahead of the writer than window
// files, so that what waits to be written stays small however many files there are.
class CheckPool {
public:
    CheckPool(const QStringList& files, CheckFormat format)
        : files_(files), format_(format),
          threads_(static_cast<std::size_t>(std::clamp<qsizetype>(QThread::idealThreadCount(), 1, std::max<qsizetype>(files.size(), 1)))),
          window_(2 * threads_ + 2)
    {
        for (std::size_t k = 0; k < threads_; ++k)
            workers_.emplace_back([this] { Work(); });
    }

    ~CheckPool()
    {
        {
            const std::lock_guard lock(mutex_);
            // A worker finishes the file it is checking before it sees stopped_; the joins below
            // wait for that.
            stopped_ = true;
        }
        changed_.notify_all();
        for (std::thread& worker : workers_)
            worker.join();
    }

    // The k-th file's outcome, once it is there; files are taken in order.
    FileChecked Take(std::size_t k)
    {
        std::unique_lock lock(mutex_);
        // Take must be called for 0, 1, 2 and so on in turn. taken_ becomes k+1, which lets
        // workers start files up to k+window_, and the notify wakes them.
        changed_.wait(lock, [&] { return done_.count(k) > 0; });
        FileChecked checked = std::move(done_[k]);
        done_.erase(k);
        taken_ = k + 1;
        lock.unlock();
        changed_.notify_all();
        return checked;
    }

private:
    void Work()
    {
        for (;;) {
            std::size_t k = 0;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] {
                    // A worker waits while the next file lies window_ or more past taken_, unless
                    // the pool was stopped or no files are left.
                    return stopped_ || next_ >= static_cast<std::size_t>(files_.size()) || next_ < taken_ + window_;
                });
                if (stopped_ || next_ >= static_cast<std::size_t>(files_.size()))
                    return;
                k = next_++;
            }
            // The check runs outside the lock, so the workers check their files at the same time.
            FileChecked checked = CheckFile(files_[static_cast<qsizetype>(k)], format_);
            {
                const std::lock_guard lock(mutex_);
                done_[k] = std::move(checked);
            }
            changed_.notify_all();
        }
    }

    // A reference: the list must outlive the pool.
    const QStringList& files_;
    CheckFormat format_;
    std::size_t threads_;
    std::size_t window_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::size_t, FileChecked> done_;
    std::size_t next_ = 0;
    std::size_t taken_ = 0;
    bool stopped_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace

int RunCheck(int& argc, char** argv, const CheckJob& job)
{
    QCoreApplication application(argc, argv);
    // Qt adopts the user's locale for the C library; numbers we print keep ".".
    std::setlocale(LC_NUMERIC, "C");
    SetLanguage(CurrentLanguage());

    const CheckInputs inputs = FindCheckInputs(job.inputs);
    bool unread = false;
    for (const QString& folder : inputs.emptyFolders) {
        Report(Fill(Tr("Check", "Mappen \"%1\" indeholder ingen .pdf-, .html-, .htm- eller .txt-filer."),
                    {DisplayFileName(folder).toStdString()}));
        unread = true;
    }
    // One file named alone gets its summary alone; several, or a folder's, one a file and a total.
    const bool several = inputs.files != job.inputs;
    Output output(job.output, job.format);
    CheckCounts total;
    bool written = true;
    {
        Progress progress(static_cast<std::size_t>(inputs.files.size()));
        CheckPool pool(inputs.files, job.format);
        for (std::size_t k = 0; k < static_cast<std::size_t>(inputs.files.size()); ++k) {
            // The line is shown before Take, so it stays up while this thread waits for the file.
            progress.Show(k);
            const FileChecked checked = pool.Take(k);
            progress.Clear();
            const QString& name = inputs.files[static_cast<qsizetype>(k)];
            if (!checked.read) {
                Report(checked.failure);
                unread = true;
                continue;
            }
            if (written && !output.Write(checked.lines)) {
                written = false;
                // A failed write ends the loop; files the workers are still checking are finished
                // and dropped when the pool is destroyed.
                break;
            }
            // The total sums each status's counts, for all results and for effects, over the files
            // that were read.
            for (std::size_t s = 0; s < total.status.size(); ++s) {
                total.status[s] += checked.counts.status[s];
                total.effectStatus[s] += checked.counts.effectStatus[s];
            }
            total.results += checked.counts.results;
            const std::string summary = SummaryText(checked.counts);
            Report(several ? (IsStandardStream(name) ? std::string("-") : DisplayFileName(name).toStdString()) + ": " + summary
                           : summary);
        }
    }
    if (written)
        written = output.Finish();
    if (several && written)
        Report(Fill(Tr("Check", "I alt: %1"), {SummaryText(total)}));
    // An unread file, an empty folder or a failed write decides the status over whatever the
    // checks found.
    if (!written || unread)
        return CheckFileError;
    return AnyError(total) ? CheckFoundErrors : CheckFoundNothingWrong;
}
