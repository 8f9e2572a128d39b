#pragma once

#include <QIcon>

// Morvik's icon, drawn from its SVG in the sizes a desktop asks for.
QIcon ProgramIcon();

// Makes it the icon of every window of the program.
void SetProgramIcon();
