// The reference sweep: the Metropolis rule written out as it reads, one step after another, to check
// and time the model's sweep against: three nextRandom() calls per attempt, the site taken modulo the
// side read from latticeSize, deltaEnergy and an exp at every attempt.
#pragma once

#include <cmath>

#include "ising.h"

inline void referenceSweep(int temperature)
{
    for (int attempt = 0; attempt < latticeSize * latticeSize; ++attempt) {
        const int i = nextRandom() % latticeSize;
        const int j = nextRandom() % latticeSize;
        const double r = nextRandom() / 32767.0;
        const int d = deltaEnergy(i, j);
        const double p = std::exp(static_cast<double>(-d) / temperature);
        if (p >= r)
            spins[i][j] = -spins[i][j];
    }
}
