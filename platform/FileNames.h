#pragma once

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

// File names are bytes. On the way into a QString each byte that is not part of well-formed
// UTF-8 becomes the lone surrogate U+DC80 to U+DCFF, so that the name comes back out byte for
// byte; only a message shows the replacement character in its place.
QString FileNameFromBytes(std::string_view bytes);
std::string FileNameBytes(const QString& name);
std::filesystem::path FileNamePath(const QString& name);
// The name for a message: every byte that is not UTF-8 shown as U+FFFD.
QString DisplayFileName(const QString& name);

// A name chosen in a file dialog, whose listing shows a byte that is not UTF-8 as U+FFFD:
// when no file has that name, the one file of the same folder whose name reads so instead.
QString ResolveListedName(const QString& name);
