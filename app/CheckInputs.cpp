/*
 * Turns the names given to --check into the list of files to read. "-" and any name that is not a
 * folder pass through as they are. Each folder is walked at any depth by ManuscriptsIn, which
 * keeps the regular files IsManuscript accepts and prunes whatever IsHidden flags. A folder that
 * yields nothing is also recorded in emptyFolders.
 */
#include "app/CheckInputs.h"

#include "platform/FileNames.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

bool IsManuscript(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    // Folds only ASCII capitals, independent of locale, so "Paper.PDF" matches ".pdf".
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; });
    return extension == ".pdf" || extension == ".html" || extension == ".htm" || extension == ".txt";
}

bool IsHidden(const std::filesystem::path& path)
{
    const std::string name = path.filename().string();
    return !name.empty() && name.front() == '.';
}

std::vector<std::string> ManuscriptsIn(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::vector<std::string> found;
    std::error_code error;
    // Errors end the walk instead of throwing: a folder that cannot be opened gives an empty list,
    // and so lands in emptyFolders.
    fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        if (IsHidden(entry->path())) {
            // Prunes a hidden folder's whole subtree, not just the folder itself.
            entry.disable_recursion_pending();
            continue;
        }
        std::error_code kind;
        if (entry->is_regular_file(kind) && IsManuscript(entry->path()))
            found.push_back(entry->path().native());
    }
    // Byte order of the paths: the same on every machine and in every locale.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

CheckInputs FindCheckInputs(const QStringList& arguments)
{
    CheckInputs inputs;
    for (const QString& argument : arguments) {
        std::error_code error;
        if (argument == QLatin1String("-") || !std::filesystem::is_directory(FileNamePath(argument), error)) {
            inputs.files << argument;
            continue;
        }
        const std::vector<std::string> found = ManuscriptsIn(FileNamePath(argument));
        if (found.empty())
            inputs.emptyFolders << argument;
        for (const std::string& path : found)
            inputs.files << FileNameFromBytes(path);
    }
    return inputs;
}
