// Loaded with LD_PRELOAD: every write into a regular file fails as on a full disk, so that a
// test can watch a save fail for real.
#include <cerrno>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" ssize_t write(int fd, const void* data, size_t size)
{
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        errno = ENOSPC;
        return -1;
    }
    using Write = ssize_t (*)(int, const void*, size_t);
    static const auto next = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
    return next(fd, data, size);
}
