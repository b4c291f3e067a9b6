// The model's sweep gives, draw for draw, the lattice and generator state of the reference sweep:
// over many seeds, temperatures, sides and sweep counts.
#include <gtest/gtest.h>

#include <cstdint>

#include "ising.h"
#include "model_fixture.h"
#include "reference_sweep.h"
#include "test_seed.h"

namespace {

// What two runs are compared by: the lattice, and the generator's next output. The output shows
// where the generator was left, so a sweep that took one draw too many or too few is noticed even
// if its lattice agrees.
struct Outcome {
    std::vector<std::string> lattice;
    int nextOutput;
};

enum class Start { RandomFill, AllUp };

// Runs either sweep from a start built entirely from the arguments. Side, seed and spins are set
// anew on each call, so the reference run and the model's run can follow each other without
// affecting one another.
template <typename SweepFunction>
Outcome run(SweepFunction sweep, int side, Start start, std::uint32_t seed, int temperature, int sweeps)
{
    latticeSize = side;
    seedRandom(seed);
    if (start == Start::RandomFill)
        randomizeSpins();
    else
        setUniformLattice(side, 1);
    for (int k = 0; k < sweeps; ++k)
        sweep(temperature);
    // Braced initializers are evaluated left to right, so the rows are read before the extra draw
    // is taken.
    return {latticeRows(), nextRandom()};
}

using SweepIdentity = ModelTest;

TEST_F(SweepIdentity, MatchesThePlainSweepForEverySeedTemperatureAndSide)
{
    const int temperatures[] = {1, 2, 3, 300, 7};
    const int sides[] = {SPIN_ARRAY_SIZE, 1, 2, 3, 5, 17, SPIN_ARRAY_SIZE - 1};
    for (int side : sides) {
        for (int temperature : temperatures) {
            for (std::uint32_t n = 0; n < 24; ++n) {
                // Unsigned arithmetic wraps modulo 2^32, which spreads the seeds widely: n = 0
                // gives TEST_SEED itself, n = 2 gives TEST_SEED + 1013904226. The multiplier is
                // odd, so no two values of n share a seed.
                const std::uint32_t seed = n * 2654435761u + TEST_SEED;
                // Every fourth seed (n = 3, 7, 11, ...) starts all up. As 4 and 5 have no common
                // factor, the 24 seeds pair both kinds of start with each count from 1 to 5
                // sweeps: n = 3 is all up with 4 sweeps, n = 19 all up with 5.
                const Start start = n % 4 == 3 ? Start::AllUp : Start::RandomFill;
                const int sweeps = 1 + static_cast<int>(n % 5);
                const Outcome expected = run(referenceSweep, side, start, seed, temperature, sweeps);
                const Outcome got = run(metropolisSweep, side, start, seed, temperature, sweeps);
                // An ASSERT ends the test at the first mismatch, so one fault does not repeat
                // itself over the 840 combinations.
                ASSERT_EQ(got.lattice, expected.lattice) << "side " << side << ", T = " << temperature
                                                         << ", seed " << seed << ", " << sweeps << " sweeps";
                ASSERT_EQ(got.nextOutput, expected.nextOutput)
                    << "generator state differs: side " << side << ", T = " << temperature << ", seed "
                    << seed;
            }
        }
    }
}

TEST_F(SweepIdentity, HoldsWhenTemperatureAndSideChangeBetweenSweeps)
{
    // Alternating temperatures and sides on one running generator.
    const int temperatures[] = {1, 300, 1, 2, 300, 3};
    // Read together with the temperatures: the second and fourth sweeps change only the
    // temperature, the third, fifth and sixth change the side as well. Anything a sweep kept from
    // the one before for another temperature or side would show up here.
    const int sides[] = {SPIN_ARRAY_SIZE, SPIN_ARRAY_SIZE, 10, 10, SPIN_ARRAY_SIZE, 4};
    for (std::uint32_t seed : {11u, TEST_SEED}) {
        Outcome outcomes[2];
        // Variant 0 is the reference and variant 1 the model. Both begin from the same seed and a
        // fill made at full side.
        for (int variant = 0; variant < 2; ++variant) {
            seedRandom(seed);
            latticeSize = SPIN_ARRAY_SIZE;
            randomizeSpins();
            for (int k = 0; k < 6; ++k) {
                latticeSize = sides[k];
                if (variant == 0)
                    referenceSweep(temperatures[k]);
                else
                    metropolisSweep(temperatures[k]);
            }
            // The last sweep ran at side 4, so the full side is restored before the rows are read.
            latticeSize = SPIN_ARRAY_SIZE;
            outcomes[variant] = {latticeRows(), nextRandom()};
        }
        EXPECT_EQ(outcomes[1].lattice, outcomes[0].lattice) << "seed " << seed;
        EXPECT_EQ(outcomes[1].nextOutput, outcomes[0].nextOutput) << "seed " << seed;
    }
}

// Spins other than ±1 (only a test can set them) give energy changes beyond ±8: the sweep must
// still follow the reference sweep, whether such a spin is met at the first attempt or midway.
std::vector<int> rawSpins()
{
    // The values are collected as integers, row by row, because rows of '+' and '-' could not tell
    // a 3 or a 5 from a 1.
    std::vector<int> values;
    for (int i = 0; i < latticeSize; ++i)
        for (int j = 0; j < latticeSize; ++j)
            values.push_back(spins[i][j]);
    return values;
}

struct OddSpinCase {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing. Each must set
    // latticeSize too, since rawSpins() reads that many rows and columns.
    void (*set)(); // the lattice before the sweeps
};
void PrintTo(const OddSpinCase& c, std::ostream* out) { *out << c.name; }

// The parameter comes from WithParamInterface, not TestWithParam, because ModelTest already brings
// in the ::testing::Test base and a second one would be ambiguous.
class OddSpins : public ModelTest, public ::testing::WithParamInterface<OddSpinCase> {};

TEST_P(OddSpins, FollowThePlainRule)
{
    for (const int temperature : {1, 300, 4}) {
        std::vector<int> outcomes[2];
        int nextOutputs[2];
        for (int variant = 0; variant < 2; ++variant) {
            // The lattice is set before seeding because a setter may seed and draw for itself, as
            // the second case does with 99. In the other order its sweeps would not start from
            // 4242.
            GetParam().set();
            seedRandom(4242u);
            for (int k = 0; k < 3; ++k)
                variant == 0 ? referenceSweep(temperature) : metropolisSweep(temperature);
            outcomes[variant] = rawSpins();
            nextOutputs[variant] = nextRandom();
        }
        EXPECT_EQ(outcomes[1], outcomes[0]) << "T = " << temperature;
        EXPECT_EQ(nextOutputs[1], nextOutputs[0]) << "generator state differs, T = " << temperature;
    }
}

INSTANTIATE_TEST_SUITE_P(Lattices, OddSpins,
                         ::testing::Values(OddSpinCase{"EverywhereFromMinusThreeToThree",
                                                       [] {
                                                           latticeSize = SPIN_ARRAY_SIZE;
                                                           // Along j the values run -3, 0, 3, -1, 2, -2, 1 and
                                                           // then repeat, so zero spins are covered as well as
                                                           // large ones of both signs.
                                                           for (int i = 0; i < SPIN_ARRAY_SIZE; ++i)
                                                               for (int j = 0; j < SPIN_ARRAY_SIZE; ++j)
                                                                   spins[i][j] = (i * 7 + j * 3) % 7 - 3;
                                                       }},
                                           OddSpinCase{"OneSpinOfFiveInARandomFill",
                                                       [] {
                                                           latticeSize = SPIN_ARRAY_SIZE;
                                                           seedRandom(99u);
                                                           randomizeSpins();
                                                           // Placed after the fill, which would otherwise
                                                           // overwrite it.
                                                           spins[31][17] = 5;
                                                       }}),
                         [](const ::testing::TestParamInfo<OddSpinCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
