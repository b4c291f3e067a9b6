// The spin model: a periodic square lattice of ±1 spins, its random source and its Metropolis dynamics.
//
// Coupling 1 between nearest neighbours, no external field, Boltzmann constant 1. Everything here is
// process-wide static state; nothing is allocated. No graphics or windowing header belongs here.
#pragma once

#include <cstdint>

// Fixed side of the spin array in both directions: the side of the lattice the programs simulate,
// as the build sets it (ISING_LATTICE_SIZE, in model/CMakeLists.txt only).
#ifndef ISING_LATTICE_SIZE
#error "build with ISING_LATTICE_SIZE defined (the model's target sets it)"
#endif
constexpr int SPIN_ARRAY_SIZE = ISING_LATTICE_SIZE; // spins along each side
static_assert(SPIN_ARRAY_SIZE >= 1 && SPIN_ARRAY_SIZE <= 256,
              "a lattice of 1 to 256 spins a side (the sweep tables site indices as bytes)");

// Largest output of the random source; a random fraction is an output divided by 32767.0.
constexpr int RANDOM_MAX = 32767;

// Side N of the simulated lattice, 1 … SPIN_ARRAY_SIZE; SPIN_ARRAY_SIZE at start. The programs
// never change it; tests may set a smaller side before filling or sweeping.
extern int latticeSize;

// The lattice, row-major: element [i][j] lies at i * SPIN_ARRAY_SIZE + j. Only the block with both
// indices below latticeSize is used; after the fill each of its elements is +1 or -1.
extern int spins[SPIN_ARRAY_SIZE][SPIN_ARRAY_SIZE];

// Sets the random source's state. Called once, before the fill.
void seedRandom(std::uint32_t seed);

// Advances the random source and returns its next output, 0 … RANDOM_MAX.
int nextRandom();

// Fills the lattice row-major with one draw per site: -1 when the fraction is at most 0.5, else +1.
void randomizeSpins();

// Energy after flipping spin [i][j] minus the energy before, from the current state (periodic
// boundaries). Requires 0 <= i, j < latticeSize. On a filled lattice: -8, -4, 0, 4 or 8.
int deltaEnergy(int i, int j);

// The largest r-draw (0 … RANDOM_MAX) for which an attempt with energy change d flips at the given
// temperature, that is the largest k with exp(-d / temperature) >= k / 32767.0. Every draw flips
// when d <= 0.
int flipThreshold(int d, int temperature);

// The lattice's energy: -1 for each pair of equal neighbours and +1 for each unequal pair, each pair
// once (periodic boundaries), over the latticeSize × latticeSize block.
int latticeEnergy();

// The sum of the block's spins.
int spinSum();

// latticeEnergy() and |spinSum()| per spin: the energy per spin (-2 … 2) and |m| (0 … 1).
double energyPerSpin();
double magnetisationPerSpin();

// One Metropolis sweep at a positive temperature: latticeSize² attempts, each drawing i, j and r in
// that order, flipping [i][j] when exp(-d / temperature) >= r.
void metropolisSweep(int temperature);
