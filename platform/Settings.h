#pragma once

#include <QString>

// A few choices that the user makes once and finds again at the next start, kept in the
// user's settings under the application's name. What the choices mean is the caller's.
namespace TSettings {
bool ReadBool(const QString& key, bool fallback);
void WriteBool(const QString& key, bool value);
}  // namespace TSettings
