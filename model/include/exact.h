// The square Ising model's exact equilibrium values (coupling 1, no field, Boltzmann constant 1):
// Onsager's energy and Yang's spontaneous magnetisation per spin of the infinite lattice, and
// Kaufman's energy per spin of a finite periodic lattice, from her partition function, with the heat
// capacity that follows from it. No graphics here, as in the rest of the model.
#pragma once

namespace exact {

constexpr double PI = 3.14159265358979323846;

// Complete elliptic integral of the first kind, K(k) = π / (2 AGM(1, sqrt(1 - k²))).
double ellipticK(double k);

// 2 / ln(1 + √2), where the infinite lattice orders.
double criticalTemperature();

// Onsager's energy per spin of the infinite lattice at temperature t; -sqrt 2 at the critical point,
// where the elliptic integral diverges but its factor vanishes.
double onsagerEnergy(double t);

// Yang's spontaneous magnetisation per spin of the infinite lattice: (1 - sinh(2/t)^-4)^(1/8) below
// the critical temperature, 0 from it on.
double yangMagnetisation(double t);

// log Z of an m × n lattice with periodic edges at coupling K = 1/T, after Kaufman (exact.cpp).
double kaufmanLogZ(double coupling, int m, int n);

// Kaufman's energy per spin of an m × n periodic lattice at temperature t: -d(log Z)/dK / (m n).
double kaufmanEnergy(double t, int m, int n);

// The heat capacity per spin of an m × n periodic lattice at temperature t, in units of k_B: the
// slope dE/dT of Kaufman's energy per spin. Finite at every temperature on a finite lattice.
double kaufmanHeatCapacity(double t, int m, int n);

} // namespace exact
