#pragma once

#include "core/Exceptions.h"
#include "core/Texts.h"

#include <filesystem>
#include <string>

// A data file that could not be read or a result file that could not be saved. The message is
// ready to show, in the interface's language (core/Texts.h), naming the file and the reason.
class EFileError : public Exception {
public:
    enum class Operation { Read, Save };

    EFileError(Operation operation, std::string fileName, std::string reason, int errorNumber = 0);

    Operation Op() const noexcept { return operation_; }
    const std::string& FileName() const noexcept { return fileName_; }
    const std::string& Reason() const noexcept { return reason_; }
    // The errno value of the failing call; 0 for a refusal of our own.
    int ErrorNumber() const noexcept { return errorNumber_; }

    // From the error number that the failing call left in errno.
    static EFileError FromErrno(Operation operation, const std::filesystem::path& path,
                                int errorNumber);

private:
    Operation operation_;
    std::string fileName_;
    std::string reason_;
    int errorNumber_;
};

// The reason given for a device, a pipe or a socket: none of them is a file with an end that
// can be read to.
// Shown through Tr("FileError", …), as every reason is.
inline constexpr const char* kNotRegularFileReason = TR_NOOP("FileError", "det er ikke en almindelig fil");

// A short reason for an errno value; the system's own text for the rare ones.
std::string FileErrorReason(int errorNumber, EFileError::Operation operation);

// The path as UTF-8 text for messages.
std::string DisplayName(const std::filesystem::path& path);
