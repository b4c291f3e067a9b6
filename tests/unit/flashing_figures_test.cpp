// The flashing rule's figures in the table the build writes (flashing.tsv), against each program's
// own values in the programs' table (programs.tsv): the redraws a second from its sweep spacing, and
// the share of the cells its redraws change, played here with the reference sweep at its temperature
// from random starts of other seeds than the rule's, judged at its spacing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "flashing.h"
#include "ising.h"
#include "program_table.h"
#include "reference_sweep.h"
#include "test_seed.h"

namespace {

struct FlashingRow {
    std::string verdict; // "beyond" or "within"
    double typicalSharePercent;
    double redrawsASecond;
    double flashesInASecond;
};

// A line's tab-separated fields.
std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        out.push_back(field);
    return out;
}

// flashing.tsv's rows by program, from the columns its header names; none when a column is missing.
std::map<std::string, FlashingRow> readFlashingTable(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line))
        return {};
    const std::vector<std::string> header = fields(line);
    std::map<std::string, std::size_t> column;
    for (const char* name :
         {"ISING_PROGRAM", "VERDICT", "TYPICAL_SHARE_PERCENT", "REDRAWS_A_SECOND", "FLASHES_IN_A_SECOND"}) {
        const auto at = std::find(header.begin(), header.end(), name);
        if (at == header.end())
            return {};
        column[name] = static_cast<std::size_t>(at - header.begin());
    }
    std::map<std::string, FlashingRow> rows;
    while (std::getline(in, line)) {
        const std::vector<std::string> row = fields(line);
        if (row.size() != header.size())
            return {};
        rows[row[column["ISING_PROGRAM"]]] = {
            row[column["VERDICT"]], std::stod(row[column["TYPICAL_SHARE_PERCENT"]]),
            std::stod(row[column["REDRAWS_A_SECOND"]]), std::stod(row[column["FLASHES_IN_A_SECOND"]])};
    }
    return rows;
}

constexpr int STARTS = 8;       // random starts played here
constexpr int SEED_STEP = 7919; // the starts' seeds: TEST_SEED + 1000 + k * SEED_STEP, none of the rule's

// The share of the cells that each of `sweeps` redraws changes at `temperature`, averaged over the starts.
std::vector<double> playedShares(int side, int temperature, int sweeps)
{
    static int before[SPIN_ARRAY_SIZE][SPIN_ARRAY_SIZE];
    std::vector<double> shares(sweeps, 0.0);
    latticeSize = side;
    for (int start = 0; start < STARTS; ++start) {
        seedRandom(TEST_SEED + 1000u + static_cast<std::uint32_t>(start * SEED_STEP));
        randomizeSpins();
        for (int k = 0; k < sweeps; ++k) {
            std::copy(&spins[0][0], &spins[0][0] + SPIN_ARRAY_SIZE * SPIN_ARRAY_SIZE, &before[0][0]);
            referenceSweep(temperature);
            int changed = 0;
            for (int i = 0; i < side; ++i)
                for (int j = 0; j < side; ++j)
                    changed += spins[i][j] != before[i][j];
            shares[k] += static_cast<double>(changed) / (side * side) / STARTS;
        }
    }
    latticeSize = SPIN_ARRAY_SIZE;
    return shares;
}

// The table named by the environment variable `name`, where the test sets it (the web build's), else
// `built`, this build's.
std::string tablePath(const char* name, const char* built)
{
    const char* set = std::getenv(name);
    return set && *set ? set : built;
}

TEST(FlashingFigures, EachProgramsRowComesFromItsOwnValues)
{
    const std::string programTable = tablePath("ISING_PROGRAM_TABLE", ISING_PROGRAM_TABLE);
    const std::string flashingTable = tablePath("ISING_FLASHING_TABLE", ISING_FLASHING_TABLE);
    const std::vector<ProgramRow> programs = readProgramTable(programTable);
    ASSERT_FALSE(programs.empty()) << "no programs in " << programTable;
    const std::map<std::string, FlashingRow> table = readFlashingTable(flashingTable);
    ASSERT_EQ(table.size(), programs.size()) << "rows of " << flashingTable;
    for (const ProgramRow& program : programs) {
        SCOPED_TRACE(program.name + ": T = " + std::to_string(program.temperature) + ", " +
                     std::to_string(program.sweepSpacingMs) + " ms between " +
                     std::to_string(program.animationSweeps) + " sweeps");
        const auto found = table.find(program.name);
        ASSERT_NE(found, table.end()) << "no row in " << flashingTable;
        const FlashingRow& got = found->second;

        EXPECT_NEAR(got.redrawsASecond, 1000.0 / program.sweepSpacingMs, 0.05) << "redraws a second";

        std::vector<double> shares =
            playedShares(program.latticeSize, program.temperature, program.animationSweeps);
        const FlashJudgement judged =
            judgeFlashing(shares.data(), program.animationSweeps, program.sweepSpacingMs);
        EXPECT_EQ(got.verdict, judged.beyond ? "beyond" : "within") << "the verdict";
        EXPECT_NEAR(got.flashesInASecond, judged.mostCountedInASecond / 2.0, 0.05) << "flashes in one second";
        std::sort(shares.begin(), shares.end());
        // Other starts than the rule's: the median share agrees to within a point.
        EXPECT_NEAR(got.typicalSharePercent, 100.0 * shares[shares.size() / 2], 1.0)
            << "the typical share of the cells a redraw changes, in %";
    }
}

} // namespace
