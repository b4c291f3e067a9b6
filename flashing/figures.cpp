// Prints the flashing rule's figures for a program's first animation, worked out with the model:
//   flashing_figures TEMPERATURE SPACING_MS SWEEPS
// From STARTS random starts (the fills for the seeds GUIDE_SEED, GUIDE_SEED + 1, …) it plays SWEEPS
// sweeps and takes, at each redraw, the share of the lattice's cells that changed colour, averaged
// over the starts; the rule judges those shares. Then the same for two quick presses: a second
// animation started half a spacing after the first, whose sweeps fall between the first one's, so
// that a redraw follows every half spacing. One figure a line, "name value", for the build: whole
// numbers, and the rates and lengths to the one decimal the texts give them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "flashing.h"
#include "guide_seed.h"
#include "ising.h"

namespace {

constexpr int STARTS = 10;        // random starts looked at
constexpr int MAX_SWEEPS = 10000; // sweeps one animation may have here

double shares[2 * MAX_SWEEPS];
double sortedShares[2 * MAX_SWEEPS];
int before[SPIN_ARRAY_SIZE][SPIN_ARRAY_SIZE];

// Plays `sweeps` sweeps from each of the STARTS random starts and sets shares[k] to the part of the
// cells that redraw k changes, averaged over the starts.
void playFromRandomStarts(int temperature, int sweeps)
{
    const int n = latticeSize;
    std::fill(shares, shares + sweeps, 0.0);
    for (int start = 0; start < STARTS; ++start) {
        seedRandom(GUIDE_SEED + static_cast<unsigned>(start));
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
}

// The median of the first `count` shares.
double median(int count)
{
    std::copy(shares, shares + count, sortedShares);
    std::sort(sortedShares, sortedShares + count);
    return sortedShares[count / 2];
}

int percent(double share) { return static_cast<int>(std::lround(100.0 * share)); }

// The redraw (counted from 1) from which on every share, in whole percent, is at most one more than
// the typical share's: where the animation has settled after the first sweeps' larger changes.
int settledRedraw(int count, int typicalPercent)
{
    int settled = count;
    while (settled > 1 && percent(shares[settled - 2]) <= typicalPercent + 1)
        --settled;
    return settled;
}

// Prints "name numerator / denominator" to one decimal.
void printTenths(const char* name, int numerator, int denominator)
{
    char text[TENTHS_TEXT_SIZE];
    writeTenths(numerator, denominator, text);
    std::printf("%s %s\n", name, text);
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
    playFromRandomStarts(temperature, sweeps);
    const FlashJudgement judgement = judgeFlashing(shares, sweeps, spacingMs);
    const double typical = median(sweeps); // sorts them into sortedShares

    std::printf("counted_changes %d\n", judgement.countedChanges);
    std::printf("most_counted_in_a_second %d\n", judgement.mostCountedInASecond);
    std::printf("beyond %s\n", judgement.beyond ? "yes" : "no");
    std::printf("first_share_percent %d\n", percent(shares[0]));
    std::printf("typical_share_percent %d\n", percent(typical));
    std::printf("largest_share_percent %d\n", percent(sortedShares[sweeps - 1]));
    // The redraws after the first, in whole percent: the next three, the tenth, and from where on
    // (and below how much) they stay near the typical share.
    const int redraws[] = {2, 3, 4, 10};
    const char* names[] = {"second", "third", "fourth", "tenth"};
    for (int n = 0; n < 4; ++n)
        std::printf("%s_share_percent %d\n", names[n], percent(shares[std::min(redraws[n], sweeps) - 1]));
    const int settled = settledRedraw(sweeps, percent(typical));
    std::printf("settled_redraw %d\n", settled);
    std::printf("settled_share_percent %d\n",
                percent(*std::max_element(shares + settled - 1, shares + sweeps)));
    printTenths("redraws_a_second", 1000, spacingMs);
    printTenths("animation_seconds", sweeps * spacingMs, 1000);
    printTenths("flashes_in_a_second", judgement.mostCountedInASecond, 2); // a flash is two changes

    // Two quick presses: the two animations' sweeps alternate on the one lattice, one every half
    // spacing, each followed by its redraw.
    const int halfSpacingMs = std::max(1, spacingMs / 2);
    playFromRandomStarts(temperature, 2 * sweeps);
    const FlashJudgement two = judgeFlashing(shares, 2 * sweeps, halfSpacingMs);
    std::printf("two_presses_beyond %s\n", two.beyond ? "yes" : "no");
    printTenths("two_presses_redraws_a_second", 1000, halfSpacingMs);
    printTenths("two_presses_flashes_in_a_second", two.mostCountedInASecond, 2);
    return 0;
}
