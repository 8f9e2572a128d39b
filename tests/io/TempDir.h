/*
 * Gives each test a fresh folder under the system temp folder, named by process id and a
 * per-process serial, and removes it with its contents on destruction. Write and ReadBytes move
 * files as raw bytes, with no line-ending translation, so tests can compare exact bytes.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <process.h>
// _getpid on Windows and getpid elsewhere, used only in the folder name.
#define MORVIK_GETPID _getpid
#else
#include <unistd.h>
#define MORVIK_GETPID getpid
#endif

// A fresh folder for one test's files, removed with everything in it afterwards.
class TempDir {
public:
    TempDir()
    {
        // The serial tells apart the TempDirs of one process; the process id tells apart
        // concurrent test processes.
        static int serial = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("morvik_io_" + std::to_string(MORVIK_GETPID()) + "_" + std::to_string(++serial));
        // Clears a folder left under the same name by an earlier run before creating it afresh.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir()
    {
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    std::filesystem::path Write(const std::string& name, std::string_view bytes) const
    {
        const auto file = path_ / name;
        // Binary mode writes "\r\n" and other bytes as given; the temporary stream closes the file
        // at the end of the line.
        std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return file;
    }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& file)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
