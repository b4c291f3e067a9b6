// The model's exact energies: Kaufman's for a finite periodic lattice against the sum over every state
// of a 4 × 4 lattice, and against Onsager's for the programs' lattice far from the critical point;
// the heat capacity from Kaufman's energy against the 4 × 4 lattice's energy fluctuations.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "exact.h"
#include "ising.h"

namespace {

// The mean energy per spin of an L × L periodic lattice at temperature t, summed over its 2^(L²)
// states, each bond once; the weights measured from the ground state's, which cannot overflow. Also
// the heat capacity per spin, (<E²> - <E>²) / (t² L²), when asked.
double bruteForceEnergy(double t, int L, double* heatCapacity = nullptr)
{
    const int sites = L * L;
    double z = 0.0, e = 0.0, e2 = 0.0;
    for (long state = 0; state < (1L << sites); ++state) {
        const auto spin = [&](int i, int j) { return (state >> ((i % L) * L + j % L)) & 1 ? 1 : -1; };
        int energy = 0;
        for (int i = 0; i < L; ++i)
            for (int j = 0; j < L; ++j)
                energy -= spin(i, j) * (spin(i + 1, j) + spin(i, j + 1));
        const double weight = std::exp(-(energy + 2.0 * sites) / t);
        z += weight;
        e += energy * weight;
        e2 += static_cast<double>(energy) * energy * weight;
    }
    if (heatCapacity != nullptr)
        *heatCapacity = (e2 / z - (e / z) * (e / z)) / (t * t) / sites;
    return e / z / sites;
}

const double CRITICAL = 2.0 / std::log(1.0 + std::sqrt(2.0));
const double PI = std::acos(-1.0);

// Onsager's energy per spin of the infinite lattice, -coth 2K (1 + (2/π)(2 tanh² 2K - 1) K(k)) with
// K = 1/t and k = 2 sinh 2K / cosh² 2K, the elliptic integral K(k) summed by Simpson's rule.
double onsager(double t)
{
    const double b = 2.0 / t, k = 2.0 * std::sinh(b) / (std::cosh(b) * std::cosh(b));
    const int steps = 20000;
    const double h = PI / 2.0 / steps;
    double sum = 0.0;
    for (int n = 0; n <= steps; ++n) {
        const double s = std::sin(n * h);
        sum += (n == 0 || n == steps ? 1 : n % 2 ? 4 : 2) / std::sqrt(1.0 - k * k * s * s);
    }
    const double ellipticK = sum * h / 3.0;
    return -(1.0 / std::tanh(b)) * (1.0 + (2.0 / PI) * (2.0 * std::tanh(b) * std::tanh(b) - 1.0) * ellipticK);
}

TEST(ExactEnergy, KaufmansFourByFourIsTheSumOverAllItsStates)
{
    const double temperatures[] = {0.5, 1.0, 2.0,  CRITICAL - 0.01, CRITICAL, CRITICAL + 0.01, 2.5,
                                   3.0, 5.0, 300.0};
    for (const double t : temperatures)
        EXPECT_NEAR(exact::kaufmanEnergy(t, 4, 4), bruteForceEnergy(t, 4), 1e-7) << "T = " << t;
}

TEST(ExactEnergy, TheHeatCapacityIsTheFourByFourLatticesEnergyFluctuation)
{
    const double temperatures[] = {1.0, 2.0, CRITICAL, 2.5, 3.0, 5.0};
    for (const double t : temperatures) {
        double fluctuation = 0.0;
        bruteForceEnergy(t, 4, &fluctuation);
        EXPECT_NEAR(exact::kaufmanHeatCapacity(t, 4, 4), fluctuation, 1e-6) << "T = " << t;
    }
}

TEST(ExactEnergy, KaufmansOnTheProgramsLatticeIsOnsagersFarFromTheCriticalPoint)
{
    for (int t = 1; t <= 5; ++t) {
        EXPECT_NEAR(exact::onsagerEnergy(t), onsager(t), 1e-9) << "Onsager, T = " << t;
        EXPECT_NEAR(exact::kaufmanEnergy(t, SPIN_ARRAY_SIZE, SPIN_ARRAY_SIZE), onsager(t), 1e-6)
            << "Kaufman, T = " << t;
    }
    EXPECT_NEAR(exact::onsagerEnergy(CRITICAL), -std::sqrt(2.0), 1e-12) << "Onsager at the critical point";
}

} // namespace
