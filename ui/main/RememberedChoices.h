#pragma once

#include <QString>

#include <memory>

class SettingsStore;

// What Morvik keeps between its runs, under stable ASCII keys that never follow a caption: the
// interface's language, the report line's style, the interval level, the measures, "Genberegn straks", the plot's measure and scale, the folder of
// each file dialog and the placement of every window that the user moved or resized. Nothing is
// kept before the user changes something, so the very first start is exactly the designed one.
// Choices kept by an earlier version under captions are carried over.
namespace RememberedChoices {

// The program's settings, in the platform's standard place for Morvik.
std::shared_ptr<SettingsStore> Open();
// Where they are kept, as --help names it.
QString FileName();

// Restores the choices into the window set just created and keeps every later change.
void Apply(const std::shared_ptr<SettingsStore>& store);

}  // namespace RememberedChoices
