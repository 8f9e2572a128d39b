#include "io/FileError.h"

#include "io/TextEncoding.h"

#include <cerrno>
#include <cstring>

namespace {

std::string MessageFor(EFileError::Operation operation, const std::string& fileName,
                       const std::string& reason)
{
    const char* verb = operation == EFileError::Operation::Read ? "læses" : "gemmes";
    return "Filen \"" + fileName + "\" kunne ikke " + verb + ": " + reason + ".";
}

}

EFileError::EFileError(Operation operation, std::string fileName, std::string reason, int errorNumber)
    : Exception(MessageFor(operation, fileName, reason)),
      operation_(operation),
      fileName_(std::move(fileName)),
      reason_(std::move(reason)),
      errorNumber_(errorNumber)
{
}

EFileError EFileError::FromErrno(Operation operation, const std::filesystem::path& path,
                                 int errorNumber)
{
    return EFileError(operation, DisplayName(path), FileErrorReason(errorNumber, operation), errorNumber);
}

std::string FileErrorReason(int errorNumber, EFileError::Operation operation)
{
    switch (errorNumber) {
    case ENOENT:
        // Opening for writing creates the file, so only a missing folder can be meant.
        return operation == EFileError::Operation::Read ? "filen findes ikke"
                                                        : "mappen findes ikke";
    case EACCES:
    case EPERM:
        return "adgang nægtet";
    case EISDIR:
        return "det er en mappe";
    case ENXIO:
        // What opening a socket, a device without its driver, or for writing a FIFO that
        // nobody reads, gives.
        return operation == EFileError::Operation::Read ? kNotRegularFileReason
                                                        : "ingen læser fra den, eller den kan ikke skrives til";
    case ENOTDIR:
        return "en del af stien er ikke en mappe";
    case ENOSPC:
        return "der er ikke plads på disken";
#ifdef EDQUOT
    case EDQUOT:
        return "diskkvoten er brugt op";
#endif
    case EROFS:
        return "drevet er skrivebeskyttet";
    case EIO:
        return "der opstod en fejl på drevet";
    case ENAMETOOLONG:
        return "filnavnet er for langt";
    case EINVAL:
        return "filnavnet er ugyldigt";
    case EFBIG:
        // Also what a limit on the size of a process's files (ulimit -f) gives.
        return "filen er for stor";
    case ELOOP:
        return "linkene i stien peger i ring";
    case ECANCELED:
        return "det blev afbrudt";
    case EMFILE:
    case ENFILE:
        return "der er for mange åbne filer";
    case EPIPE:
        return "modtageren har lukket forbindelsen";
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        return "filen er i brug";
    case 0:
        return "ukendt fejl";
    default:
        return std::strerror(errorNumber);
    }
}

std::string DisplayName(const std::filesystem::path& path)
{
    // A name is bytes; a byte that is not part of UTF-8 is shown as U+FFFD, the name itself
    // is never changed. Windows' names are UTF-16, shown in their UTF-8 form.
#ifdef _WIN32
    const std::u8string wide = path.u8string();
    const std::string bytes(wide.begin(), wide.end());
#else
    const std::string bytes = path.string();
#endif
    std::string shown;
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t length = 1;
        const auto first = static_cast<unsigned char>(bytes[i]);
        if (first >= 0x80)
            length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : 2;
        if (first < 0x80 || (i + length <= bytes.size() && IsUtf8(std::string_view(bytes).substr(i, length)))) {
            shown.append(bytes, i, length);
            i += length;
        } else {
            shown += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return shown;
}
