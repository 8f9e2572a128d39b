#pragma once

class TApplication;

// Floating-point settings and the user's decimal separator, in force before any window.
void PrepareProcess();
// Keeps the separator current and resets the floating-point state after every report.
void ConnectApplication(TApplication& application);
