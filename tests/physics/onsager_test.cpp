// Long runs of the programs' 50 × 50 lattice sample the two-dimensional Ising model: their energy per site
// and spontaneous magnetisation agree with Onsager's exact solution on both sides of the critical point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "ising.h"

namespace {

constexpr double SITES = SPIN_ARRAY_SIZE * SPIN_ARRAY_SIZE;
constexpr double PI = 3.14159265358979323846;

// Exact energy per site of the infinite lattice at temperature T (coupling 1, no field):
// u = -coth(2/T) [1 + (2/π)(2 tanh²(2/T) - 1) K(k)], k = 2 sinh(2/T) / cosh²(2/T).
double onsagerEnergy(double t)
{
    const double twoK = 2.0 / t;
    const double k = 2.0 * std::sinh(twoK) / (std::cosh(twoK) * std::cosh(twoK));
    const double t2 = std::tanh(twoK) * std::tanh(twoK);
    return -(1.0 / std::tanh(twoK)) * (1.0 + (2.0 / PI) * (2.0 * t2 - 1.0) * std::comp_ellint_1(k));
}

// Exact spontaneous magnetisation per site below the critical temperature: (1 - sinh(2/T)^-4)^(1/8).
double onsagerMagnetisation(double t) { return std::pow(1.0 - std::pow(std::sinh(2.0 / t), -4.0), 0.125); }

const double CRITICAL_TEMPERATURE = 2.0 / std::log(1.0 + std::sqrt(2.0));

double energyPerSite()
{
    long long sum = 0;
    for (int i = 0; i < SPIN_ARRAY_SIZE; ++i)
        for (int j = 0; j < SPIN_ARRAY_SIZE; ++j)
            sum -= spins[i][j] * (spins[(i + 1) % SPIN_ARRAY_SIZE][j] + spins[i][(j + 1) % SPIN_ARRAY_SIZE]);
    return static_cast<double>(sum) / SITES;
}

double magnetisationPerSite()
{
    long long sum = 0;
    for (int i = 0; i < SPIN_ARRAY_SIZE; ++i)
        for (int j = 0; j < SPIN_ARRAY_SIZE; ++j)
            sum += spins[i][j];
    return static_cast<double>(sum) / SITES;
}

struct Averages {
    double energy, energyError;               // mean, and the standard error from batch means
    double magnetisation, magnetisationError; // of |m|
};

// Means over `measured` sweeps after `warmup`, with standard errors from 20 batch means so that the
// correlation between successive sweeps is accounted for.
Averages run(int temperature, bool ordered, std::uint32_t seed, int warmup, int measured)
{
    latticeSize = SPIN_ARRAY_SIZE;
    seedRandom(seed);
    randomizeSpins();
    if (ordered)
        for (int i = 0; i < SPIN_ARRAY_SIZE; ++i)
            for (int j = 0; j < SPIN_ARRAY_SIZE; ++j)
                spins[i][j] = 1;
    for (int k = 0; k < warmup; ++k)
        metropolisSweep(temperature);
    constexpr int BATCHES = 20;
    double energyBatch[BATCHES] = {}, magnetisationBatch[BATCHES] = {};
    const int perBatch = measured / BATCHES;
    for (int b = 0; b < BATCHES; ++b) {
        for (int k = 0; k < perBatch; ++k) {
            metropolisSweep(temperature);
            energyBatch[b] += energyPerSite() / perBatch;
            magnetisationBatch[b] += std::fabs(magnetisationPerSite()) / perBatch;
        }
    }
    const auto meanAndError = [](const double* values, double& mean, double& error) {
        mean = 0;
        for (int b = 0; b < BATCHES; ++b)
            mean += values[b] / BATCHES;
        double variance = 0;
        for (int b = 0; b < BATCHES; ++b)
            variance += (values[b] - mean) * (values[b] - mean) / (BATCHES - 1);
        error = std::sqrt(variance / BATCHES);
    };
    Averages a{};
    meanAndError(energyBatch, a.energy, a.energyError);
    meanAndError(magnetisationBatch, a.magnetisation, a.magnetisationError);
    return a;
}

struct PhysicsCase {
    const char* name;
    int temperature;
    bool ordered; // start from all +1 (below the critical point, so a quench cannot freeze into stripes)
    int warmup, measured;
};
void PrintTo(const PhysicsCase& c, std::ostream* out) { *out << c.name; }

class Onsager : public ::testing::TestWithParam<PhysicsCase> {
  protected:
    void TearDown() override { latticeSize = SPIN_ARRAY_SIZE; }
};

// Tolerances. The runs' statistical errors, estimated from batch means, come to about 0.0003 to
// 0.0007 per site for the energy and up to 0.0009 for |m| at these lengths (checked below to stay
// under 0.0015), so 4 of those leave room for chance without hiding a wrong sampler: the exact energy
// moves by more than 0.03 per unit of temperature here. Finite-size corrections on a 50 × 50 periodic
// lattice fall off as exp(-50 / ξ) with a correlation length ξ of about 2 sites or less at these
// temperatures, far below the statistical error. Above the critical point the exact |m| is 0 and the
// finite lattice gives about sqrt(χ T) / 50, a few hundredths, hence the bound 0.1 there.
constexpr double MAX_ERROR = 0.0015;
constexpr double ENERGY_TOLERANCE = 0.006;
constexpr double MAGNETISATION_TOLERANCE = 0.006;

TEST_P(Onsager, EnergyAndMagnetisationMatchTheExactSolution)
{
    const PhysicsCase& c = GetParam();
    const Averages a = run(c.temperature, c.ordered, 20261218u + c.temperature, c.warmup, c.measured);
    const double exactEnergy = onsagerEnergy(c.temperature);
    const std::string measured =
        "T = " + std::to_string(c.temperature) + ": energy per site " + std::to_string(a.energy) + " ± " +
        std::to_string(a.energyError) + " (exact " + std::to_string(exactEnergy) + "), |m| " +
        std::to_string(a.magnetisation) + " ± " + std::to_string(a.magnetisationError);
    EXPECT_LT(a.energyError, MAX_ERROR) << measured;
    EXPECT_LT(a.magnetisationError, MAX_ERROR) << measured;
    EXPECT_NEAR(a.energy, exactEnergy, ENERGY_TOLERANCE) << measured;
    if (c.temperature < CRITICAL_TEMPERATURE)
        EXPECT_NEAR(a.magnetisation, onsagerMagnetisation(c.temperature), MAGNETISATION_TOLERANCE)
            << measured;
    else
        EXPECT_LT(a.magnetisation, 0.1) << measured;
}

INSTANTIATE_TEST_SUITE_P(
    Temperatures, Onsager,
    ::testing::Values(PhysicsCase{"T1", 1, true, 500, 5000}, PhysicsCase{"T2", 2, true, 1000, 20000},
                      PhysicsCase{"T3", 3, false, 1000, 20000}, PhysicsCase{"T4", 4, false, 1000, 20000}),
    [](const ::testing::TestParamInfo<PhysicsCase>& info) { return std::string(info.param.name); });

} // namespace
