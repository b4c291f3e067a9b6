// Reads the programs' table the build writes beside the programs (programs.tsv): a header naming the
// columns, then one row per program, tab-separated, for the tools and benchmarks run at their values.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct ProgramRow {
    std::string name;
    int temperature;     // energy units
    int sweepSpacingMs;  // between animation sweeps
    int animationSweeps; // one left press plays them
    int latticeSize;     // spins along each side
    std::string phase;   // "disordered" far above Tc, "clustering" just above it, "ordering" below
    bool webOnly;        // a page of the web only, which the native build does not make
};

constexpr const char* PROGRAM_TABLE_HEADER = "ISING_PROGRAM\tISING_TEMPERATURE\tISING_SWEEP_SPACING_MS"
                                             "\tISING_ANIMATION_SWEEPS\tISING_LATTICE_SIZE\tISING_PHASE"
                                             "\tISING_WEB_ONLY";

// The table's rows, in its order; none when the file cannot be read, does not begin with the header
// the build writes, or holds a row that is not a name, four whole numbers, a phase and TRUE or FALSE.
inline std::vector<ProgramRow> readProgramTable(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line) || line != PROGRAM_TABLE_HEADER)
        return {};
    std::vector<ProgramRow> rows;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        ProgramRow row;
        std::string webOnly, rest;
        if (!std::getline(fields, row.name, '\t') ||
            !(fields >> row.temperature >> row.sweepSpacingMs >> row.animationSweeps >> row.latticeSize >>
              row.phase >> webOnly) ||
            (webOnly != "TRUE" && webOnly != "FALSE") || fields >> rest)
            return {};
        row.webOnly = webOnly == "TRUE";
        rows.push_back(row);
    }
    return rows;
}
