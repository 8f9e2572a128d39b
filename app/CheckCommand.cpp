#include "app/CheckCommand.h"

#include "check/CheckTable.h"
#include "core/Texts.h"
#include "io/FileError.h"
#include "io/FileSystem.h"
#include "io/SafeFile.h"
#include "platform/FileNames.h"
#include "ui/check/DocumentText.h"
#include "ui/language/Language.h"

#include <QCoreApplication>

#include <clocale>
#include <cstdio>
#include <string>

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

// Standard input read to its end; empty with the reason reported when it cannot be read.
std::optional<QByteArray> StandardInput()
{
    QByteArray bytes;
    std::string buffer(std::size_t{1} << 20, '\0');
    for (;;) {
        std::size_t got = 0;
        if (const int error = FileSystem::Read(FileSystem::StandardInput(), buffer.data(), buffer.size(), got)) {
            Report(Fill(Tr("Batch", "Standardinddata kunne ikke læses: %1."),
                        {FileErrorReason(error, EFileError::Operation::Read)}));
            return std::nullopt;
        }
        if (got == 0)
            return bytes;
        bytes.append(buffer.data(), static_cast<qsizetype>(got));
    }
}

int Write(const QString& output, const std::string& tsv)
{
    if (IsStandardStream(output)) {
        if (const int error = FileSystem::WriteAll(FileSystem::StandardOutput(), tsv)) {
            Report(Fill(Tr("Batch", "Resultatet kunne ikke skrives til standarduddata: %1."),
                        {FileErrorReason(error, EFileError::Operation::Save)}));
            return CheckFileError;
        }
        return CheckFoundNothingWrong;
    }
    try {
        SafeFile file(FileNamePath(output));
        file.Write(tsv);
        file.Commit();
    } catch (const EFileError& error) {
        Report(error.Message());
        return CheckFileError;
    }
    return CheckFoundNothingWrong;
}

}  // namespace

int RunCheck(int& argc, char** argv, const QString& input, const QString& output)
{
    QCoreApplication application(argc, argv);
    // Qt adopts the user's locale for the C library; numbers we print keep ".".
    std::setlocale(LC_NUMERIC, "C");
    SetLanguage(CurrentLanguage());

    DocumentText document;
    if (IsStandardStream(input)) {
        const std::optional<QByteArray> bytes = StandardInput();
        if (!bytes)
            return CheckFileError;
        document = DocumentFromBytes(*bytes, KindOf(QString(), bytes->left(1024)),
                                     QString::fromStdString(Tr("Batch", "standardinddata")));
    } else {
        document = ReadDocument(input);
    }
    if (!document.error.isEmpty()) {
        Report(document.error.toStdString());
        return CheckFileError;
    }

    const std::vector<CheckedResult> checked = CheckText(document.text.toStdString());
    const CheckCounts counts = CountStatuses(checked);
    if (const int written = Write(output, CheckTsv(checked)); written != CheckFoundNothingWrong)
        return written;
    Report(SummaryText(counts));
    return AnyError(counts) ? CheckFoundErrors : CheckFoundNothingWrong;
}
