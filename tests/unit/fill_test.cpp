// The start-up fill: one draw per site in row-major order, -1 for a fraction up to one half.
#include <gtest/gtest.h>

#include "ising.h"
#include "model_fixture.h"
#include "test_seed.h"

namespace {

using Fill = ModelTest;

TEST_F(Fill, TakesOneDrawPerSiteInRowMajorOrder)
{
    // Seed 1 draws 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, then 24464.
    latticeSize = 3;
    seedRandom(1u);
    randomizeSpins();
    EXPECT_EQ(latticeRows(), (std::vector<std::string>{"-+-", "++-", "-++"}));
    EXPECT_EQ(nextRandom(), 24464) << "the fill must take exactly one draw per site";
}

struct BoundaryCase {
    const char* name;
    std::uint32_t seed; // a seed whose first output is `output`, found by running the generator backwards
    int output;
    int spin;
};
void PrintTo(const BoundaryCase& c, std::ostream* out) { *out << c.name; }

class FillBoundary : public ModelTest, public ::testing::WithParamInterface<BoundaryCase> {};

TEST_P(FillBoundary, SplitsTheOutputsInHalves)
{
    const BoundaryCase& c = GetParam();
    seedRandom(c.seed);
    ASSERT_EQ(nextRandom(), c.output) << "the seed does not give the output this case is about";
    latticeSize = 1;
    seedRandom(c.seed);
    randomizeSpins();
    EXPECT_EQ(spins[0][0], c.spin) << "output " << c.output;
}

INSTANTIATE_TEST_SUITE_P(Outputs, FillBoundary,
                         ::testing::Values(BoundaryCase{"HighestDown", 2954622529u, 16383, -1},
                                           BoundaryCase{"LowestUp", 3782276673u, 16384, 1}),
                         [](const ::testing::TestParamInfo<BoundaryCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Fill, SameSeedSameLatticeAndEverySiteIsASpin)
{
    seedRandom(TEST_SEED);
    randomizeSpins();
    const auto first = latticeRows();
    seedRandom(TEST_SEED);
    randomizeSpins();
    EXPECT_EQ(latticeRows(), first);
    int up = 0;
    for (const auto& row : first) {
        EXPECT_EQ(row.find('?'), std::string::npos) << row;
        for (char c : row)
            up += c == '+';
    }
    // N² fair coins have a standard deviation of N / 2 ups: a count more than 8 of them (4 N) from
    // N² / 2 means a biased fill (at side 50: outside 1250 ± 200).
    constexpr int N = SPIN_ARRAY_SIZE;
    EXPECT_NEAR(up, N * N / 2.0, 4.0 * N);
}

TEST_F(Fill, LeavesTheUnusedPartOfTheArrayAlone)
{
    latticeSize = 4;
    seedRandom(3u);
    randomizeSpins();
    for (int i = 0; i < SPIN_ARRAY_SIZE; ++i)
        for (int j = 0; j < SPIN_ARRAY_SIZE; ++j)
            if (i >= 4 || j >= 4) {
                ASSERT_EQ(spins[i][j], 0) << "[" << i << "][" << j << "]";
            }
}

} // namespace
