#include "io/FileError.h"

#include "core/Texts.h"
#include "io/TextEncoding.h"

#include <cerrno>
#include <cstring>

namespace {

std::string MessageFor(EFileError::Operation operation, const std::string& fileName,
                       const std::string& reason)
{
    return Fill(operation == EFileError::Operation::Read ? Tr("FileError", "Filen \"%1\" kunne ikke læses: %2.")
                                                         : Tr("FileError", "Filen \"%1\" kunne ikke gemmes: %2."),
                {fileName, reason});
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
        return operation == EFileError::Operation::Read ? Tr("FileError", "filen findes ikke")
                                                        : Tr("FileError", "mappen findes ikke");
    case EACCES:
    case EPERM:
        return Tr("FileError", "adgang nægtet");
    case EISDIR:
        return Tr("FileError", "det er en mappe");
    case ENXIO:
        // What opening a socket, a device without its driver, or for writing a FIFO that
        // nobody reads, gives.
        return operation == EFileError::Operation::Read ? Tr("FileError", kNotRegularFileReason)
                                                        : Tr("FileError", "ingen læser fra den, eller den kan ikke skrives til");
    case ENOTDIR:
        return Tr("FileError", "en del af stien er ikke en mappe");
    case ENOSPC:
        return Tr("FileError", "der er ikke plads på disken");
#ifdef EDQUOT
    case EDQUOT:
        return Tr("FileError", "diskkvoten er brugt op");
#endif
    case EROFS:
        return Tr("FileError", "drevet er skrivebeskyttet");
    case EIO:
        return Tr("FileError", "der opstod en fejl på drevet");
    case ENAMETOOLONG:
        return Tr("FileError", "filnavnet er for langt");
    case EINVAL:
        return Tr("FileError", "filnavnet er ugyldigt");
    case EFBIG:
        // Also what a limit on the size of a process's files (ulimit -f) gives.
        return Tr("FileError", "filen er for stor");
    case ELOOP:
        return Tr("FileError", "linkene i stien peger i ring");
    case ECANCELED:
        return Tr("FileError", "det blev afbrudt");
    case EMFILE:
    case ENFILE:
        return Tr("FileError", "der er for mange åbne filer");
    case EPIPE:
        return Tr("FileError", "modtageren har lukket forbindelsen");
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        return Tr("FileError", "filen er i brug");
    case 0:
        return Tr("FileError", "ukendt fejl");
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
