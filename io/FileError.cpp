#include "io/FileError.h"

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

EFileError::EFileError(Operation operation, std::string fileName, std::string reason)
    : Exception(MessageFor(operation, fileName, reason)),
      operation_(operation),
      fileName_(std::move(fileName)),
      reason_(std::move(reason))
{
}

EFileError EFileError::FromErrno(Operation operation, const std::filesystem::path& path,
                                 int errorNumber)
{
    return EFileError(operation, DisplayName(path), FileErrorReason(errorNumber, operation));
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
        // What opening a socket, or a device without its driver, gives.
        return kNotRegularFileReason;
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
        return "filen er for stor";
    case EMFILE:
    case ENFILE:
        return "der er for mange åbne filer";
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
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}
