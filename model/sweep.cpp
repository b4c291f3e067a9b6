// The Metropolis sweep: latticeSize² single-spin-flip attempts at randomly drawn sites.
//
// The sweep gives, draw for draw, the same lattice and generator state as the reference sweep, the rule
// as it reads (three nextRandom() calls, outputs taken modulo N, deltaEnergy, exp(-d / T) >= r), but
// faster:
//  - the three draws of an attempt come from the state in one step each instead of a chain of three;
//  - an output modulo N is looked up in a table made once per side instead of divided;
//  - the acceptance test compares the r-draw with an integer threshold per energy change, found once
//    per temperature from the same exp(-d / T) >= k / 32767.0 comparison;
//  - neighbours come from wrap-around index tables, and the flip is a conditional store;
//  - spins other than ±1, which only tests set, are handled by a second loop, out of the common one.
#include <cmath>

#include "ising.h"
#include "random_state.h"

namespace {

// The generator advanced by two and by three steps at once: state * A^k + C * (A^(k-1) + … + 1).
constexpr std::uint32_t MULTIPLIER_2 = RANDOM_MULTIPLIER * RANDOM_MULTIPLIER;
constexpr std::uint32_t INCREMENT_2 = RANDOM_INCREMENT * RANDOM_MULTIPLIER + RANDOM_INCREMENT;
constexpr std::uint32_t MULTIPLIER_3 = MULTIPLIER_2 * RANDOM_MULTIPLIER;
constexpr std::uint32_t INCREMENT_3 = INCREMENT_2 * RANDOM_MULTIPLIER + RANDOM_INCREMENT;

// On a lattice of ±1 spins d = 2 s (sum of four neighbours) lies in -8 … 8.
constexpr int MAX_TABLED_ENERGY = 8;

static_assert(SPIN_ARRAY_SIZE <= 256, "site indices are tabled as bytes");

int tabledTemperature;                     // 0, never a temperature, until the first sweep
int thresholds[2 * MAX_TABLED_ENERGY + 1]; // index d + 8: largest r-draw that flips, -1 for none

int tabledSide;                               // 0, never a side, until the first sweep
unsigned char siteOfOutput[RANDOM_MAX + 1];   // output modulo the side
unsigned char previousIndex[SPIN_ARRAY_SIZE]; // i - 1 with wrap-around
unsigned char nextIndex[SPIN_ARRAY_SIZE];     // i + 1 with wrap-around

void prepareThresholds(int temperature)
{
    if (tabledTemperature == temperature)
        return;
    for (int d = -MAX_TABLED_ENERGY; d <= MAX_TABLED_ENERGY; ++d)
        thresholds[d + MAX_TABLED_ENERGY] = flipThreshold(d, temperature);
    tabledTemperature = temperature;
}

void prepareSide(int n)
{
    if (tabledSide == n)
        return;
    for (int output = 0; output <= RANDOM_MAX; ++output)
        siteOfOutput[output] = static_cast<unsigned char>(output % n);
    for (int i = 0; i < n; ++i) {
        previousIndex[i] = static_cast<unsigned char>(i == 0 ? n - 1 : i - 1);
        nextIndex[i] = static_cast<unsigned char>(i == n - 1 ? 0 : i + 1);
    }
    tabledSide = n;
}

// Makes attempts first … attempts - 1 of a sweep, advancing generatorState past each one
// it makes, and returns the number of the attempt it stopped at. With AnyEnergy false it stops at an
// attempt whose energy change is not tabled, leaving that attempt unmade; with AnyEnergy true it finds
// such a threshold from the exponential and makes every attempt.
template <bool AnyEnergy>
int makeAttempts(int first, int attempts, std::uint32_t& generatorState, int temperature)
{
    std::uint32_t state = generatorState;
    int attempt = first;
    for (; attempt < attempts; ++attempt) {
        const std::uint32_t drawI = state * RANDOM_MULTIPLIER + RANDOM_INCREMENT;
        const std::uint32_t drawJ = state * MULTIPLIER_2 + INCREMENT_2;
        const std::uint32_t drawR = state * MULTIPLIER_3 + INCREMENT_3;
        const int i = siteOfOutput[randomOutput(drawI)];
        const int j = siteOfOutput[randomOutput(drawJ)];
        const int k = randomOutput(drawR);

        int* const row = spins[i];
        const int spin = row[j];
        const int neighbours =
            spins[previousIndex[i]][j] + spins[nextIndex[i]][j] + row[nextIndex[j]] + row[previousIndex[j]];
        const int d = 2 * spin * neighbours;
        int threshold;
        if (d >= -MAX_TABLED_ENERGY && d <= MAX_TABLED_ENERGY)
            threshold = thresholds[d + MAX_TABLED_ENERGY];
        else if (AnyEnergy)
            threshold = flipThreshold(d, temperature);
        else
            break;
        row[j] = k <= threshold ? -spin : spin;
        state = drawR;
    }
    generatorState = state;
    return attempt;
}

} // namespace

int flipThreshold(int d, int temperature)
{
    const double p = std::exp(static_cast<double>(-d) / temperature);
    // k / 32767.0 grows with k, so the draws that flip are a prefix of 0 … RANDOM_MAX.
    int lowest = -1;              // every draw up to here flips
    int highest = RANDOM_MAX + 1; // every draw from here on stays
    while (highest - lowest > 1) {
        const int k = lowest + (highest - lowest) / 2;
        if (p >= k / 32767.0)
            lowest = k;
        else
            highest = k;
    }
    return lowest;
}

void metropolisSweep(int temperature)
{
    const int n = latticeSize;
    prepareThresholds(temperature);
    prepareSide(n);

    std::uint32_t state = randomState;
    const int attempts = n * n;
    // Spins of ±1 only ever give tabled energy changes. The loop with the slow path for any other
    // takes over only at an attempt that meets one; kept out of the common loop, that path costs it
    // nothing (a call inside it slows WebAssembly engines' code for the whole loop).
    const int made = makeAttempts<false>(0, attempts, state, temperature);
    makeAttempts<true>(made, attempts, state, temperature);
    randomState = state;
}
