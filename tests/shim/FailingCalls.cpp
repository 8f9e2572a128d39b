// Preloaded into a test process, this makes one system call fail for real with EIO, for files
// under one folder only, so that the code under test meets the failure where the disk would
// give it. MORVIK_FAIL_CALL names the call (write, fsync, close or rename) and
// MORVIK_FAIL_UNDER the folder; with either unset every call goes through unchanged.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

template <class F>
F Next(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool UnderFolder(const char* path)
{
    const char* folder = std::getenv("MORVIK_FAIL_UNDER");
    return folder && *folder && path && std::strncmp(path, folder, std::strlen(folder)) == 0;
}

bool Failing(const char* call)
{
    const char* name = std::getenv("MORVIK_FAIL_CALL");
    return name && std::strcmp(name, call) == 0;
}

bool Failing(const char* call, int descriptor)
{
    if (!Failing(call))
        return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    char path[4096];
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return false;
    path[length] = '\0';
    return UnderFolder(path);
}

}

extern "C" {

ssize_t write(int descriptor, const void* data, size_t size)
{
    static const auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
    if (Failing("write", descriptor)) {
        errno = EIO;
        return -1;
    }
    return real(descriptor, data, size);
}

int fsync(int descriptor)
{
    static const auto real = Next<int (*)(int)>("fsync");
    if (Failing("fsync", descriptor)) {
        errno = EIO;
        return -1;
    }
    return real(descriptor);
}

// As on Linux, the descriptor is gone even though the call reports the error.
int close(int descriptor)
{
    static const auto real = Next<int (*)(int)>("close");
    const bool failing = Failing("close", descriptor);
    const int result = real(descriptor);
    if (failing) {
        errno = EIO;
        return -1;
    }
    return result;
}

int rename(const char* from, const char* to)
{
    static const auto real = Next<int (*)(const char*, const char*)>("rename");
    if (Failing("rename") && (UnderFolder(from) || UnderFolder(to))) {
        errno = EIO;
        return -1;
    }
    return real(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    static const auto real = Next<int (*)(int, const char*, int, const char*)>("renameat");
    if (Failing("rename") && (UnderFolder(from) || UnderFolder(to))) {
        errno = EIO;
        return -1;
    }
    return real(fromFolder, from, toFolder, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags)
{
    static const auto real =
        Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    if (Failing("rename") && (UnderFolder(from) || UnderFolder(to))) {
        errno = EIO;
        return -1;
    }
    return real(fromFolder, from, toFolder, to, flags);
}

}
