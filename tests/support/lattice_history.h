// The lattices the programs go through from a given seed: their start-up fill, then sweep after sweep.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A lattice as rows of '+' and '-' (and '?' for anything else): row i, character j is spin [i][j].
using Lattice = std::vector<std::string>;

// The used block of the model's lattice as it is now.
Lattice latticeRows();

// Element k: the lattice after k sweeps at `temperature` from the programs' fill for `seed`
// (k = 0 … sweeps), worked out with the model library. Leaves the model after the last sweep, so
// nextRandom() then gives the output that follows them.
std::vector<Lattice> latticeHistory(std::uint32_t seed, int temperature, int sweeps);

// The last element of latticeHistory, with the same effect on the model.
Lattice latticeAfter(std::uint32_t seed, int temperature, int sweeps);
