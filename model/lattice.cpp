// The lattice, the random source, the start-up fill, the energy change of one flip, and the
// lattice's energy and magnetisation.
#include <cstdlib>

#include "ising.h"
#include "random_state.h"

// Seeding sets one generator word that the fill and then the sweeps advance, so the seed, the side
// and the order of calls fix the whole trajectory. Energy and magnetisation are summed afresh from
// the spins at each call; with no running totals kept, a sweep can flip spins directly.
static_assert(RANDOM_MAX == 0x7FFF, "outputs are the 15 bits 16..30 of the generator state");

int latticeSize = SPIN_ARRAY_SIZE;
int spins[SPIN_ARRAY_SIZE][SPIN_ARRAY_SIZE];
std::uint32_t randomState;

void seedRandom(std::uint32_t seed) { randomState = seed; }

int nextRandom()
{
    randomState = randomState * RANDOM_MULTIPLIER + RANDOM_INCREMENT;
    return randomOutput(randomState);
}

void randomizeSpins()
{
    const int n = latticeSize;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            // Outputs 0 to 16383 give -1 (16383 / 32767.0 is just under 0.5) and 16384 to 32767
            // give +1, an even split.
            const double r = nextRandom() / 32767.0;
            spins[i][j] = r <= 0.5 ? -1 : 1;
        }
    }
}

int deltaEnergy(int i, int j)
{
    const int n = latticeSize;
    const int previousI = i == 0 ? spins[n - 1][j] : spins[i - 1][j];
    const int nextI = i == n - 1 ? spins[0][j] : spins[i + 1][j];
    const int nextJ = j == n - 1 ? spins[i][0] : spins[i][j + 1];
    const int previousJ = j == 0 ? spins[i][n - 1] : spins[i][j - 1];
    // A flip turns each bond's -s * s' into +s * s', hence the factor 2: a +1 among four +1
    // neighbours gives 2 * 4 = 8.
    return (2 * spins[i][j]) * (previousI + nextI + nextJ + previousJ);
}

int latticeEnergy()
{
    const int n = latticeSize;
    int energy = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) // each pair once: the neighbour below in i and the one beyond in j
            energy -= spins[i][j] * (spins[i == n - 1 ? 0 : i + 1][j] + spins[i][j == n - 1 ? 0 : j + 1]);
    return energy;
}

int spinSum()
{
    const int n = latticeSize;
    int sum = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            sum += spins[i][j];
    return sum;
}

double energyPerSpin() { return static_cast<double>(latticeEnergy()) / (latticeSize * latticeSize); }

// The sign is dropped after summing, so all -1 and all +1 both give 1.
double magnetisationPerSpin() { return std::abs(spinSum()) / static_cast<double>(latticeSize * latticeSize); }
