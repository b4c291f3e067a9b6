// The lattices the programs go through from a given seed, worked out with the model library.
#include "lattice_history.h"

#include "ising.h"

// Replays a program's run in the model library: the fill from the seed, then each sweep, copying
// the used block as text every time. The model is global, so whatever lattice and generator state
// it held before is lost.
Lattice latticeRows()
{
    Lattice rows;
    for (int i = 0; i < latticeSize; ++i) {
        std::string row;
        for (int j = 0; j < latticeSize; ++j)
            row += spins[i][j] == 1 ? '+' : spins[i][j] == -1 ? '-' : '?';
        rows.push_back(row);
    }
    return rows;
}

std::vector<Lattice> latticeHistory(std::uint32_t seed, int temperature, int sweeps)
{
    latticeSize = SPIN_ARRAY_SIZE;
    seedRandom(seed);
    randomizeSpins();
    // Element 0 is the fill before any sweep, so the result is never empty and latticeAfter can
    // take back() even for 0 sweeps.
    std::vector<Lattice> history = {latticeRows()};
    for (int k = 0; k < sweeps; ++k) {
        metropolisSweep(temperature);
        history.push_back(latticeRows());
    }
    return history;
}

Lattice latticeAfter(std::uint32_t seed, int temperature, int sweeps)
{
    return latticeHistory(seed, temperature, sweeps).back();
}
