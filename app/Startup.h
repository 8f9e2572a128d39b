#pragma once

#include "io/FileSystem.h"

class TApplication;

// Before anything else: standard streams that were closed are opened on the null device, a
// file too large for the process's limit is a failed write rather than a signal, and the
// floating-point settings and the user's decimal separator are in force before any window.
void PrepareProcess();
// Which standard streams were closed when PrepareProcess ran.
const FileSystem::MissingStandardStreams& StreamsMissingAtStart();
// Keeps the separator current and resets the floating-point state after every report.
void ConnectApplication(TApplication& application);
