// Prints the flashing rule's figures for a program's first animation, worked out with the model:
//   flashing_figures TEMPERATURE SPACING_MS SWEEPS
// From STARTS random starts (the fills for the seeds TEST_SEED, TEST_SEED + 1, …) it plays SWEEPS
// sweeps and takes, at each redraw, the share of the lattice's cells that changed colour, averaged
// over the starts; the rule judges those shares. One figure a line, "name value", for the build.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "flashing.h"
#include "ising.h"
#include "test_seed.h"

namespace {

constexpr int STARTS = 10;        // random starts looked at
constexpr int MAX_SWEEPS = 10000; // sweeps one animation may have here

double shares[MAX_SWEEPS];
double sortedShares[MAX_SWEEPS];
int before[SPIN_ARRAY_SIZE][SPIN_ARRAY_SIZE];

int percent(double share) { return static_cast<int>(std::lround(100.0 * share)); }

// Prints a figure to one decimal, as the texts write it: 12.5, 20.
void printDecimal(const char* name, double value)
{
    const long tenths = std::lround(10.0 * value);
    if (tenths % 10 == 0)
        std::printf("%s %ld\n", name, tenths / 10);
    else
        std::printf("%s %ld.%ld\n", name, tenths / 10, tenths % 10);
}

} // namespace

int main(int argc, char** argv)
{
    const int temperature = argc == 4 ? std::atoi(argv[1]) : 0;
    const int spacingMs = argc == 4 ? std::atoi(argv[2]) : 0;
    const int sweeps = argc == 4 ? std::atoi(argv[3]) : 0;
    if (temperature < 1 || spacingMs < 1 || sweeps < 1 || sweeps > MAX_SWEEPS) {
        std::fprintf(stderr, "usage: %s TEMPERATURE SPACING_MS SWEEPS (all positive, SWEEPS at most %d)\n",
                     argc > 0 ? argv[0] : "flashing_figures", MAX_SWEEPS);
        return 2;
    }
    const int n = latticeSize;
    for (int start = 0; start < STARTS; ++start) {
        seedRandom(TEST_SEED + static_cast<unsigned>(start));
        randomizeSpins();
        for (int k = 0; k < sweeps; ++k) {
            std::copy(&spins[0][0], &spins[0][0] + SPIN_ARRAY_SIZE * SPIN_ARRAY_SIZE, &before[0][0]);
            metropolisSweep(temperature);
            int changed = 0;
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j)
                    changed += spins[i][j] != before[i][j];
            shares[k] += static_cast<double>(changed) / (n * n) / STARTS;
        }
    }
    const FlashJudgement judgement = judgeFlashing(shares, sweeps, spacingMs);
    std::copy(shares, shares + sweeps, sortedShares);
    std::sort(sortedShares, sortedShares + sweeps);

    printDecimal("redraws_a_second", 1000.0 / spacingMs);
    std::printf("most_redraws_in_a_second %d\n", judgement.mostRedrawsInASecond);
    std::printf("counted_changes %d\n", judgement.countedChanges);
    std::printf("most_counted_in_a_second %d\n", judgement.mostCountedInASecond);
    printDecimal("flashes_in_a_second", judgement.mostCountedInASecond / 2.0);
    std::printf("beyond %s\n", judgement.beyond ? "yes" : "no");
    std::printf("first_share_percent %d\n", percent(shares[0]));
    std::printf("typical_share_percent %d\n", percent(sortedShares[sweeps / 2]));
    std::printf("largest_share_percent %d\n", percent(sortedShares[sweeps - 1]));
    std::printf("shares_percent");
    for (int k = 0; k < sweeps; ++k)
        std::printf(" %d", percent(shares[k]));
    std::printf("\n");
    return 0;
}
