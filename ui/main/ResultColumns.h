#pragma once

#include <array>
#include <string_view>

// The results table's header row, left to right. The main window and batch mode both build
// their tables from it.
inline constexpr std::array<std::string_view, 6> ResultColumnHeaders = {
    "Nummer", "n1", "n2", "t", "eta_squared", "f_squared"};
