#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// The rows of the shared reference of the measures (tests/core/data/measures-exact.tsv,
// computed with R) at one level, and the table's header of each of its columns at 95 %.
struct MeasuresReferenceRow {
    std::string n1, n2, t;
    std::map<std::string, double> values;  // by the reference's column names
};

inline std::vector<MeasuresReferenceRow> MeasuresReferenceAt(const char* path, const std::string& level)
{
    std::ifstream in(path);
    std::vector<MeasuresReferenceRow> rows;
    std::vector<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::vector<std::string> cells;
        for (std::string cell; std::getline(fields, cell, '\t');)
            cells.push_back(cell);
        if (names.empty()) {
            names = cells;
            continue;
        }
        if (cells.size() != names.size() || cells[3] != level)
            continue;
        MeasuresReferenceRow row{cells[0], cells[1], cells[2], {}};
        for (std::size_t i = 4; i < cells.size(); ++i)
            row.values[names[i]] = std::stod(cells[i]);
        rows.push_back(row);
    }
    return rows;
}

// The reference's name of each column that every measure at 95 % adds to the table.
inline const std::map<std::string, std::string>& MeasuresReferenceNames()
{
    static const std::map<std::string, std::string> names = {
        {"p", "p"},
        {"d", "d"},
        {"d 95% nedre", "d_low"},
        {"d 95% øvre", "d_high"},
        {"g", "g"},
        {"g 95% nedre", "g_low"},
        {"g 95% øvre", "g_high"},
        {"r", "r"},
        {"r 95% nedre", "r_low"},
        {"r 95% øvre", "r_high"},
        {"omega_squared", "omega2"},
        {"epsilon_squared", "epsilon2"}};
    return names;
}

// The same columns under the names the formats for scripts give them.
inline const std::map<std::string, std::string>& MeasuresReferenceScriptNames()
{
    static const std::map<std::string, std::string> names = {
        {"p", "p"},
        {"d", "d"},
        {"d_lower", "d_low"},
        {"d_upper", "d_high"},
        {"g", "g"},
        {"g_lower", "g_low"},
        {"g_upper", "g_high"},
        {"r", "r"},
        {"r_lower", "r_low"},
        {"r_upper", "r_high"},
        {"omega_squared", "omega2"},
        {"epsilon_squared", "epsilon2"}};
    return names;
}

// How far a shown cell may lie from the exact value: half a unit of its last digit, p to its
// three significant digits.
inline double MeasuresReferenceAllowance(const std::string& name, double expected)
{
    return name == "p" ? 0.005 * (expected < 0 ? -expected : expected) + 1e-300 : 0.0005 + 1e-9;
}
